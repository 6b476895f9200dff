// The advert bridge. Each outgoing call logs its line, then calls its method of
// "com.korvo.ad.ADManager".getInstance() with the activity through the platform's Java bridge.
// Off Android the Android-only operations return right after their log line.
#include "ads/KorvoAds.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/JavaBridge.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

const std::string LISTENER_NAME = "PlexoADSDK";
const std::string SDK_CLASS = "com.korvo.ad.ADManager";

// SDK_CLASS.getInstance().method(activity, extra...); a Java error passes to the caller.
void CallSdk(const std::string& method, std::vector<engine::JavaArg> extra = {}) {
  engine::JavaBridge* bridge = engine::JavaBridge::Current();
  if (!bridge) return;
  std::vector<engine::JavaArg> args{engine::JavaArg::Activity()};
  for (engine::JavaArg& arg : extra) args.push_back(std::move(arg));
  bridge->CallOnInstance(SDK_CLASS, "getInstance", method, args);
}

}  // namespace

KorvoAds* KorvoAds::getInstance() {
  if (!instance) {
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject& obj = eng.scene().Create(LISTENER_NAME);
    eng.DontDestroyOnLoad(obj);
    instance = &obj.AddComponent<KorvoAds>();
    engine::Debug::Log("PlexoADSDK-Version 6.0");
  }
  return instance;
}

void KorvoAds::init() {
  engine::Debug::Log("Init");
  if (!engine::Application::IsAndroid()) return;
  CallSdk("init");
}

void KorvoAds::setlistener() { SetListener(gameObject().name); }

void KorvoAds::SetListener(const std::string& name) {
  engine::Debug::Log("setListener");
  if (!engine::Application::IsAndroid()) return;
  CallSdk("setListener", {engine::JavaArg::Text(name)});
}

void KorvoAds::videoAds() {
  engine::Debug::Log("load Video");
  if (!engine::Application::IsAndroid()) return;
  CallSdk("video");
}

void KorvoAds::interstitialAds() {
  engine::Debug::Log("load Ins");
  if (!engine::Application::IsAndroid()) return;
  CallSdk("Insvideo");
}

void KorvoAds::BannerAds() {
  engine::Debug::Log("show Banner");
  if (!engine::Application::IsAndroid()) return;
  CallSdk("BannerAds");
}

// Sent on every platform: off Android there is no Java bridge, and CallSdk returns at once.
void KorvoAds::onPause() {
  engine::Debug::Log("onpause");
  CallSdk("onPause");
}

void KorvoAds::onResume() {
  engine::Debug::Log("onresume");
  CallSdk("onResume");
}

void KorvoAds::OnApplicationPause(bool paused) {
  if (paused)
    onPause();
  else
    onResume();
}

void KorvoAds::OnMessage(const std::string& method, const std::string& /*argument*/) {
  if (method == "VideoAdsLoadSuccess")
    VideoAdsLoadSuccess();
  else if (method == "VideoAdsCallBack")
    VideoAdsCallBack();
  else if (method == "DisableADButton")
    DisableADButton();
}

void KorvoAds::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void KorvoAds::VideoAdsLoadSuccess() { engine::Debug::Log("VideoAdsLoadSuccess"); }

void KorvoAds::VideoAdsCallBack() {
  // Heard only while a level runs: a video that ends after the player has left it changes nothing.
  OnVideoWatched.Invoke();
  engine::Debug::Log("VideoAdsCallBack");
}

void KorvoAds::DisableADButton() { engine::Debug::Log("DisableADButton"); }
