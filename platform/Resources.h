// Shipped resources under one root folder: text resources, sprites, audio clips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace engine {

struct Resources {
  // Root folder: set by flag, else $PILLARS_RESOURCES, else "resources" beside the program.
  static void SetRoot(std::string root);
  static const std::string& Root();

  // "Levels/normal_levels" reads Levels/normal_levels.json (or .txt, or the exact name), at
  // most `maxBytes` of it (a caller that sets a bound passes one more, to see a longer file).
  static std::optional<std::string> LoadText(const std::string& path, std::size_t maxBytes = SIZE_MAX);
  // Every PNG directly in the folder, sorted by name; the sprite name is the file stem.
  static std::vector<SpritePtr> LoadAllSprites(const std::string& folder);
  // One PNG by path without extension ("UI/star"); null when missing.
  static SpritePtr LoadSprite(const std::string& path);
  // One WAV/OGG clip by path without extension ("Audio/tap"); null when missing. Ogg files
  // of more than kEffectSeconds are music and marked streamed; WAV files and short Ogg files
  // are effects, decoded whole. A missing Ogg file that is expected later gives a streamed
  // clip whose length is not known yet.
  static AudioClipPtr LoadClip(const std::string& path);
  static constexpr double kEffectSeconds = 10;

  // Files (paths under the root, "Audio/music_menu.ogg") that arrive after the start, as the
  // browser's later downloads do.
  static void ExpectLater(std::vector<std::string> files);
  // Called with the path under the root of every file that a load reads (tools list them).
  static void OnFileRead(std::function<void(const std::string&)> observer);
};

// Width and height from a PNG file's header; nullopt when it is not a PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& file);
// Length in seconds of a PCM WAV file; nullopt when it is not one.
std::optional<double> WavLength(const std::string& file);
// Length in seconds of an Ogg Vorbis or Opus file (last granule position); nullopt when not one.
std::optional<double> OggLength(const std::string& file);

}  // namespace engine
