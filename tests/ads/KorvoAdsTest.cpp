// Advert bridge: one surviving "PlexoADSDK", its log lines, pause and resume, the service's callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/KorvoAds.h"
#include "data/GlobalGameData.h"
#include "platform/Engine.h"
#include "platform/JavaBridge.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "puzzle/SkipCounterHandler.h"
#include "tests/support/SkipCounterScene.h"

namespace {

// Checks the advert bridge through a live engine with three empty scenes. What the bridge does is
// read from three places: debug lines that a sink gathers into `log`, calls noted by a fake Java
// bridge, and the skip counter of the puzzle scene. KorvoAds::getInstance() makes the object on
// first use and writes a version line, so tests that compare later lines clear `log` after that
// call. Service callbacks arrive as messages posted to the object's name and run in the next
// Frame, so a test must step the engine before looking at their effect.
class KorvoAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetSink([this](const std::string& line) { log.push_back(line); });
    for (int index = 0; index < 3; ++index) engine.RegisterScene(index, [](engine::Scene&) {});
    engine.LoadScene(0);
  }
  // The sink captures `this`. It is taken out here because the engine member is destroyed after
  // TearDown, and anything logged then must not reach a fixture that is going away.
  void TearDown() override { engine::Debug::SetSink({}); }

  static int CountNamed(const std::string& name) {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of objects with that name.
    for (engine::GameObject* o : engine::Engine::Current().AllObjects()) n += o->name == name;
    return n;
  }

  std::vector<std::string> log;
  engine::Engine engine;
};

TEST_F(KorvoAdsTest, OneBridgeSurvivesSceneLoads) {
  KorvoAds* first = KorvoAds::getInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name, "PlexoADSDK");
  EXPECT_EQ(KorvoAds::getInstance(), first);
  engine.LoadScene(2);
  engine.Frame();
  EXPECT_EQ(KorvoAds::getInstance(), first);
  EXPECT_EQ(CountNamed("PlexoADSDK"), 1);
  EXPECT_EQ(engine::Find("PlexoADSDK"), &first->gameObject());
  // Three getInstance calls and a scene load leave a single version line, which shows that the
  // object was set up once and not rebuilt.
  EXPECT_EQ(log, std::vector<std::string>{"PlexoADSDK-Version 6.0"});
}

TEST_F(KorvoAdsTest, EveryOperationWritesItsLine) {
  KorvoAds* ads = KorvoAds::getInstance();
  // Drops the version line written when the instance was made, so that the list below holds the
  // operations alone.
  log.clear();
  ads->setlistener();
  ads->init();
  ads->videoAds();
  ads->interstitialAds();
  ads->BannerAds();
  ads->SetListener("PlexoADSDK");
  ads->onPause();
  ads->onResume();
  // Pausing the engine reaches the same handlers as the direct calls above, which is why "onpause"
  // and "onresume" stand twice in the expected list.
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_EQ(log, (std::vector<std::string>{"setListener", "Init", "load Video", "load Ins", "show Banner", "setListener",
                                           "onpause", "onresume", "onpause", "onresume"}));
}

// A stand-in for the Java side: records each call, or throws as Java would.
struct RecordingBridge : engine::JavaBridge {
  struct Call {
    std::string className, getter, method;
    std::vector<engine::JavaArg> args;
    // Memberwise equality lets EXPECT_EQ compare whole call lists, so a wrong order, a missing
    // call or an extra one fails as well as a wrong argument.
    friend bool operator==(const Call&, const Call&) = default;
  };
  std::vector<Call> calls;
  bool fail = false;
  void CallOnInstance(const std::string& className, const std::string& getter, const std::string& method,
                      const std::vector<engine::JavaArg>& args) override {
    // Throws before the call is recorded, so a failed call leaves no entry in `calls`.
    if (fail) throw engine::JavaError(method + " threw");
    calls.push_back({className, getter, method, args});
  }
};

// With a Java bridge (on Android) every operation reaches its SDK method with the activity,
// the listener name after it, and a Java error reaches the caller.
TEST_F(KorvoAdsTest, OnAndroidEachOperationCallsItsSdkMethod) {
  RecordingBridge bridge;
  engine::JavaBridge::Install(&bridge);
  KorvoAds* ads = KorvoAds::getInstance();
  ads->setlistener();
  ads->init();
  ads->videoAds();
  ads->interstitialAds();
  ads->BannerAds();
  ads->onPause();
  ads->onResume();
  const auto activity = engine::JavaArg::Activity();
  const auto call = [&](const char* method, std::vector<engine::JavaArg> args) {
    return RecordingBridge::Call{"com.korvo.ad.ADManager", "getInstance", method, std::move(args)};
  };
  // Only setListener has a second argument. The method names differ from the C++ ones in places:
  // videoAds reaches "video" and interstitialAds reaches "Insvideo".
  EXPECT_EQ(bridge.calls,
            (std::vector<RecordingBridge::Call>{call("setListener", {activity, engine::JavaArg::Text("PlexoADSDK")}),
                                                call("init", {activity}), call("video", {activity}),
                                                call("Insvideo", {activity}), call("BannerAds", {activity}),
                                                call("onPause", {activity}), call("onResume", {activity})}));
  bridge.fail = true;
  EXPECT_THROW(ads->videoAds(), engine::JavaError);
  // The bridge is a local object installed by pointer, so it has to be removed before this
  // function returns or later tests would call into a dead object. Without a bridge the program no
  // longer counts as running on Android.
  engine::JavaBridge::Install(nullptr);
  EXPECT_FALSE(engine::Application::IsAndroid());
}

TEST(JavaBridge, VoidSignatureNamesEachArgumentsType) {
  using engine::JavaArg;
  EXPECT_EQ(engine::JavaBridge::VoidSignature({}), "()V");
  // Object types are written as L, the class path and a semicolon, one after another with no
  // separator; the final V is the void result.
  EXPECT_EQ(engine::JavaBridge::VoidSignature({JavaArg::Activity(), JavaArg::Text("x")}),
            "(Landroid/app/Activity;Ljava/lang/String;)V");
}

TEST_F(KorvoAdsTest, InstanceDiesWithItsEngine) {
  KorvoAds::getInstance();
  {
    engine::Engine other;  // the current engine now; its teardown leaves no bridge behind
    other.RegisterScene(0, [](engine::Scene&) {});
    other.LoadScene(0);
    // The static pointer still refers to the bridge of the outer engine. Clearing it makes the
    // next getInstance build a new one in `other`, the engine that is current now.
    KorvoAds::instance = nullptr;
    KorvoAds* mine = KorvoAds::getInstance();
    EXPECT_EQ(&mine->gameObject().scene(), &other.surviving());
  }
  // Destroying `other` destroyed its bridge, and that must reset the static pointer; otherwise it
  // would dangle.
  EXPECT_EQ(KorvoAds::instance, nullptr);
}

TEST_F(KorvoAdsTest, LoggingCallbacksChangeNothing) {
  KorvoAds::getInstance();
  log.clear();
  engine.PostMessage("PlexoADSDK", "VideoAdsLoadSuccess");
  engine.PostMessage("PlexoADSDK", "DisableADButton");
  engine.PostMessage("PlexoADSDK", "SomethingElse");
  EXPECT_TRUE(log.empty());  // delivered between frames, not at once
  engine.Frame();
  // "SomethingElse" has no matching callback: it adds no line and does not stop the two messages
  // before it.
  EXPECT_EQ(log, (std::vector<std::string>{"VideoAdsLoadSuccess", "DisableADButton"}));
}

TEST_F(KorvoAdsTest, WatchedVideoRefillsTheOnesDigit) {
  // Registers scene 2 again, in place of the empty one from SetUp, so it must come before
  // LoadScene(2).
  standin::RegisterSkipCounterScene(engine, 20);  // shows 2 and 0
  engine.LoadScene(2);
  engine.Frame();
  KorvoAds::getInstance();
  auto* skips = engine::Find("MainController")->GetComponent<SkipCounterHandler>();
  ASSERT_EQ(skips->skipTens(), 2);
  ASSERT_EQ(skips->skipOnes(), 0);
  log.clear();
  engine.PostMessage("PlexoADSDK", "VideoAdsCallBack");
  engine.Frame();
  EXPECT_EQ(engine::Find("SkipText")->GetComponent<engine::Text>()->text, "跳过");
  // The reward sets the ones digit to 3 and leaves the tens digit alone, so a counter of 20
  // becomes 23. The two text objects below must show the same digits.
  EXPECT_EQ(skips->skipOnes(), 3);
  EXPECT_EQ(skips->skipTens(), 2);
  EXPECT_EQ(engine::Find("SkipOnes")->GetComponent<engine::Text>()->text, "3");
  EXPECT_EQ(engine::Find("SkipTens")->GetComponent<engine::Text>()->text, "2");
  EXPECT_EQ(log, std::vector<std::string>{"VideoAdsCallBack"});

  // A video that ends once the player has left the puzzle changes nothing and stops nothing.
  engine.LoadScene(1);
  EXPECT_FALSE(KorvoAds::OnVideoWatched.HasSubscribers()) << "the counter left with its scene";
  engine.PostMessage("PlexoADSDK", "VideoAdsCallBack");
  // The bridge outlives the scene change, so the message is still delivered and logged, but the
  // event it raises has no listener left.
  EXPECT_NO_THROW(engine.Frame());
  EXPECT_EQ(log.back(), "VideoAdsCallBack");
}

}  // namespace
