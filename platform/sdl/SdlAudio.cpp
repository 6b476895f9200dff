// SDL2_mixer playback of the audio sources' clips.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

namespace {
int MixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio(bool enabled) {
  if (!enabled) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::Log(std::string("audio: no audio device, sound is off (") + SDL_GetError() + ")");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::Log(std::string("audio: no audio device, sound is off (") + Mix_GetError() + ")");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(16);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) Debug::Log("audio: cannot load " + path + " (" + Mix_GetError() + ")");
  chunks_[path] = chunk;  // a failed load is remembered, so it is reported once
  return chunk;
}

void SdlAudio::Play(AudioSource& source) {
  if (!open_ || !source.clip || source.clip->path.empty()) return;
  Mix_Chunk* chunk = ChunkFor(source.clip->path);
  if (!chunk) return;
  // A source keeps its channel while it lives, so replaying cuts its own sound only.
  int channel = -1;
  if (auto it = channels_.find(&source); it != channels_.end()) {
    channel = it->second;
  } else {
    std::vector<bool> used(Mix_AllocateChannels(-1), false);
    for (auto& [s, c] : channels_) used[c] = true;
    const auto free = std::find(used.begin(), used.end(), false);
    if (free == used.end()) {
      channel = int(used.size());
      Mix_AllocateChannels(channel * 2);
    } else {
      channel = int(free - used.begin());
    }
    channels_[&source] = channel;
  }
  Mix_Volume(channel, MixVolume(source.volume));
  if (Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0) < 0)
    Debug::Log("audio: cannot play " + source.clip->path + " (" + Mix_GetError() + ")");
}

void SdlAudio::Stop(AudioSource& source) {
  if (auto it = channels_.find(&source); open_ && it != channels_.end()) Mix_HaltChannel(it->second);
}

void SdlAudio::Forget(AudioSource& source) {
  Stop(source);
  channels_.erase(&source);
}

void SdlAudio::Sync(Engine& engine) {
  if (!open_ || channels_.empty()) return;
  // Only sources found alive in the scene are touched, so a stale entry is never read.
  std::map<const AudioSource*, int> live;
  for (GameObject* o : engine.AllObjects())
    for (AudioSource* s : o->GetComponents<AudioSource>())
      if (auto it = channels_.find(s); it != channels_.end()) {
        Mix_Volume(it->second, MixVolume(s->volume));
        live.insert(*it);
      }
  for (auto& [source, channel] : channels_)
    if (!live.count(source)) Mix_HaltChannel(channel);
  channels_ = std::move(live);
}

void SdlAudio::SetPaused(bool paused) {
  if (!open_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace engine
