// The names of the scene objects that code looks up, one place for the scene builders and every
// lookup: a misspelt name fails the build instead of a run.
#pragma once

namespace SceneNames {

// Gives each scene object name one constant, so that code which builds a scene and code which
// looks an object up share one spelling. A name is used whole, as BriefNotice is with
// engine::Find, or as a stem that takes a number, as LineFit does in the level selection. The
// constants are inline, so the source files that include the header share one definition. The
// arrays at the end offer runs of names by an index from 0. A name written as a literal elsewhere
// does not follow a change made here.
inline constexpr const char* Background = "Background";
inline constexpr const char* CameraButton = "CameraButton";
inline constexpr const char* CanvasController = "CanvasController";
inline constexpr const char* CanvasImages = "CanvasImages";
inline constexpr const char* Column = "Column";  // the stem of the column bodies
inline constexpr const char* ColumnSides = "ColumnSides";
inline constexpr const char* Columns = "Columns";
inline constexpr const char* CountDownHighlight = "CountDownHighlight";
inline constexpr const char* CountDownHighlight2 = "CountDownHighlight2";
inline constexpr const char* CountDownText = "CountDownText";
inline constexpr const char* CounterTexts = "CounterTexts";
inline constexpr const char* CreatedByText = "CreatedByText";
inline constexpr const char* CreditsHighlight = "CreditsHighlight";
inline constexpr const char* EarnedStars = "EarnedStars";
inline constexpr const char* FingerImg = "FingerImg";
inline constexpr const char* Frame = "Frame";
inline constexpr const char* FreestyleFrame = "FreestyleFrame";
inline constexpr const char* GameColumns = "GameColumns";
inline constexpr const char* GameLost = "GameLost";
inline constexpr const char* GameLostDetail = "GameLostDetail";
inline constexpr const char* GameLostHighlight = "GameLostHighlight";
inline constexpr const char* GameLostText = "GameLostText";
inline constexpr const char* GameMode2 = "GameMode2";
inline constexpr const char* GameResult = "GameResult";
inline constexpr const char* GameResultHighlight = "GameResultHighlight";
inline constexpr const char* GameResultText = "GameResultText";
inline constexpr const char* GameResultText2 = "GameResultText2";
inline constexpr const char* HighlightText = "HighlightText";
inline constexpr const char* Hundreds = "Hundreds";
// The level selection finds its page arrows by searching below this object, which also works while
// an arrow is inactive. NextButton and PreviousButton therefore have to stay beneath it, or the
// search throws.
inline constexpr const char* Icons = "Icons";
inline constexpr const char* Instruction = "Instruction";
inline constexpr const char* IntroOutro = "IntroOutro";
inline constexpr const char* InstructionHL = "InstructionHL";
inline constexpr const char* Level = "Level";
inline constexpr const char* LevelSceneController = "LevelSceneController";
inline constexpr const char* LevelText = "LevelText";
// A stem: the level selection adds the row number counted from 1, so row 0 puts its buttons in
// "LineFit1" and row 1 in "LineFit2".
inline constexpr const char* LineFit = "LineFit";
inline constexpr const char* Lock = "Lock";
inline constexpr const char* MainController = "MainController";
inline constexpr const char* Map = "Map";
inline constexpr const char* MapFrame = "MapFrame";
inline constexpr const char* MapHighlight = "MapHighlight";
inline constexpr const char* MapText = "MapText";
inline constexpr const char* MapTexts = "MapTexts";
inline constexpr const char* MenuButton = "MenuButton";
inline constexpr const char* MenuSceneController = "MenuSceneController";
// Shown and hidden by colour alone: the level selection tints it on the last page and makes it
// clear on the others, without deactivating the object.
inline constexpr const char* MoreLevelsBack = "MoreLevelsBack";
// Filled on the last page of the level selection and set to an empty string on the other pages,
// together with the colour of MoreLevelsBack.
inline constexpr const char* MoreLevelsText = "MoreLevelsText";
inline constexpr const char* Moves = "Moves";
inline constexpr const char* MovesIcon = "MovesIcon";
inline constexpr const char* MusicByText = "MusicByText";
// Inactive while the last page is on show; a change to the page before activates it again.
inline constexpr const char* NextButton = "NextButton";
inline constexpr const char* NextLevelButton = "NextLevelButton";
inline constexpr const char* NextLevelIcon = "NextLevelIcon";
inline constexpr const char* NextLevelText = "NextLevelText";
inline constexpr const char* Number = "Number";
inline constexpr const char* OkButton = "OkButton";
inline constexpr const char* OkButtonText = "OkButtonText";
inline constexpr const char* Ones = "Ones";
inline constexpr const char* PlusOneSkip = "PlusOneSkip";
// The counterpart of NextButton: inactive on page 1, activated again by a change to the next page.
inline constexpr const char* PreviousButton = "PreviousButton";
inline constexpr const char* RestartButton = "RestartButton";
inline constexpr const char* UndoButton = "UndoButton";
inline constexpr const char* HintButton = "HintButton";
inline constexpr const char* HintText = "HintText";
inline constexpr const char* HintController = "HintController";
inline constexpr const char* HintFinger = "HintFinger";
inline constexpr const char* HintFingerForCanvas = "HintFingerForCanvas";
// A scene may do without this object: saying a notice there does nothing, and asking for the shown
// message gives an empty string.
inline constexpr const char* BriefNotice = "BriefNotice";
inline constexpr const char* RateUsText = "RateUsText";
// The object has to carry the SceneChanger component, through which the level selection fades to
// the main menu or to the puzzle.
inline constexpr const char* SceneChanger = "SceneChanger";
inline constexpr const char* Shadow = "Shadow";
inline constexpr const char* Side = "Side";  // the fragment of the column side sprites
inline constexpr const char* SkipButton = "SkipButton";
inline constexpr const char* SkipOnes = "SkipOnes";
inline constexpr const char* SkipTens = "SkipTens";
inline constexpr const char* SkipText = "SkipText";
inline constexpr const char* Star = "Star";
inline constexpr const char* Star1 = "Star1";
inline constexpr const char* Star2 = "Star2";
inline constexpr const char* Star3 = "Star3";
inline constexpr const char* StarCountIcon = "StarCountIcon";
inline constexpr const char* StarCountText = "StarCountText";
inline constexpr const char* StarLimitStar = "StarLimitStar";
inline constexpr const char* StarLimitText = "StarLimitText";
inline constexpr const char* Tens = "Tens";
// The level selection expects a SpriteRenderer on this object and gives it the chosen background,
// tiled.
inline constexpr const char* Texture = "Texture";
inline constexpr const char* Tops = "Tops";
inline constexpr const char* TutorialArrow = "TutorialArrow";
inline constexpr const char* TutorialCanvas = "TutorialCanvas";
inline constexpr const char* TutorialController = "TutorialController";
inline constexpr const char* TutorialFinger = "TutorialFinger";
inline constexpr const char* TutorialFingerForCanvas = "TutorialFingerForCanvas";
inline constexpr const char* TutorialLevelText = "TutorialLevelText";

// Names made of a stem and a number or letter, in the order of that number or letter.
inline constexpr const char* SequenceArrows[] = {"SequenceArrowA", "SequenceArrowB", "SequenceArrowC",
                                                 "SequenceArrowD"};
// The index is the letter's place, so 0 is A and 3 is D. It means the same in all four Sequence
// arrays: index 2 picks the arrow, frame, back and move of C.
inline constexpr const char* SequenceFrames[] = {"SequenceFrameA", "SequenceFrameB", "SequenceFrameC",
                                                 "SequenceFrameD"};
inline constexpr const char* SequenceBacks[] = {"SequenceBackA", "SequenceBackB", "SequenceBackC", "SequenceBackD"};
inline constexpr const char* SequenceMoves[] = {"SequenceMoveA", "SequenceMoveB", "SequenceMoveC", "SequenceMoveD"};
// Built from the constants above, so a changed star name reaches both uses. Index k holds star k +
// 1: Stars[0] is "Star1". The order matters to code that counts through the stars.
inline constexpr const char* Stars[] = {Star1, Star2, Star3};
// Numbered from 1 but indexed from 0, as Stars is, so one index picks a star and the back with the
// same number.
inline constexpr const char* EarnedStarBacks[] = {"EarnedStarBack1", "EarnedStarBack2", "EarnedStarBack3"};
// Index 0 is "NextLevelArrow1" and index 2 is "NextLevelArrow3"; a loop over the array needs no
// number added to a stem.
inline constexpr const char* NextLevelArrows[] = {"NextLevelArrow1", "NextLevelArrow2", "NextLevelArrow3"};

}  // namespace SceneNames
