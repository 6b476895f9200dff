// Sound through SDL2_mixer: one chunk per clip file, one mixer channel per playing source.
#pragma once

#include <map>
#include <string>

#include "platform/Backend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioSink {
 public:
  // Opens the audio device (when `enabled`); without one the sink stays silent (one log
  // line, no error).
  explicit SdlAudio(bool enabled = true);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void Forget(AudioSource& source) override;
  // Applies the live sources' current volumes to their channels (fades between frames) and
  // frees the channels of sources that no longer exist.
  void Sync(Engine& engine);
  // Pauses or resumes every channel (the app went to the background or came back).
  void SetPaused(bool paused);
  bool open() const { return open_; }

 private:
  Mix_Chunk* ChunkFor(const std::string& path);
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<const AudioSource*, int> channels_;
};

}  // namespace engine
