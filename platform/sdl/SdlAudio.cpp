// SDL2_mixer playback of the audio sources' clips: effects from memory, music streamed.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/sdl/MixerLibrary.h"

namespace engine {

namespace {
int MixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#if defined(__linux__) && !defined(__ANDROID__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// alsa-lib prints every failed probe of SDL's ALSA driver to stderr (eight lines on a machine
// without a sound card); SDL loads the same library, so a silent handler set here keeps it quiet.
// A failure still reaches the player, as the one line below.
void QuietAlsa() {
#if defined(__linux__) && !defined(__ANDROID__)
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
  // Kept loaded: the handler lives in the library SDL uses.
#endif
}

void NoSound(const char* why) { Debug::Log(std::string("pillars: no sound device, playing silent (") + why + ")"); }
}  // namespace

SdlAudio::SdlAudio(bool enabled) {
  if (!enabled) return;
  const char* why = "";
  mix_ = MixerLibrary::Open(why);
  if (!mix_) {
    NoSound(why);
    return;
  }
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    NoSound(SDL_GetError());
    return;
  }
  mix_->Init(MIX_INIT_OGG);
  if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    NoSound(Mix_GetError());
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mix_->AllocateChannels(16);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  for (auto& [path, chunk] : chunks_)
    if (chunk) mix_->FreeChunk(chunk);
  for (auto& [path, music] : music_)
    if (music) mix_->FreeMusic(music);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// The loaded file from `cache`, loading it on first use; a failed load is remembered (as
// null), so it is reported once.
template <typename T, typename Load>
T* Cached(std::map<std::string, T*>& cache, const std::string& path, Load load) {
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  T* loaded = load(path.c_str());
  if (!loaded) Debug::Log("audio: cannot load " + path + " (" + Mix_GetError() + ")");
  cache[path] = loaded;
  return loaded;
}
}  // namespace

Mix_Chunk* SdlAudio::ChunkFor(const std::string& path) {
  return Cached(chunks_, path,
                [this](const char* file) { return mix_->LoadWAV_RW(SDL_RWFromFile(file, "rb"), 1); });
}

// Opens the file and reads its headers only; the mixer decodes as it plays.
Mix_Music* SdlAudio::MusicFor(const std::string& path) {
  return Cached(music_, path, [this](const char* file) { return mix_->LoadMUS(file); });
}

void SdlAudio::Play(AudioSource& source) {
  if (!open_ || !source.clip || source.clip->path.empty()) return;
  if (source.clip->streamed) {
    StopChannel(source);
    PlayStream(source);
  } else {
    if (streamOwner_ == &source) StopStream();
    PlayChunk(source);
  }
}

void SdlAudio::PlayChunk(AudioSource& source) {
  Mix_Chunk* chunk = ChunkFor(source.clip->path);
  if (!chunk) return;
  // A source keeps its channel while it lives, so replaying cuts its own sound only.
  int channel = -1;
  if (auto it = channels_.find(&source); it != channels_.end()) {
    channel = it->second;
  } else {
    std::vector<bool> used(mix_->AllocateChannels(-1), false);
    for (auto& [s, c] : channels_) used[c] = true;
    const auto free = std::find(used.begin(), used.end(), false);
    if (free == used.end()) {
      channel = int(used.size());
      mix_->AllocateChannels(channel * 2);
    } else {
      channel = int(free - used.begin());
    }
    channels_[&source] = channel;
  }
  mix_->Volume(channel, MixVolume(source.volume));
  if (mix_->PlayChannelTimed(channel, chunk, source.loop ? -1 : 0, -1) < 0)
    Debug::Log("audio: cannot play " + source.clip->path + " (" + Mix_GetError() + ")");
}

void SdlAudio::PlayStream(AudioSource& source) {
  if (waitingStream_ == &source) waitingStream_ = nullptr;
  std::error_code ec;
  if (!std::filesystem::exists(source.clip->path, ec)) {
    // Still downloading: the music starts when the file arrives, if it is still wanted then.
    if (streamOwner_) StopStream();
    waitingStream_ = &source;
    return;
  }
  Mix_Music* music = MusicFor(source.clip->path);
  if (!music) {
    if (streamOwner_ == &source) StopStream();
    return;
  }
  // Starting over (also for the same source) rewinds the stream to the clip's start.
  streamOwner_ = &source;
  mix_->VolumeMusic(MixVolume(source.volume));
  if (mix_->PlayMusic(music, source.loop ? -1 : 1) < 0) {
    Debug::Log("audio: cannot play " + source.clip->path + " (" + Mix_GetError() + ")");
    streamOwner_ = nullptr;
  }
}

void SdlAudio::StopChannel(const AudioSource& source) {
  if (auto it = channels_.find(&source); it != channels_.end()) mix_->HaltChannel(it->second);
}

void SdlAudio::StopStream() {
  mix_->HaltMusic();
  streamOwner_ = nullptr;
}

void SdlAudio::Stop(AudioSource& source) {
  if (waitingStream_ == &source) waitingStream_ = nullptr;
  if (!open_) return;
  StopChannel(source);
  if (streamOwner_ == &source) StopStream();
}

void SdlAudio::Forget(AudioSource& source) {
  Stop(source);
  channels_.erase(&source);
}

void SdlAudio::Sync(Engine& engine) {
  if (waitingStream_) {
    std::error_code ec;
    if (!waitingStream_->isPlaying()) waitingStream_ = nullptr;
    else if (std::filesystem::exists(waitingStream_->clip->path, ec)) PlayStream(*waitingStream_);
  }
  if (!open_ || (channels_.empty() && !streamOwner_)) return;
  // Only sources found alive in the scene are touched, so a stale entry is never read.
  std::map<const AudioSource*, int> live;
  bool ownerAlive = false;
  for (GameObject* o : engine.AllObjects())
    for (AudioSource* s : o->GetComponents<AudioSource>()) {
      if (auto it = channels_.find(s); it != channels_.end()) {
        mix_->Volume(it->second, MixVolume(s->volume));
        live.insert(*it);
      }
      if (s == streamOwner_) {
        mix_->VolumeMusic(MixVolume(s->volume));
        ownerAlive = true;
      }
    }
  for (auto& [source, channel] : channels_)
    if (!live.count(source)) mix_->HaltChannel(channel);
  channels_ = std::move(live);
  if (streamOwner_ && !ownerAlive) StopStream();
}

void SdlAudio::SetPaused(bool paused) {
  if (!open_) return;
  if (paused) {
    mix_->Pause(-1);
    mix_->PauseMusic();
  } else {
    mix_->Resume(-1);
    mix_->ResumeMusic();
  }
}

}  // namespace engine
