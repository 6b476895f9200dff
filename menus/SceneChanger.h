// Every scene change: the click, a 33-frame fade to black, the load; and the fade-in at start.
#pragma once

#include <cstdint>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/UI.h"

class SceneChanger : public engine::Component {
 public:
  engine::Image* FadeImage = nullptr;                   // scene: the full-screen curtain
  engine::AudioSource* ButtonClickSoundEffect = nullptr;  // scene
  engine::AudioClipPtr audioClipOveride;                // scene
  std::int32_t levelToLoad = 0;                         // scene index loaded when the fade ends

  // Fades in when the curtain is exactly opaque black.
  void Start() override;
  // Plays the click (sound on), then fades out and loads the scene.
  void FadeToLevel(std::int32_t levelIndex);
  // Puts the override clip on the click source, then FadeToLevel.
  void FadeToLevelAudioOverride(std::int32_t levelIndex);
  // Loads the scene at once, without sound or fade.
  void ChangeScene(std::int32_t levelIndex);
  // Loads the scene of levelToLoad at once.
  void ChangeSceneOnFadeComplete();

 private:
  engine::Routine FadeOut();
  engine::Routine FadeIn();
};
