// Sound through SDL2_mixer: effects as one chunk per clip file on a mixer channel per playing
// source; music (streamed clips) through the mixer's single music stream.
#pragma once

#include <map>
#include <string>

#include "platform/Backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

class SdlAudio : public AudioSink {
 public:
  // Opens the audio device (when `enabled`); without one the sink stays silent (one log
  // line, no error).
  explicit SdlAudio(bool enabled = true);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // A streamed clip takes over the music stream from whichever source held it.
  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void Forget(AudioSource& source) override;
  // Applies the live sources' current volumes to their channels and the music stream (fades
  // between frames) and silences what belongs to sources that no longer exist.
  void Sync(Engine& engine);
  // Pauses or resumes every channel and the music (the app went to the background or came back).
  void SetPaused(bool paused);
  bool open() const { return open_; }

 private:
  Mix_Chunk* ChunkFor(const std::string& path);
  Mix_Music* MusicFor(const std::string& path);
  void PlayChunk(AudioSource& source);
  void PlayStream(AudioSource& source);
  void StopChannel(const AudioSource& source);
  void StopStream();
  bool open_ = false;
  const MixerLibrary* mix_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
  std::map<const AudioSource*, int> channels_;
  const AudioSource* streamOwner_ = nullptr;  // the source whose clip the music stream plays
  // A source asked to play music whose file has not arrived yet; it plays once the file is there.
  AudioSource* waitingStream_ = nullptr;
};

}  // namespace engine
