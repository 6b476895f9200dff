// The lesson line: picks its text at the start and hides at a press or after kSeconds.
#include "puzzle/LessonLine.h"

#include "data/GlobalGameData.h"
#include "data/Texts.h"
#include "platform/Engine.h"
#include "platform/Input.h"

// The lesson is looked up in the level list of the current mode, and a list that is not loaded
// counts as no lesson. Start fills and shows the panel or hides it, and Update then waits for a
// press or the timeout.
LevelLesson::Lesson LessonLine::CurrentLesson() {
  const bool freestyle = GlobalGameData::GameType == GlobalGameData::TypeOfGame::FREESTYLE;
  const auto& list = freestyle ? GlobalGameData::FreestyleLevelList : GlobalGameData::NormalLevelList;
  if (!list) return LevelLesson::Lesson::None;
  return LevelLesson::LessonFor(list->levels, freestyle, GlobalGameData::Level);
}

void LessonLine::Start() {
  const LevelLesson::Lesson lesson = CurrentLesson();
  if (lesson != LevelLesson::Lesson::None)
    text->text = Texts::Get(lesson == LevelLesson::Lesson::NearLimit ? TextId::LessonNearLimit : TextId::LessonKeepArrow);
  panel->SetActive(lesson != LevelLesson::Lesson::None);
}

void LessonLine::Update() {
  // Nothing here shows the panel again once it is hidden, so shownFor_ is not reset.
  if (!panel->activeSelf()) return;
  shownFor_ += engine::Time::deltaTime();
  if (shownFor_ >= kSeconds || engine::Input::GetMouseButtonDown(0)) panel->SetActive(false);
}
