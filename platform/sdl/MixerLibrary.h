// The SDL2_mixer functions the sound uses, opened with the library when sound starts.
#pragma once

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
  decltype(&::Mix_Init) Init;
  decltype(&::Mix_Quit) Quit;
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&::Mix_LoadMUS) LoadMUS;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_FreeMusic) FreeMusic;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&::Mix_PlayMusic) PlayMusic;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_HaltMusic) HaltMusic;
  decltype(&::Mix_Pause) Pause;
  decltype(&::Mix_Resume) Resume;
  decltype(&::Mix_PauseMusic) PauseMusic;
  decltype(&::Mix_ResumeMusic) ResumeMusic;
  decltype(&::Mix_Volume) Volume;
  decltype(&::Mix_VolumeMusic) VolumeMusic;

  // The library, opened on first use; null, with the reason in `why`, when it cannot be. On
  // the desktop it is opened by name (dlopen), so a silent run never loads it and its many
  // decoders' libraries; elsewhere it is linked.
  static const MixerLibrary* Open(const char*& why);
};

}  // namespace engine
