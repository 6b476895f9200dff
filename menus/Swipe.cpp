// A horizontal one-finger swipe on the level selection turns its page.
#include "menus/Swipe.h"

#include <cmath>

#include "data/SceneNames.h"
#include "menus/LevelSceneController.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Lookup.h"

void Swipe::Start() { dragDistance = float(engine::Screen::height() * 9 / 100); }

void Swipe::Update() {
  // Only a single finger swipes; a second finger ignores the touch until it lifts.
  if (engine::Input::touchCount() != 1) return;
  const engine::Touch& touch = engine::Input::GetTouch(0);
  const engine::Vec3 at{touch.position.x, touch.position.y, 0};
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      fp = at;
      break;
    case engine::TouchPhase::Moved:
      lp = at;
      break;
    case engine::TouchPhase::Ended: {
      lp = at;
      if (std::abs(lp.x - fp.x) <= dragDistance) break;
      auto& levels = engine::ComponentOn<LevelSceneController>(SceneNames::LevelSceneController);
      if (lp.x > fp.x)
        levels.OnLeftArrowClicked();  // the finger moved right: the previous page
      else
        levels.OnRightArrowClicked();
      break;
    }
    default:
      break;
  }
}
