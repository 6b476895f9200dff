// Records the GL draws of the frames rendered (PILLARS_RECORD_FRAMES=file), for bench/FrameReplay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "platform/sdl/FrameRecordFormat.h"

namespace engine {

// What it leaves out: the kept copy's darkening under a fading curtain (FadedCopy), so frames
// of a fade replay undarkened.
class FrameRecorder {
 public:
  // The recorder, or null when none records (one pointer test where it is off).
  static FrameRecorder* Active() { return active_; }
  // Starts recording to the file PILLARS_RECORD_FRAMES names, if set; before any texture is made.
  static void StartFromEnvironment();
  // Ends the recording and closes its file.
  static void Stop();

  // A level of the texture bound to GL_TEXTURE_2D, as uploaded; level 0 starts a new texture.
  void Level(int level, int width, int height, bool mipmapped, const std::uint8_t* rgba);
  // The image file a texture was made from.
  void Name(unsigned texture, const std::string& path);
  // The frame's clear of colour and depth, with the state it happens in.
  void Clear();
  // A draw of the current program with the state GL holds now.
  void Draw(record::Kind kind, const float* uniforms, std::size_t uniformFloats, const unsigned* textures,
            int textureCount, const float* vertices, std::size_t vertexFloats);
  void EndFrame();

 private:
  explicit FrameRecorder(std::FILE* file) : file_(file) {}
  void Write(record::Tag tag, std::size_t bytes);
  void Bytes(const void* data, std::size_t bytes) { std::fwrite(data, 1, bytes, file_); }
  void Program(record::Kind kind);

  static FrameRecorder* active_;
  std::FILE* file_;
  std::uint32_t serials_ = 0;
  std::map<unsigned, std::uint32_t> serialOf_;  // GL texture name to the serial of its last upload
  std::set<std::uint32_t> named_;
  std::set<unsigned> programs_;  // written already
};

}  // namespace engine
