// The puzzle scene's icons: menu, restart, camera view switch, next level; the back key.
#pragma once

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Timeline.h"

class IconController : public engine::Component {
 public:
  bool isTopView = true;                          // in (or moving to) the top view
  engine::Timeline* toTopView = nullptr;          // scene
  engine::Timeline* toSideView = nullptr;         // scene
  engine::AudioSource* commonAudioSource = nullptr;  // scene: the camera icon's click

  // Makes the menu, camera and restart buttons usable.
  void SubscribeToIconClicks();
  // Back to the level selection page that holds this level.
  void OnMenuIconClicked();
  // Loads the puzzle scene again with the same level.
  void OnRestartIconClicked();
  // Moves the camera to the other view unless a move is playing.
  void OnIconCameraClicked();
  // Chooses the next level of the mode and loads the puzzle scene again.
  void OnNextLevelClicked();
  // The back key leaves for the level selection.
  void Update() override;
  // The undo control and key: the board takes back the last tap or skip, with the click sound.
  void OnUndoIconClicked();
};
