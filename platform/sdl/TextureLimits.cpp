// The table of drawn sizes, scaled to the screen.
#include "platform/sdl/TextureLimits.h"

#include <algorithm>
#include <sstream>

#include "platform/Resources.h"

namespace engine {

// Keeps the measured sizes by path and scales them on request. Follow fills the table through
// Parse, SetScreen raises the scale, and For multiplies the two; entries stay unscaled, so a new
// scale needs no new parse.
void TextureLimits::Parse(std::string_view text) {
  byPath_.clear();
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    Size s;
    std::string path;
    // Lines with a missing or non-positive field are skipped, and the last line for a path wins.
    if (fields >> s.width >> s.height >> path && s.width > 0 && s.height > 0) byPath_[path] = s;
  }
}

void TextureLimits::Follow() {
  if (read_ && root_ == Resources::Root()) return;
  read_ = true;
  root_ = Resources::Root();
  // A missing file counts as an empty table and is not looked for again until the root changes.
  Parse(Resources::LoadText(kFile).value_or(""));
}

bool TextureLimits::SetScreen(Vec2 screen) {
  // A 720 x 1280 screen gives min(1280, 720 / 0.5625 = 1280) / 1920, about 0.67.
  const float scale = std::min(screen.y, screen.x / kFitAspect) / kScaleHeight;
  if (scale <= scale_) return false;
  // The first size set is not growth, as there was no earlier screen to outgrow.
  const bool grew = scale_ > 0;
  scale_ = scale;
  return grew;
}

TextureLimits::Size TextureLimits::For(const std::string& file) const {
  const float scale = scale_ > 0 ? scale_ : 1;
  // The path's tails from the longest: "/root/UI/Star.png" finds "UI/Star.png".
  for (std::size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', slash + 1))
    if (auto it = byPath_.find(std::string_view(file).substr(slash + 1)); it != byPath_.end())
      return {it->second.width * scale, it->second.height * scale};
  if (auto it = byPath_.find(file); it != byPath_.end()) return {it->second.width * scale, it->second.height * scale};
  return {};
}

}  // namespace engine
