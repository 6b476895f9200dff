// Shows the level selection's page as "page / pages" on a text.
#pragma once

#include "platform/Component.h"
#include "platform/UI.h"

class LevelSceneController;

class PageIndicator : public engine::Component {
 public:
  engine::Text* label = nullptr;  // scene

  // Writes the current page and the page count (never below the current page).
  void Update() override;

 private:
  LevelSceneController* levels_ = nullptr;  // found on the first update; lives as long as the scene
  int shownPage_ = -1, shownPages_ = -1;    // what the label says, so it is rewritten only on a change
};
