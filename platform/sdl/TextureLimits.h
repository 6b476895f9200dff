// The most pixels each image shows at: a table measured on the largest screen, scaled to this one.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace engine {

class TextureLimits {
 public:
  // The largest supported screen, 1080 x 2400, the largest phone the layouts are checked on:
  // the table is measured there and on the other shapes at its scale (1440 x 1920; 2400 x 1080
  // for what stretches to the screen's edges). That scale is min(height, width * 16 / 9) /
  // 1920: a canvas's (reference 1080 x 1920, fitted) and the puzzle camera's (fitted to 9:16).
  static constexpr float kScaleHeight = 1920, kFitAspect = 9.0f / 16.0f;
  // The file of the table, under the resource root: lines of "WIDTH HEIGHT PATH", the most
  // pixels the image at PATH (under the root) shows on that screen; '#' starts a comment.
  static constexpr const char* kFile = "drawn-sizes.txt";

  struct Size {
    float width = 0, height = 0;  // 0: not known
    bool operator==(const Size&) const = default;
  };
  void Parse(std::string_view text);
  // Reads the table of the current resource root, when the root is not the one last read.
  void Follow();
  // The drawable's size. Sizes follow the largest scale drawn at so far, so a drawable that
  // shrinks (the browser's render scale) and grows back loads nothing again. True when it grew.
  bool SetScreen(Vec2 screen);
  // The most pixels `file` (a path ending in a table entry's PATH) is drawn at, on a screen of
  // any shape at that scale; (0, 0) when not listed.
  Size For(const std::string& file) const;

 private:
  std::map<std::string, Size, std::less<>> byPath_;
  std::string root_;
  bool read_ = false;
  float scale_ = 0;  // none yet: the table's own screen
};

}  // namespace engine
