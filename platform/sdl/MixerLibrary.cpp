// SDL2_mixer's functions: looked up in the library opened by name, or the linked ones.
#include "platform/sdl/MixerLibrary.h"

#if PILLARS_MIXER_DLOPEN
#include <dlfcn.h>

#include <type_traits>
#endif

namespace engine {

// Fills one table of SDL2_mixer function pointers, so callers use the same members however the
// library is reached. With PILLARS_MIXER_DLOPEN the first call opens the library and looks up each
// name, and the static keeps the outcome, failure included, so later calls do not try again.
// Otherwise the table holds the linked functions' addresses and `why` is left alone.
const MixerLibrary* MixerLibrary::Open(const char*& why) {
#if PILLARS_MIXER_DLOPEN
  static const MixerLibrary* opened = []() -> const MixerLibrary* {
    void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static MixerLibrary m;
    bool all = true;
    const auto find = [&](auto& f, const char* name) {
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, name));
      // One missing name fails the whole lookup, so callers get null rather than a table with a
      // null entry.
      all = all && f;
    };
    find(m.Init, "Mix_Init");
    find(m.Quit, "Mix_Quit");
    find(m.OpenAudio, "Mix_OpenAudio");
    find(m.CloseAudio, "Mix_CloseAudio");
    find(m.AllocateChannels, "Mix_AllocateChannels");
    find(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    find(m.LoadMUS, "Mix_LoadMUS");
    find(m.FreeChunk, "Mix_FreeChunk");
    find(m.FreeMusic, "Mix_FreeMusic");
    find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    find(m.PlayMusic, "Mix_PlayMusic");
    find(m.HaltChannel, "Mix_HaltChannel");
    find(m.HaltMusic, "Mix_HaltMusic");
    find(m.Pause, "Mix_Pause");
    find(m.Resume, "Mix_Resume");
    find(m.PauseMusic, "Mix_PauseMusic");
    find(m.ResumeMusic, "Mix_ResumeMusic");
    find(m.Volume, "Mix_Volume");
    find(m.VolumeMusic, "Mix_VolumeMusic");
    return all ? &m : nullptr;  // kept loaded: the sound plays until the program ends
  }();
  if (!opened) why = "SDL2_mixer (libSDL2_mixer-2.0.so.0) cannot be loaded";
  return opened;
#else
  (void)why;
  // Filled by position, so the order must follow the struct's members; Mix_Pause and Mix_Resume
  // share a signature, and swapping them would still compile.
  static const MixerLibrary linked{
      &Mix_Init,        &Mix_Quit,       &Mix_OpenAudio,  &Mix_CloseAudio,       &Mix_AllocateChannels,
      &Mix_LoadWAV_RW,  &Mix_LoadMUS,    &Mix_FreeChunk,  &Mix_FreeMusic,        &Mix_PlayChannelTimed,
      &Mix_PlayMusic,   &Mix_HaltChannel, &Mix_HaltMusic, &Mix_Pause,            &Mix_Resume,
      &Mix_PauseMusic,  &Mix_ResumeMusic, &Mix_Volume,    &Mix_VolumeMusic};
  return &linked;
#endif
}

}  // namespace engine
