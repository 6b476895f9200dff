// The SDL sink: music clips go through the mixer's one music stream, effects through channels.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

struct SdlAudioBackend : HeadlessBackend {
  explicit SdlAudioBackend(SdlAudio& audio) : sink(audio) {}
  AudioSink& Audio() override { return sink; }
  SdlAudio& sink;
};

struct SdlAudioTest : ::testing::Test {
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio = std::make_unique<SdlAudio>();
    if (!audio->open()) {
      const char* ci = std::getenv("CI");
      if (ci && std::string(ci) == "true") FAIL() << "CI needs SDL's dummy audio driver";
      GTEST_SKIP() << "no audio device";
    }
    backend = std::make_unique<SdlAudioBackend>(*audio);
    engine = std::make_unique<Engine>(backend.get());
    engine->RegisterScene(0, [](Scene&) {});
    engine->LoadScene(0);
    Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  }
  void TearDown() override {
    engine.reset();
    backend.reset();
    audio.reset();
  }
  AudioSource& Source(const char* name, const std::string& clip, bool loop = true) {
    auto& s = engine->scene().Create(name).AddComponent<AudioSource>();
    s.clip = Resources::LoadClip(clip);
    s.loop = loop;
    return s;
  }
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<SdlAudioBackend> backend;
  std::unique_ptr<Engine> engine;
};

TEST_F(SdlAudioTest, MusicStreamsAndEffectsUseChannels) {
  AudioSource& menu = Source("Menu", "Audio/music_menu");
  AudioSource& tap = Source("Tap", "Audio/tap", false);
  ASSERT_TRUE(menu.clip && tap.clip);
  EXPECT_TRUE(menu.clip->streamed);
  EXPECT_FALSE(tap.clip->streamed);

  tap.Play();
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_Playing(-1), 1);
  menu.volume = 0.5f;
  menu.Play();
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_Playing(-1), 1);  // the music took no channel
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

  menu.volume = 0.25f;  // a fade between frames reaches the stream
  audio->Sync(*engine);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  tap.Stop();
  EXPECT_TRUE(Mix_PlayingMusic());
  menu.Stop();
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudioTest, TheLatestMusicSourceHoldsTheStream) {
  AudioSource& first = Source("First", "Audio/music_menu");
  AudioSource& second = Source("Second", "Audio/music_puzzle");
  first.Play();
  second.Play();
  first.Stop();  // no longer the stream's owner: the second keeps playing
  EXPECT_TRUE(Mix_PlayingMusic());
  second.Stop();
  EXPECT_FALSE(Mix_PlayingMusic());

  second.Play();
  engine->scene().Destroy(second.gameObject());
  engine->RunFrames(1);
  audio->Sync(*engine);
  EXPECT_FALSE(Mix_PlayingMusic());  // its owner went with its object
}

// Each shipped loop carries loop tags that the mixer follows: it wraps inside the coded stream,
// over the whole loop and never through the lead-in.
TEST_F(SdlAudioTest, TheMixerWrapsEachMusicLoopAtItsTags) {
  for (const char* name : {"music_menu", "music_levels", "music_puzzle"}) {
    const AudioClipPtr clip = Resources::LoadClip(std::string("Audio/") + name);
    ASSERT_TRUE(clip && clip->streamed) << name;
    Mix_Music* music = Mix_LoadMUS(clip->path.c_str());
    ASSERT_TRUE(music) << name << ": " << Mix_GetError();
    const double start = Mix_GetMusicLoopStartTime(music), length = Mix_GetMusicLoopLengthTime(music);
    Mix_FreeMusic(music);
    EXPECT_GT(start, 0.05) << name;
    EXPECT_GT(length, 45.0) << name;
    EXPECT_LT(start + length, clip->length - 0.05) << name;
  }
}

TEST_F(SdlAudioTest, AnUnreadableMusicFileStaysSilent) {
  const TempFolder folder("audio");
  const std::filesystem::path dir = folder.path();
  std::filesystem::create_directories(dir / "Audio");
  std::ofstream(dir / "Audio/broken.ogg") << "OggS\x01vorbis not really";
  Resources::SetRoot(dir.string());
  AudioSource& broken = Source("Broken", "Audio/broken");
  ASSERT_TRUE(broken.clip);  // its header passes the length reader; the decoder refuses it
  broken.Play();
  broken.Play();  // the failed load is remembered
  EXPECT_FALSE(Mix_PlayingMusic());
}

// Music whose file is still downloading starts once the file is there, if it is still wanted.
TEST_F(SdlAudioTest, MusicThatArrivesLaterStartsWhenItsFileIsThere) {
  const TempFolder folder("audio");
  const std::filesystem::path dir = folder.path();
  std::filesystem::create_directories(dir / "Audio");
  Resources::SetRoot(dir.string());
  Resources::ExpectLater({"Audio/music_menu.ogg", "Audio/music_levels.ogg"});
  AudioSource& menu = Source("Menu", "Audio/music_menu");
  AudioSource& levels = Source("Levels", "Audio/music_levels");
  Resources::ExpectLater({});
  ASSERT_TRUE(menu.clip && levels.clip);
  levels.Play();
  menu.Play();  // the latest source holds the stream, so the levels' music is not wanted now
  levels.Stop();
  audio->Sync(*engine);
  EXPECT_FALSE(Mix_PlayingMusic());
  for (const char* name : {"music_menu.ogg", "music_levels.ogg"})
    std::filesystem::copy_file(PILLARS_SOURCE_DIR "/resources/Audio/" + std::string(name), dir / "Audio" / name);
  audio->Sync(*engine);
  EXPECT_TRUE(Mix_PlayingMusic());
  levels.Play();  // the latest source takes the stream over as usual
  menu.Stop();
  EXPECT_TRUE(Mix_PlayingMusic());
  levels.Stop();
  EXPECT_FALSE(Mix_PlayingMusic());
}

}  // namespace
