// The lesson line of the puzzle scene: on the level that first needs a rule the tutorials did
// not teach, one short line shows from the start until a press or a few seconds have passed.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "puzzle/LevelLesson.h"

class LessonLine : public engine::Component {
 public:
  static constexpr double kSeconds = 5;

  engine::GameObject* panel = nullptr;  // scene: the strip, shown only while the line is up
  engine::Text* text = nullptr;         // scene: its text

  // The current level's lesson (GlobalGameData's mode, catalogue and level).
  static LevelLesson::Lesson CurrentLesson();

  void Start() override;
  void Update() override;

 private:
  double shownFor_ = 0;
};
