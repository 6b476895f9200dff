// The lesson rules, on the rules core.
#include "puzzle/LevelLesson.h"

#include <cstdlib>

namespace LevelLesson {

// LessonFor walks the catalogue in list order and remembers which traits an earlier level already
// had, so a lesson falls on the first level with its trait. The other functions judge one start
// board or level number and keep no state.
bool NearLimit(const BoardRules::Board& start) {
  for (std::int32_t h : start)
    if (h <= BoardRules::LOW_LIMIT + 1 || h >= BoardRules::HIGH_LIMIT - 1) return true;
  return false;
}

bool ArrowLooksUseless(const BoardRules::Board& start, const BoardRules::Board& targets, std::int32_t angle) {
  for (int cell = 0; cell < int(BoardRules::CELLS); ++cell) {
    const int up = BoardRules::RaisedCell(cell, angle);
    // A tap lowers the distance only when it lowers a column above its target and raises one below.
    if (start[cell] > targets[cell] && start[up] < targets[up]) return false;
  }
  // Here no tap helps: with 3 over a target of 1, raising a column already on target gains 1 and
  // loses 1, so the distance stays.
  return true;
}

bool HasTutorial(bool freestyle, int levelNumber) {
  return BoardRules::TutorialOf(freestyle, levelNumber) != BoardRules::Tutorial::None;
}

Lesson LessonFor(const std::vector<LevelSceneControllerRecords::Level>& levels, bool freestyle, int levelNumber) {
  bool limitSeen = false, arrowSeen = false;
  for (const auto& level : levels) {
    // FromColumns gets a full board and front() a non-empty sequence; a skipped level has no
    // lesson, even when it is the one asked for.
    if (level.columns.size() != BoardRules::CELLS || level.sequence.empty()) continue;
    const BoardRules::Board start = BoardRules::FromColumns(level.columns);
    const bool limit = !limitSeen && NearLimit(start);
    const bool arrow = !arrowSeen && !HasTutorial(freestyle, level.levelNumber) &&
                       BoardRules::AngleIndex(level.sequence.front()) >= 0 &&
                       ArrowLooksUseless(start, BoardRules::Targets(level.mapNumbers), level.sequence.front());
    // The flags are set after this return, so a level's own traits do not count against it. A
    // level with both shows NearLimit, yet its arrow still counts as seen for later levels.
    if (level.levelNumber == levelNumber) return limit ? Lesson::NearLimit : arrow ? Lesson::KeepArrow : Lesson::None;
    limitSeen = limitSeen || limit;
    arrowSeen = arrowSeen || arrow;
  }
  return Lesson::None;
}

}  // namespace LevelLesson
