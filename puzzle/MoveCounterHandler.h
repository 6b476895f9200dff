// Shows the moves the rules counted as three digits, takes away stars at the level's
// thresholds, counts down to the next lost star and shows the loss of the 1000th move.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/UI.h"
#include "puzzle/LevelRank.h"
#include "puzzle/PuzzleState.h"

class MoveCounterHandler : public engine::Component {
 public:
  // Takes the level's three thresholds from the global game state.
  MoveCounterHandler();

  std::array<LevelRank, 3> loseStarAt;
  std::uint8_t starToCheck = 0;  // next threshold to watch; 3 when all stars are lost
  bool isGamePlayed = false;  // the gamePlayed tally was counted in this level
  engine::Text* CountDownText = nullptr;
  engine::Image* CountDownHL = nullptr;
  engine::Image* CountDownHL2 = nullptr;
  engine::Color CountDownHLColor = engine::Color::Bytes(0, 0, 0, 115);
  engine::Color WarningCountDown = engine::Color::Bytes(255, 85, 0, 255);

  // Moves made in this level, as the puzzle state counts them.
  std::int16_t TotalMoves() const;
  // Stars still held.
  std::int8_t RemainingStars() const { return remainingStars_; }

  // Finds the count-down objects, hides the highlight plates, starts with three stars.
  void Start() override;
  // Draws the tap the rules counted: the count-down, a lost star, the digits (they keep 999
  // once the moves have run out, and the loss shows), the played tally on the second move.
  void ShowMove(const BoardRules::TapResult& tap);
  // Draws the count after an undo back to `moves`: digits, count-down, and the stars that
  // the moves taken back had cost, shown again.
  void ShowUndone(int moves);
  // Shows the moves left before move `moves`'s next threshold within 9 moves, or nothing.
  void SetCountDown(int moves);
  // Loses the watched star when move `moves` reaches its threshold.
  void CheckStars(int moves);
  // Set the digit texts "Ones", "Tens" and "Hundreds".
  void UpdateOnes(std::uint8_t value);
  void UpdateTens(std::uint8_t value);
  void UpdateHundreds(std::uint8_t value);
  // Counts the level as played in the player status and saves it.
  void UpdatePlayerStatus();
  // Blinks a lost star and darkens it.
  engine::Routine StarDies(engine::Image* image);
  // Saves the status one frame later: a win on this move saves its progress first.
  engine::Routine SaveStatusAfterThisMove();

 private:
  std::int8_t remainingStars_ = 3;
  std::array<engine::RoutineHandle, 3> starDies_;  // each star's blink and darkening
};
