// Scene changer: the 33-frame fade before a load, the fade-in of a black curtain, the click sound;
// display settings.
#include <gtest/gtest.h>

#include <memory>

#include "data/GlobalGameData.h"
#include "menus/SceneChanger.h"
#include "menus/Settings.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {

using engine::Color;

// Checks the fade that SceneChanger puts around a scene load, its click sound, and the frame rate
// Settings asks for. Each of the three registered scenes holds the same curtain, sound source and
// changer. A test picks the starting curtain, loads a scene, runs a frame so the changer can
// start, and then counts frames against the expected alpha. Every load rebuilds these objects, so
// Changer looks the current one up each time.
engine::AudioClipPtr Clip(const char* name) {
  auto c = std::make_shared<engine::AudioClip>();
  c->name = name;
  c->length = 5;
  return c;
}

// Scenes 0..2, each with a "SceneChanger" whose curtain starts in `curtain`.
class SceneChangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalGameData::ResetForTests();
    GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
    for (int index = 0; index < 3; ++index) {
      // The builder captures the fixture and reads curtain and overrideClip at load time, so a
      // test can change them between loads without registering again.
      engine.RegisterScene(index, [this](engine::Scene& s) {
        auto& image = s.Create("Curtain").AddComponent<engine::Image>();
        image.color = curtain;
        // Starting with false means that a true seen later was set by a fade.
        image.raycastTarget = false;
        auto& source = s.Create("Click").AddComponent<engine::AudioSource>();
        source.clip = Clip("click");
        auto& changer = s.Create("SceneChanger").AddComponent<SceneChanger>();
        changer.FadeImage = &image;
        changer.ButtonClickSoundEffect = &source;
        changer.audioClipOveride = overrideClip;
      });
    }
  }
  SceneChanger& Changer() { return *engine::Find("SceneChanger")->GetComponent<SceneChanger>(); }

  engine::Engine engine;
  Color curtain = Color::Clear();
  engine::AudioClipPtr overrideClip = Clip("override");
};

TEST_F(SceneChangerTest, FadesOutOverThirtyThreeFramesThenLoads) {
  engine.LoadScene(0);
  engine.Frame();
  SceneChanger& changer = Changer();
  changer.FadeToLevel(2);
  EXPECT_EQ(changer.levelToLoad, 2);
  EXPECT_TRUE(changer.FadeImage->raycastTarget);
  // The first step of 0.03 is taken inside the call itself. With 32 more frames that makes 33
  // steps and 0.99, and the next frame loads the scene.
  EXPECT_NEAR(changer.FadeImage->color.a, 0.03f, 1e-5);
  engine.RunFrames(32);
  EXPECT_EQ(engine.scene().index(), 0);
  EXPECT_NEAR(changer.FadeImage->color.a, 0.99f, 1e-4);
  EXPECT_EQ(changer.FadeImage->color.r, 0);
  engine.Frame();
  EXPECT_EQ(engine.scene().index(), 2);
}

TEST_F(SceneChangerTest, SecondFadeReplacesTheSceneToLoad) {
  engine.LoadScene(0);
  engine.Frame();
  Changer().FadeToLevel(1);
  engine.RunFrames(10);
  Changer().FadeToLevel(2);
  // 10 and 23 frames make the 33 of the first fade; had the second call restarted the count, scene
  // 0 would still be showing.
  engine.RunFrames(23);  // the first fade ends now and loads the index held at that moment
  EXPECT_EQ(engine.scene().index(), 2);
}

TEST_F(SceneChangerTest, FadesInOnlyWhenTheCurtainIsExactlyBlack) {
  curtain = Color::Black();
  engine.LoadScene(1);
  engine.Frame();  // start step: the fade-in begins
  engine::Image* image = Changer().FadeImage;
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_NEAR(image->color.a, 0.97f, 1e-5);
  engine.RunFrames(32);
  // The start frame and these 32 take 33 steps of 0.03 from 1, leaving 0.01. The following frame
  // sets the colour to exactly clear and lets clicks through again.
  EXPECT_NEAR(image->color.a, 0.01f, 1e-4);
  engine.Frame();
  EXPECT_EQ(image->color, Color::Clear());
  EXPECT_FALSE(image->raycastTarget);

  // Near misses in alpha or in red, and plain white, must leave the curtain as it was after five
  // frames.
  for (Color c : {Color{0, 0, 0, 0.99f}, Color{0.01f, 0, 0, 1}, Color::White()}) {
    curtain = c;
    engine.LoadScene(0);
    engine.RunFrames(5);
    EXPECT_EQ(Changer().FadeImage->color, c);
    EXPECT_FALSE(Changer().FadeImage->raycastTarget);
  }
}

TEST_F(SceneChangerTest, ClickSoundsOnlyWithSoundOn) {
  struct Case {
    bool soundOn, withOverride;
  };
  for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    GlobalGameData::PlayerStatus->isSoundOn = c.soundOn;
    engine.LoadScene(0);
    engine.Frame();
    SceneChanger& changer = Changer();
    if (c.withOverride)
      changer.FadeToLevelAudioOverride(1);
    else
      changer.FadeToLevel(1);
    EXPECT_EQ(changer.ButtonClickSoundEffect->isPlaying(), c.soundOn) << c.soundOn << c.withOverride;
    // The clip is swapped even with the sound off, as the last case expects. The next load brings
    // back the click clip.
    EXPECT_EQ(changer.ButtonClickSoundEffect->clip->name, c.withOverride ? "override" : "click");
    engine.RunFrames(33);
    EXPECT_EQ(engine.scene().index(), 1);
  }
}

TEST_F(SceneChangerTest, ChangeSceneLoadsAtOnce) {
  engine.LoadScene(0);
  engine.Frame();
  Changer().ChangeScene(2);
  EXPECT_EQ(engine.scene().index(), 2);
  // The changer is fetched anew here, because the one used above belonged to the scene that was
  // just replaced.
  Changer().levelToLoad = 1;
  Changer().ChangeSceneOnFadeComplete();
  EXPECT_EQ(engine.scene().index(), 1);
}

TEST(Settings, AsksForThirtyFramesASecond) {
  engine::Engine engine;
  engine.RegisterScene(0, [](engine::Scene& s) { s.Create("Settings").AddComponent<Settings>(); });
  engine.LoadScene(0);
  // No frame has run yet, so the rate must already be set while the scene loads.
  EXPECT_EQ(engine.targetFrameRate, 30);
}

}  // namespace
