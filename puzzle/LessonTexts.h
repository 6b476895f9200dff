// The lesson lines shown before play on the levels LevelLesson picks: the shown text and its
// English version.
#pragma once

namespace LessonTexts {

struct Line {
  const char* shown;
  const char* english;
};

inline constexpr Line NEAR_LIMIT{"方块高度到达20或-20就会失败，第一步要小心",
                                 "A column that reaches 20 or -20 loses: mind the first tap"};
inline constexpr Line KEEP_ARROW{"看似无用的箭头，有时也不该跳过",
                                 "An arrow that looks useless is sometimes worth keeping"};

}  // namespace LessonTexts
