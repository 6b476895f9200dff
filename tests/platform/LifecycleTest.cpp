// Component lifecycle: build order, Start before Update, activation, destruction, loads.
#include <gtest/gtest.h>

#include <thread>

#include "Probe.h"

using namespace engine;
using enginetest::Log;
using enginetest::Only;
using enginetest::Probe;
using V = std::vector<std::string>;

namespace {

// Drives an engine through scene loads and frames and compares the exact order of the callbacks
// that probe components write to a shared log. A test registers scene builders, loads a scene, and
// often clears the log so that the next comparison covers a single step. The log is reached
// without going through the engine, so it is emptied before each test to keep out entries from the
// one before.
struct LifecycleTest : ::testing::Test {
  void SetUp() override { Log().clear(); }
  Engine engine;
};

TEST_F(LifecycleTest, LoadWakesObjectsInCreationOrderAndStartsBeforeTheFirstUpdate) {
  engine.RegisterScene(0, [](Scene& s) {
    GameObject& a = s.Create("A");
    a.AddComponent<Probe>("A1");
    a.AddComponent<Probe>("A2");
    GameObject& hidden = s.Create("Hidden");
    // Switched off before its probe is added, so the load passes it over: no Hidden entry appears
    // until the first activation below.
    hidden.SetActive(false);
    hidden.AddComponent<Probe>();
    s.Create("B", &a).AddComponent<Probe>();
    EXPECT_TRUE(Log().empty());  // nothing runs while the builder does
  });
  engine.LoadScene(0);
  EXPECT_EQ(Log(), (V{"A1:Awake", "A1:OnEnable", "A2:Awake", "A2:OnEnable", "B:Awake", "B:OnEnable"}));
  Log().clear();
  engine.Frame();
  // Start runs for all three probes before any of them gets its first Update; the two are not
  // interleaved object by object.
  EXPECT_EQ(Log(), (V{"A1:Start", "A2:Start", "B:Start", "A1:Update", "A2:Update", "B:Update"}));
  Log().clear();
  engine.scene().FindIncludingInactive("Hidden")->SetActive(true);  // first activation wakes it
  EXPECT_EQ(Log(), (V{"Hidden:Awake", "Hidden:OnEnable"}));
  engine.Frame();
  EXPECT_EQ(Only("Hidden"), (V{"Hidden:Awake", "Hidden:OnEnable", "Hidden:Start", "Hidden:Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateWakesAtOnceAndStartsNextFrame) {
  struct Adder : Component {
    void Update() override {
      // The flag limits this to one creation; without it the second frame would add another Late
      // and its entries would break the last comparison.
      if (!done) gameObject().scene().Create("Late").AddComponent<Probe>();
      done = true;
    }
    bool done = false;
  };
  engine.RegisterScene(0, [](Scene& s) { s.Create("Adder").AddComponent<Adder>(); });
  engine.LoadScene(0);
  engine.Frame();
  EXPECT_EQ(Log(), (V{"Late:Awake", "Late:OnEnable"}));
  engine.Frame();
  EXPECT_EQ(Log(), (V{"Late:Awake", "Late:OnEnable", "Late:Start", "Late:Update"}));
}

TEST_F(LifecycleTest, DisablingAndDeactivatingStopUpdates) {
  engine.RegisterScene(0, [](Scene& s) {
    s.Create("P").AddComponent<Probe>();
    s.Create("C", s.Find("P")).AddComponent<Probe>();
  });
  engine.LoadScene(0);
  engine.Frame();
  Log().clear();
  engine.scene().Find("P")->SetActive(false);
  // Only P was switched off, yet its child C is disabled with it, the parent first.
  EXPECT_EQ(Log(), (V{"P:OnDisable", "C:OnDisable"}));
  engine.Frame();
  EXPECT_TRUE(Only("Update").empty());
  engine.scene().FindIncludingInactive("P")->SetActive(true);
  // Reactivating P brought C back, so Find sees it again. Disabling only its component leaves the
  // object active but stops its Update, which is why P alone updates in the next frame.
  engine.scene().Find("C")->GetComponent<Probe>()->SetEnabled(false);
  Log().clear();
  engine.Frame();
  EXPECT_EQ(Log(), (V{"P:Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredInsideAFrameAndTakesTheChildren) {
  // K is created before P and C, so its Update runs first in the frame. That is why both show a
  // Start, which precedes all updates, but no Update.
  struct Killer : Component {
    void Update() override {
      if (GameObject* p = Find("P")) {
        gameObject().scene().Destroy(*p);
        Log().push_back(std::string("found after destroy: ") + (Find("P") ? "yes" : "no"));
      }
    }
  };
  engine.RegisterScene(0, [](Scene& s) {
    s.Create("K").AddComponent<Killer>();
    s.Create("P").AddComponent<Probe>();
    s.Create("C", s.Find("P")).AddComponent<Probe>();
  });
  engine.LoadScene(0);
  Log().clear();
  engine.Frame();
  // Destroyed objects are never found again; their Update is skipped; OnDestroy comes at the end.
  EXPECT_EQ(Log(), (V{"P:Start", "C:Start", "found after destroy: no", "P:OnDisable", "P:OnDestroy",
                      "C:OnDisable", "C:OnDestroy"}));
  EXPECT_EQ(engine.scene().FindIncludingInactive("C"), nullptr);
  // Only K is left: destroying P took its child C out of the scene too.
  EXPECT_EQ(engine.scene().Objects().size(), 1u);
}

TEST_F(LifecycleTest, SceneLoadEndsTheOldSceneAndKeepsSurvivingObjects) {
  engine.RegisterScene(0, [](Scene& s) {
    s.Create("Old").AddComponent<Probe>();
    s.Create("Keeper").AddComponent<Probe>();
  });
  engine.RegisterScene(1, [](Scene& s) { s.Create("New").AddComponent<Probe>(); });
  engine.LoadScene(0);
  // Moves Keeper out of the scene before the frame that loads scene 1, so the log below has no
  // OnDisable or OnDestroy for it.
  engine.DontDestroyOnLoad(*engine.Find("Keeper"));
  struct Loader : Component {
    // Called inside a frame, this only requests the load: Keeper, which comes after Old, still
    // gets its Update before the old scene ends.
    void Update() override { Engine::Current().LoadScene(1); }
  };
  engine.scene().Find("Old")->AddComponent<Loader>();
  Log().clear();
  engine.Frame();  // the load happens at the end of this frame
  EXPECT_EQ(Log(), (V{"Old:Start", "Keeper:Start", "Old:Update", "Keeper:Update", "Old:OnDisable",
                      "Old:OnDestroy", "New:Awake", "New:OnEnable"}));
  EXPECT_EQ(engine.scene().index(), 1);
  EXPECT_EQ(engine.Find("Old"), nullptr);
  ASSERT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_EQ(&engine.Find("Keeper")->scene(), &engine.surviving());
  Log().clear();
  engine.Frame();
  // The Start pass covers the surviving objects and the scene together, then surviving objects
  // update ahead of the scene's own. Keeper started in the previous frame and does not start
  // again.
  EXPECT_EQ(Log(), (V{"New:Start", "Keeper:Update", "New:Update"}));
}

// A scene whose resources have not arrived is not built: the old scene keeps running its
// frames until the gate opens, then the load happens at the end of the next frame.
TEST_F(LifecycleTest, ALoadWaitsUntilItsSceneIsReady) {
  bool arrived = false;
  // Scene 0 is ready at once so that the first load goes through. The flag is captured by
  // reference, so setting it later opens the gate for scene 1 without a new request.
  engine.sceneReady = [&arrived](int index) { return index == 0 || arrived; };
  engine.RegisterScene(0, [](Scene& s) { s.Create("Old").AddComponent<Probe>(); });
  engine.RegisterScene(1, [](Scene& s) { s.Create("New").AddComponent<Probe>(); });
  engine.LoadScene(0);
  engine.LoadScene(1);  // outside a frame: waits as well
  engine.RunFrames(3);
  EXPECT_EQ(engine.scene().index(), 0);
  EXPECT_EQ(Only("Old:Update").size(), 3u);
  arrived = true;
  Log().clear();
  engine.Frame();
  // The old scene gets one more full Update in the frame that replaces it. New is woken in that
  // frame, but its Start waits for the next.
  EXPECT_EQ(Log(), (V{"Old:Update", "Old:OnDisable", "Old:OnDestroy", "New:Awake", "New:OnEnable"}));
}

TEST_F(LifecycleTest, HostMessagesArriveInTheMessagePhaseOfTheNextFrame) {
  engine.RegisterScene(0, [](Scene& s) { s.Create("PlexoADSDK").AddComponent<Probe>(); });
  engine.LoadScene(0);
  engine.Frame();
  Log().clear();
  // Posting from another thread only queues the message. The join makes sure it is queued before
  // the frame runs, and the empty log shows that nothing was delivered early.
  std::thread([&] { engine.PostMessage("PlexoADSDK", "VideoAdsCallBack", "x"); }).join();
  engine.PostMessage("Nobody", "Lost");  // dropped with a line on stderr
  EXPECT_TRUE(Log().empty());
  engine.Frame();
  // Delivery comes after the Update calls of the same frame.
  EXPECT_EQ(Log(), (V{"PlexoADSDK:Update", "PlexoADSDK:OnMessage VideoAdsCallBack x"}));
}

TEST_F(LifecycleTest, PauseReachesSceneAndSurvivingComponents) {
  engine.RegisterScene(0, [](Scene& s) {
    s.Create("A").AddComponent<Probe>();
    s.Create("B").AddComponent<Probe>();
  });
  engine.LoadScene(0);
  // A now lives outside the scene while B stays in it, so the pause has to visit both places. It
  // does so at once, with no frame run.
  engine.DontDestroyOnLoad(*engine.Find("A"));
  Log().clear();
  engine.SetPaused(true);
  EXPECT_EQ(Log(), (V{"A:Pause", "B:Pause"}));
}

}  // namespace
