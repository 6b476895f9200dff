// Shipped sprites and clips loaded by name once, with code-made stand-ins for missing files.
#include "scenes/Art.h"

#include <map>
#include <memory>

#include "platform/Resources.h"
#include "puzzle/BoardRules.h"

namespace {

// Loads sprites and clips by path and keeps them in one static cache tied to the current resource
// root. Lookups go through CurrentCache, which drops all entries when the root has changed, so
// paths of two roots never mix. Misses are kept too: a made sprite or a null clip stays until the
// root changes or Clear runs.
struct Cache {
  std::string root;
  std::map<std::string, engine::SpritePtr> sprites;
  std::map<std::string, engine::AudioClipPtr> clips;
  std::vector<engine::SpritePtr> numbers;
};

// The cache of the current resource root; a new root starts a new cache.
Cache& CurrentCache() {
  static Cache cache;
  if (cache.root != engine::Resources::Root()) {
    cache = Cache{};
    cache.root = engine::Resources::Root();
  }
  return cache;
}

// "Sprites/Star" gives "Star"; a path without a slash is returned whole.
std::string StemOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

engine::SpritePtr Art::Sprite(const std::string& path, int fallbackSize) {
  Cache& cache = CurrentCache();
  if (auto it = cache.sprites.find(path); it != cache.sprites.end()) return it->second;
  engine::SpritePtr sprite = engine::Resources::LoadSprite(path);
  if (!sprite) {
    auto made = std::make_shared<engine::Sprite>();
    made->name = StemOf(path);
    made->width = fallbackSize;
    made->height = fallbackSize;
    sprite = made;
  }
  cache.sprites.emplace(path, sprite);
  return sprite;
}

engine::AudioClipPtr Art::Clip(const std::string& path) {
  Cache& cache = CurrentCache();
  if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
  engine::AudioClipPtr clip = engine::Resources::LoadClip(path);
  cache.clips.emplace(path, clip);
  return clip;
}

// Filled on first use from LOW_LIMIT upwards, so index 0 is the lowest height. The reference
// points into the static cache: Clear or a change of root empties the vector behind it.
const std::vector<engine::SpritePtr>& Art::NumberSprites() {
  Cache& cache = CurrentCache();
  if (cache.numbers.empty()) {
    for (int h = BoardRules::LOW_LIMIT; h <= BoardRules::HIGH_LIMIT; ++h)
      cache.numbers.push_back(Sprite("Sprites/Numbers/" + std::to_string(h), 100));
  }
  return cache.numbers;
}

void Art::Clear() {
  Cache& cache = CurrentCache();
  cache = Cache{};
  cache.root = engine::Resources::Root();
}
