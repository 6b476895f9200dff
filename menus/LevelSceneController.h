// The level selection: pages of 15 level buttons with numbers, best moves and stars, locked
// levels, page arrows with a slide, the chosen level into the global state, back to the menu.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/Constants.h"
#include "data/LevelRecords.h"
#include "data/SceneNames.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

class LevelSceneController : public engine::Component, public LevelSceneControllerRecords {
 public:
  // Names of a level button's parts.
  static inline const std::string NUMBER = SceneNames::Number, MOVES = SceneNames::Moves, LEVEL = SceneNames::Level,
                                  MOVES_ICON_S = SceneNames::MovesIcon, FRAME = SceneNames::Frame,
                                  STAR1 = SceneNames::Star1, STAR2 = SceneNames::Star2, STAR3 = SceneNames::Star3;
  static inline const std::string* const STAR_NAMES[3] = {&STAR1, &STAR2, &STAR3};  // in earning order
  static constexpr int BUTTONS_PER_PAGE = Constants::LEVELS_PER_PAGE;

  bool isButtonUpdating = false;                 // a page change runs
  bool isEnabledButtonUpdateCompleted = true;    // no playable button's colour routine runs
  bool isDisabledButtonUpdateCompleted = true;   // no locked button's colour routine runs
  // Scene template: builds one level button under `parent` (local placement) and returns it.
  std::function<engine::GameObject&(engine::GameObject& parent)> LevelButton;
  engine::SpritePtr YellowStar, GreyStar;        // scene: stars of playable and locked buttons
  engine::AudioSource* whoosh = nullptr;         // scene: a page change
  engine::AudioSource* LevelMusic = nullptr;     // scene: the screen's music
  std::uint8_t maxPageNumber = 0;                // levels of the catalogue / 15, rounded down
  std::int16_t levelCounter = 0;                 // number of the level last given to a button
  std::uint8_t buttonCounter = 0;                // buttons created so far
  std::int16_t levelNumberAccessible = 0;        // highest playable level number
  std::array<engine::Button*, BUTTONS_PER_PAGE> levelButtons{};  // the page's buttons in creation order
  std::shared_ptr<PlayerDataList> actualPlayerDataList;  // progress of the chosen mode
  std::shared_ptr<Levels> actualLevelList;               // catalogue of the chosen mode

  // The page set-up: background, mode data, arrows, the 15 buttons of page Page.
  void OnEnable() override;
  // Starts the delayed music.
  void Start() override;
  // Back to the main menu when the back key went down this frame.
  void Update() override;

  // Previous-page arrow (and a swipe to the right).
  void OnLeftArrowClicked();
  // Next-page arrow (and a swipe to the left).
  void OnRightArrowClicked();
  // Click action of a playable button: chooses its level and fades to the puzzle.
  void SetAndStartSelectedLevel();

 private:
  void NextArrowCheck();
  void PreviousArrowCheck();
  void BuildButtons();
  engine::GameObject& CopyButton(int row, int column);
  void RefillButtons();
  void SetMoves(engine::GameObject& button, int number);
  void ColourEarnedStars(engine::GameObject& button, int number);
  void SetFinalLockedColours(engine::GameObject& button);
  const PlayerData& EntryOf(int number) const;
  engine::Routine DelayedMusic();
  engine::Routine PageChange(int offset);
  engine::Routine PlayableColours(engine::GameObject* button, int number);
  engine::Routine LockedColours(engine::GameObject* button);
};
