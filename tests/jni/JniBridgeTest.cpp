// The advert bridge through the JNI bridge, against a real Java VM (run with -Xcheck:jni) and a
// Java stand-in of the advert SDK that records each call.
#include <gtest/gtest.h>
#include <jni.h>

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
#include "platform/jni/JniBridge.h"
#include "puzzle/SkipCounterHandler.h"
#include "tests/support/SkipCounterScene.h"

namespace {

// The process's one Java VM (a VM cannot be created twice in a process), with the stand-in
// activity the host hands to the bridge.
struct Vm {
  JavaVM* vm = nullptr;
  jobject activity = nullptr;  // global reference

  static Vm& Get() {
    static Vm vm = Create();
    return vm;
  }

  JNIEnv* Env() const {
    JNIEnv* env = nullptr;
    return vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_OK ? env : nullptr;
  }

 private:
  static Vm Create() {
    std::string classPath = std::string("-Djava.class.path=") + PILLARS_JNI_CLASSPATH;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    Vm out;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&out.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return out;
    engine::RegisterHostMessages(env);
    jclass cls = env->FindClass("android/app/Activity");
    jmethodID make = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
    jstring label = env->NewStringUTF("main-activity");
    jobject local = env->NewObject(cls, make, label);
    out.activity = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    env->DeleteLocalRef(label);
    env->DeleteLocalRef(cls);
    return out;
  }
};

// What the Android backend gets from SDL, here from the test's VM.
struct TestHost : engine::JniHost {
  JNIEnv* Env() override { return Vm::Get().Env(); }
  jobject NewActivityRef(JNIEnv* env) override { return env->NewLocalRef(Vm::Get().activity); }
};

// Calls a static method of the SDK stand-in; `takeCalls` returns what it recorded.
std::vector<std::string> TakeSdkCalls(JNIEnv* env) {
  jclass cls = env->FindClass("com/korvo/ad/ADManager");
  jmethodID take = env->GetStaticMethodID(cls, "takeCalls", "()[Ljava/lang/String;");
  auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, take));
  std::vector<std::string> out;
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "ADManager.takeCalls threw";
    return out;
  }
  for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
    auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    const char* chars = env->GetStringUTFChars(text, nullptr);
    out.emplace_back(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(array);
  env->DeleteLocalRef(cls);
  return out;
}

void SdkFailsOn(JNIEnv* env, const char* method) {
  jclass cls = env->FindClass("com/korvo/ad/ADManager");
  jmethodID fail = env->GetStaticMethodID(cls, "failOn", "(Ljava/lang/String;)V");
  jstring name = env->NewStringUTF(method);
  env->CallStaticVoidMethod(cls, fail, name);
  EXPECT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(cls);
}

class JniBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env = Vm::Get().Env();
    ASSERT_NE(env, nullptr) << "no Java VM: JNI_CreateJavaVM failed";
    // Every local reference the test and the bridge make lives in this frame; -Xcheck:jni warns
    // (and the test fails on the warning) when more are live than the frame's capacity.
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    engine::JavaBridge::Install(&bridge);
    engine::Debug::SetSink([this](const std::string& line) { log.push_back(line); });
    for (int index = 0; index < 3; ++index) engine.RegisterScene(index, [](engine::Scene&) {});
    TakeSdkCalls(env);
  }
  void TearDown() override {
    SdkFailsOn(env, "");
    engine::Debug::SetSink({});
    engine::JavaBridge::Install(nullptr);
    env->PopLocalFrame(nullptr);
  }

  JNIEnv* env = nullptr;
  TestHost host;
  engine::JniBridge bridge{host};
  std::vector<std::string> log;
  engine::Engine engine;
};

TEST_F(JniBridgeTest, EachOperationCallsItsSdkMethodWithTheActivity) {
  engine.LoadScene(0);
  ASSERT_TRUE(engine::Application::IsAndroid());
  KorvoAds* ads = KorvoAds::getInstance();
  // Many rounds in one local frame of 16: a reference leaked per call would overflow it.
  for (int round = 0; round < 20; ++round) {
    ads->setlistener();
    ads->init();
    ads->interstitialAds();
    ads->BannerAds();
    ads->onPause();
    ads->onResume();
    const std::vector<std::string> expected{"setListener(main-activity,PlexoADSDK)",
                                            "init(main-activity)",
                                            "Insvideo(main-activity)",
                                            "BannerAds(main-activity)",
                                            "onPause(main-activity)",
                                            "onResume(main-activity)"};
    ASSERT_EQ(TakeSdkCalls(env), expected) << "round " << round;
  }
}

TEST_F(JniBridgeTest, AJavaErrorReachesTheCallerAndTheNextCallWorks) {
  engine.LoadScene(0);
  KorvoAds* ads = KorvoAds::getInstance();
  SdkFailsOn(env, "Insvideo");
  for (int round = 0; round < 20; ++round) EXPECT_THROW(ads->interstitialAds(), engine::JavaError);
  EXPECT_FALSE(env->ExceptionCheck());
  SdkFailsOn(env, "");
  ads->interstitialAds();
  EXPECT_EQ(TakeSdkCalls(env).back(), "Insvideo(main-activity)");

  // What the bridge cannot find is an error too, and leaves no exception pending.
  struct Case {
    const char *className, *getter, *method;
  };
  for (const Case& c : {Case{"com.korvo.ad.Missing", "getInstance", "init"},
                        Case{"com.korvo.ad.ADManager", "instance", "init"},
                        Case{"com.korvo.ad.ADManager", "getInstance", "nothing"}}) {
    EXPECT_THROW(bridge.CallOnInstance(c.className, c.getter, c.method, {engine::JavaArg::Activity()}),
                 engine::JavaError)
        << c.className << "." << c.getter << "." << c.method;
    EXPECT_FALSE(env->ExceptionCheck());
  }
  ads->init();
  EXPECT_EQ(TakeSdkCalls(env).back(), "init(main-activity)");
}

TEST_F(JniBridgeTest, TheWatchedVideoGrantsSkipsBetweenFrames) {
  standin::RegisterSkipCounterScene(engine, 10);  // shows 1 and 0
  engine.LoadScene(2);
  engine.Frame();
  KorvoAds* ads = KorvoAds::getInstance();
  auto* skips = engine::Find("MainController")->GetComponent<SkipCounterHandler>();
  ASSERT_EQ(skips->skipOnes(), 0);
  TakeSdkCalls(env);  // the puzzle's start set the listener up
  ads->setlistener();
  log.clear();
  // The stand-in answers from a Java thread of its own through org.pillars.HostMessages.send.
  ads->videoAds();
  EXPECT_EQ(TakeSdkCalls(env), (std::vector<std::string>{"setListener(main-activity,PlexoADSDK)",
                                                          "video(main-activity)"}));
  EXPECT_EQ(skips->skipOnes(), 0);  // nothing changes inside the call
  EXPECT_EQ(log, std::vector<std::string>{"load Video"});
  engine.Frame();
  EXPECT_EQ(engine::Find("SkipText")->GetComponent<engine::Text>()->text, "跳过");
  EXPECT_EQ(skips->skipOnes(), 3);
  EXPECT_EQ(skips->skipTens(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"load Video", "VideoAdsLoadSuccess", "VideoAdsCallBack"}));
}

}  // namespace
