// The player-visible texts in every language the game speaks, looked up by key.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Language { Chinese, English };

enum class TextId {
  // Main menu
  NormalMode,
  NormalModeGoal,
  FreestyleMode,
  FreestyleModeGoal,
  RateUs,
  SoundLabel,
  MusicLabel,
  VibrationLabel,
  CreditsLabel,
  LanguageLabel,  // both languages' names: the same in each
  CreatedBy,
  MadeBy,
  // Level selection
  ChooseLevel,
  LevelLabel,
  PageOf,  // "{}" twice: the page, the pages
  MoreLevels,
  // Puzzle
  MovesLabel,
  SkipsLeftLabel,
  Skip,
  Advert,
  GameLost,
  GameWon,
  SkipEarned,
  NextLevel,
  MapLabel,
  LostMoves,
  LostGround,
  LostTooHigh,
  // Tutorials
  TutorialLabel,
  Ok,
  Excellent,
  LessonGrid,
  LessonHeights,
  LessonTapLowers,
  LessonOtherRises,
  LessonArrowPicks,
  LessonArrowOrder,
  LessonGoal,
  LessonTapOne,
  LessonNextLevel,
  LessonSumZero,
  LessonAvoidNegative,
  LessonAnyCell,
  LessonEdges,
  LessonWrap,
  LessonTryZero,
  LessonSkipForStars,
  LessonSkipCount,
  LessonSkipPerStars,
  LessonTapSkip,
  LessonNoSkip,
  LessonDone,
  LessonFreestyle,
  LessonMatchMap,
  LessonSameRules,
  LessonTapNegative,
  // Failed saves
  SaveFailed,
  SaveDiskFull,
  SaveReadOnly,
  SaveNoPermission,
  SaveNoFolder,
  SaveUnsafeFolder,
  SaveError,
  // The hint, and notices for controls that cannot work here
  HintLabel,
  HintNoSkips,
  HintNoWin,
  HintNotFound,
  NoRating,
  NoAdverts,
  // Lesson lines before play on the levels that first need them
  LessonNearLimit,
  LessonKeepArrow,
  Count
};

class Texts {
 public:
  Texts() = delete;

  // The text in the current language.
  static const std::string& Get(TextId id);
  static const std::string& Get(TextId id, Language language);
  // The text with each "{}" replaced by the next of `values`.
  static std::string Format(TextId id, std::initializer_list<std::string> values);
  // The texts of several keys, in order (a tutorial's lessons).
  static std::vector<std::string> List(std::initializer_list<TextId> ids);

  static Language Current();
  static void SetLanguage(Language language);
  // Changes each time the language does: shown texts compare it to know they are stale.
  static unsigned Version();

  // "zh" or "en"; and back (nullopt for anything else).
  static const char* Code(Language language);
  static std::optional<Language> FromCode(std::string_view code);
  // The language of a locale name (POSIX "en_GB.UTF-8", or a browser's "en-GB"): Chinese for
  // Chinese, for "C" and "POSIX" and for no name at all, else English.
  static Language ForLocale(std::string_view locale);
};
