// The target map panel: shows the freestyle targets; folds to a small labelled button and back.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class MapController : public engine::Component {
 public:
  bool isClosed = false;                       // the panel is folded
  std::vector<engine::GameObject*> mapNumbers;  // the nine number texts (tagged "Map")
  std::vector<engine::GameObject*> mapButton;   // "MapHighlight" and "MapFrame", resized together
  engine::AudioSource* mapSoundEffect = nullptr;  // scene

  // Finds the numbers and the resized objects, then sets the panel up for the level.
  void Start() override;
  // Toggles the fold.
  void OnMapClicked();
  // On a level without a target map: hides the number texts and sets them to "0".
  void CompleteNonPreferredGameMode();

 private:
  void InitializePreferredGameMode();
  void SetButton(engine::Vec3 scale, const std::string& label, engine::Color color);
  void ShowNumbers(bool shown);
};
