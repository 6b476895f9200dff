// The game's side of the Android advertising service: videos, interstitials, pause and resume,
// and the service's callbacks.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

class KorvoAds : public engine::Component {
 public:
  static inline KorvoAds* instance = nullptr;  // the one bridge, or none yet
  using OnVideoWatchedAction = engine::Event<>;
  // Raised when a rewarded video has been watched; the skip counter of a running level listens.
  static inline OnVideoWatchedAction OnVideoWatched;

  // The bridge, created on a "PlexoADSDK" object that survives scene loads when missing.
  static KorvoAds* getInstance();
  // Starts the service (Android only).
  void init();
  // Gives the service this object's name as the listener.
  void setlistener();
  // Gives the service the listener name (Android only).
  void SetListener(const std::string& name);
  // Asks for a rewarded video (Android only).
  void videoAds();
  // Asks for an interstitial (Android only).
  void interstitialAds();
  // Asks for a banner (Android only).
  void BannerAds();
  // Passes the app's pause on.
  void onPause();
  // Passes the app's resume on.
  void onResume();

  void OnApplicationPause(bool paused) override;
  // The service's callbacks: VideoAdsLoadSuccess, VideoAdsCallBack, DisableADButton.
  void OnMessage(const std::string& method, const std::string& argument) override;
  void OnDestroy() override;

 private:
  void VideoAdsLoadSuccess();
  void VideoAdsCallBack();
  void DisableADButton();
};
