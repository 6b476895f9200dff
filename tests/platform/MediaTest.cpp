// Audio playing state in game time, timeline moves, particles, and the recorded draw list.
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/Timeline.h"
#include "platform/UI.h"
#include "platform/headless/HeadlessBackend.h"

using namespace engine;

namespace {

// Runs an engine on a headless backend whose audio sink only counts calls, and checks sounds,
// timeline moves, particles and the recorded draw list against worked numbers. Time advances by
// frames run and not by the clock: a frame is 1/30 s, so 30 frames make one second. The draw list
// test reads back what the backend recorded for the last frame.
struct CountingSink : AudioSink {
  int plays = 0, stops = 0;
  void Play(AudioSource&) override { ++plays; }
  void Stop(AudioSource&) override { ++stops; }
};

struct SinkBackend : HeadlessBackend {
  AudioSink& Audio() override { return sink; }
  CountingSink sink;
};

struct MediaTest : ::testing::Test {
  MediaTest() {
    engine.RegisterScene(0, [](Scene&) {});
    engine.LoadScene(0);
  }
  SinkBackend backend;
  // Declared after the backend because it is built with the backend's address; members are
  // destroyed in reverse order, so the engine goes first.
  Engine engine{&backend};
};

TEST_F(MediaTest, AudioIsPlayingForTheClipLengthInGameTime) {
  auto& src = engine.scene().Create("Src").AddComponent<AudioSource>();
  src.Play();  // no clip: nothing
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(backend.sink.plays, 0);
  src.clip = std::make_shared<AudioClip>(AudioClip{"tap", "", 0.1});
  src.Play();
  EXPECT_EQ(backend.sink.plays, 1);
  engine.RunFrames(2);
  EXPECT_TRUE(src.isPlaying());
  engine.RunFrames(1);  // 3/30 s = the clip's length
  EXPECT_FALSE(src.isPlaying());
  src.loop = true;
  src.Play();
  // Ten frames are about 0.33 s, well past the 0.1 s clip, so only looping can keep it playing.
  engine.RunFrames(10);
  EXPECT_TRUE(src.isPlaying());
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
  // One stop in total: the first play ran out by itself without a Stop call to the sink.
  EXPECT_EQ(backend.sink.stops, 1);

  GameObject& o = engine.scene().Create("Auto");
  // Keeps the source asleep while its clip and flag are set. In an active object it would wake as
  // soon as it was added, with no clip to play.
  o.SetActive(false);
  auto& autoPlay = o.AddComponent<AudioSource>();
  autoPlay.clip = src.clip;
  autoPlay.playOnAwake = true;
  o.SetActive(true);
  EXPECT_TRUE(autoPlay.isPlaying());
}

TEST_F(MediaTest, TimelinePlacesItsTargetAndStopsAtTheLastKey) {
  GameObject& cam = engine.scene().Create("Cam");
  auto& tl = engine.scene().Create("Move").AddComponent<Timeline>();
  tl.target = &cam;
  tl.smooth = false;
  tl.keys = {{0, {0, 0, 0}, Quat(1, 0, 0, 0)}, {1, {10, 0, 0}, EulerDegrees(90, 0, 0)}};
  tl.Evaluate(0.5);
  EXPECT_NEAR(cam.transform.position().x, 5, 1e-5f);
  // Halfway from no rotation to 90 degrees is 45, so the rotation is interpolated along with the
  // position.
  EXPECT_NEAR(glm::degrees(glm::angle(cam.transform.rotation())), 45, 1e-3f);
  tl.Evaluate(7);  // clamps
  EXPECT_NEAR(cam.transform.position().x, 10, 1e-5f);
  tl.smooth = true;
  tl.Evaluate(0.25);
  // Smoothing follows 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the way to x =
  // 10.
  EXPECT_NEAR(cam.transform.position().x, 10 * 0.15625f, 1e-4f);
  tl.Play();
  // Play puts the target at the first key at once, before any frame runs. The last key is at 1 s,
  // so frame 30 ends the move.
  EXPECT_NEAR(cam.transform.position().x, 0, 1e-5f);
  engine.RunFrames(29);
  EXPECT_TRUE(tl.isPlaying());
  engine.RunFrames(1);
  EXPECT_FALSE(tl.isPlaying());
  EXPECT_NEAR(cam.transform.position().x, 10, 1e-4f);
}

TEST_F(MediaTest, ParticlesEmitByBurstAndRateAndDie) {
  GameObject& o = engine.scene().Create("Fx");
  o.transform.localPosition = {1, 2, 3};
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.burst = 5;
  ps.rate = 30;
  ps.lifetime = 0.5f;
  ps.Play();
  // The burst comes out inside Play itself; the three frames after it add one particle each,
  // making 8.
  ASSERT_EQ(ps.particles().size(), 5u);
  EXPECT_EQ(ps.particles()[0].position, Vec3(1, 2, 3));
  engine.RunFrames(3);  // one per frame at 30 a second
  EXPECT_EQ(ps.particles().size(), 8u);
  ps.emissionEnabled = false;
  // 15 frames are the full 0.5 s lifetime, so even the particle emitted last is gone.
  engine.RunFrames(15);
  EXPECT_TRUE(ps.particles().empty());
}

TEST_F(MediaTest, DrawListOrdersWorldSpritesAndRecordsUi) {
  GameObject& camObj = engine.scene().Create("Camera");
  camObj.transform.localPosition = {0, 0, -10};
  camObj.AddComponent<Camera>();
  auto sprite = std::make_shared<Sprite>(Sprite{"s", "", 200, 100});
  // Sorting order decides first, then distance, farthest first: High is drawn last for its order
  // of 10 although it lies between the other two in depth.
  const struct { const char* name; float z; int order; } sprites[] = {
      {"NearLow", -1, 0}, {"FarLow", 5, 0}, {"High", 0, 10}};
  for (const auto& s : sprites) {
    GameObject& o = engine.scene().Create(s.name);
    o.transform.localPosition = {0, 0, s.z};
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingOrder = s.order;
  }
  engine.scene().Create("Hidden").AddComponent<SpriteRenderer>();  // no sprite: not drawn
  GameObject& canvas = engine.scene().Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& b = engine.scene().Create("B", &canvas);
  b.AddComponent<RectTransform>().size = {300, 80};
  b.AddComponent<Image>();
  b.AddComponent<Button>().interactable = false;
  GameObject& t = engine.scene().Create("T", &b);
  t.AddComponent<Text>().text = "跳过";
  engine.scene().CreatePrimitiveCube("Cube");

  engine.Frame();
  const DrawList& dl = backend.lastFrame();
  ASSERT_EQ(dl.world.size(), 3u);
  EXPECT_EQ(dl.world[0].object->name, "FarLow");
  EXPECT_EQ(dl.world[1].object->name, "NearLow");
  EXPECT_EQ(dl.world[2].object->name, "High");
  EXPECT_EQ(dl.world[0].size, Vec2(2, 1));
  // Depth is measured from the camera: z = 5 seen from z = -10 gives 15.
  EXPECT_FLOAT_EQ(dl.world[0].depth, 15);
  // The cube is recorded as a mesh, which is why the world list holds only the three sprites.
  ASSERT_EQ(dl.meshes.size(), 1u);
  ASSERT_EQ(dl.ui.size(), 2u);
  EXPECT_EQ(dl.ui[0].kind, DrawItem::Kind::UIImage);
  EXPECT_EQ(dl.ui[0].size, Vec2(300, 80));
  // The image is dimmed because the button on the same object is not interactable.
  EXPECT_TRUE(dl.ui[0].dimmed);
  EXPECT_EQ(dl.ui[1].text, "跳过");
  EXPECT_EQ(dl.ui[1].size, Vec2(300, 80));  // no RectTransform: spans its parent
}

}  // namespace
