// Which levels show a short lesson line before play, derived from the catalogue itself: the
// first level starting with a column one step from a limit, and the first level (tutorials
// aside) whose first arrow looks useless but must be used.
#pragma once

#include <vector>

#include "data/LevelRecords.h"
#include "puzzle/BoardRules.h"

namespace LevelLesson {

enum class Lesson { None, NearLimit, KeepArrow };

// Whether a start height sits one step from a limit, where the first wrong tap loses.
bool NearLimit(const BoardRules::Board& start);
// Whether no tap under `angle` brings the board closer to its targets (Σ|height − target|), so
// that a player who skips useless arrows would skip it.
bool ArrowLooksUseless(const BoardRules::Board& start, const BoardRules::Board& targets, std::int32_t angle);
// Whether the level runs a tutorial script (its script teaches what it needs).
bool HasTutorial(bool freestyle, int levelNumber);

// The lesson level `levelNumber` of `levels` shows: the first level with a near-limit start
// teaches the limit; the first non-tutorial level whose first arrow looks useless teaches to
// keep it (the level tool makes that level one where a skip there costs the third star).
Lesson LessonFor(const std::vector<LevelSceneControllerRecords::Level>& levels, bool freestyle, int levelNumber);

}  // namespace LevelLesson
