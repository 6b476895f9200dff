// The move counter: three digits, star thresholds, the count-down and the 1000th move's loss shown.
#include "puzzle/MoveCounterHandler.h"

#include <cmath>
#include <string>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "data/SceneNames.h"
#include "platform/Lookup.h"
#include "common/Utils.h"
#include "puzzle/HeightContorller.h"

namespace {

// True when every channel is within one 8-bit step of the target.
bool Converged(engine::Color c, engine::Color target) {
  // A step is about 0.0039, so 0.503 counts as having reached 0.500 and 0.505 does not. Alpha must
  // match too.
  constexpr float kStep = 1.0f / 255.0f;
  return std::fabs(c.r - target.r) <= kStep && std::fabs(c.g - target.g) <= kStep &&
         std::fabs(c.b - target.b) <= kStep && std::fabs(c.a - target.a) <= kStep;
}

}  // namespace

// The thresholds are copied here, so GlobalGameData::loseStar must be filled before construction.
// CheckStars passes them from index 0 to 2, one star each.
MoveCounterHandler::MoveCounterHandler()
    : loseStarAt{LevelRank{GlobalGameData::loseStar.at(0), SceneNames::Star1},
                 LevelRank{GlobalGameData::loseStar.at(1), SceneNames::Star2},
                 LevelRank{GlobalGameData::loseStar.at(2), SceneNames::Star3}} {}

// SetCountDown and ShowUndone use these pointers unchecked, so Start has to run before the first
// move is shown.
void MoveCounterHandler::Start() {
  CountDownText = &engine::ComponentOn<engine::Text>(SceneNames::CountDownText);
  CountDownHL = &engine::ComponentOn<engine::Image>(SceneNames::CountDownHighlight);
  CountDownHL2 = &engine::ComponentOn<engine::Image>(SceneNames::CountDownHighlight2);
  CountDownHL->color = engine::Color::Clear();
  CountDownHL2->color = engine::Color::Clear();
  remainingStars_ = 3;
}

std::int16_t MoveCounterHandler::TotalMoves() const {
  return std::int16_t(engine::ComponentOf<HeightContorller>(gameObject()).State().Moves());
}

// The count-down and stars are brought up to date before the loss check, so they are right for the
// losing move too, while the digits are left alone.
void MoveCounterHandler::ShowMove(const BoardRules::TapResult& tap) {
  const int moves = tap.moveNumber;
  SetCountDown(moves);
  CheckStars(moves);
  if (tap.move.loss == BoardRules::Loss::Moves) {
    // The digits keep showing 999.
    auto& board = engine::ComponentOf<HeightContorller>(gameObject());
    board.ButtonUnsubscribe();
    board.StartLossRoutine(board.DisplayGameLostAndPlayAudio(std::string(BoardRules::LossMessage(tap.move.loss))));
    return;
  }
  const auto digit = [moves](int unit) { return std::uint8_t(moves / unit % 10); };
  // Moves rise by one, so a higher digit changes only when those below it roll over to 0: at 120
  // the tens are rewritten and the hundreds kept, at 200 all three are written.
  if (digit(1) == 0) {
    if (digit(10) == 0) UpdateHundreds(digit(100));
    UpdateTens(digit(10));
  } else if (digit(1) == 2 && !isGamePlayed) {
    // The flag outlasts an undo, so going back to move 1 and tapping again does not count the game
    // twice.
    isGamePlayed = true;
    UpdatePlayerStatus();
  }
  UpdateOnes(digit(1));
}

void MoveCounterHandler::ShowUndone(int moves) {
  // This mirrors CheckStars, which takes the star at exactly its threshold: with 20, going back to
  // 19 returns the star, while at 20 it stays lost. The loop copes with an undo that crosses
  // several thresholds.
  while (starToCheck > 0 && moves < loseStarAt[starToCheck - 1].LoseStarAt) {
    starToCheck -= 1;
    remainingStars_ += 1;
    // The routine is stopped before the colour is set, or its next blink or fade step would paint
    // over the restored star.
    starDies_[starToCheck].Stop();
    engine::ComponentOn<engine::Image>(loseStarAt[starToCheck].StarName).color = Constants::COMMON_COLOR_STAR;
  }
  // Without this case a threshold of 9 or less would show its count-down at move 0.
  if (moves > 0) {
    SetCountDown(moves);
  } else {
    // As at the level's start: no count-down.
    CountDownText->text = "";
    CountDownHL->color = CountDownHL2->color = engine::Color::Clear();
  }
  const auto digit = [moves](int unit) { return std::uint8_t(moves / unit % 10); };
  // An undo can change any digit, as from 100 to 99, so all three are rewritten.
  UpdateHundreds(digit(100));
  UpdateTens(digit(10));
  UpdateOnes(digit(1));
  // The thousandth move's loss reddened the digits; back at 999 they are grey again.
  if (moves == 999)
    for (const char* name : {SceneNames::Ones, SceneNames::Tens, SceneNames::Hundreds})
      engine::ComponentOn<engine::Text>(name).color = Constants::GREY;
}

void MoveCounterHandler::SetCountDown(int moves) {
  std::string text;
  for (int k = 0; k < 3; ++k) {
    // The first threshold 1 to 9 moves ahead wins. With 20, move 12 shows 8 and move 19 shows 1;
    // at move 20 nothing is left of it, and the text is blank unless a later threshold is near.
    const int left = int(GlobalGameData::loseStar.at(std::size_t(k))) - moves;
    if (left > 0 && left <= 9) {
      text = std::to_string(left);
      break;
    }
  }
  const engine::Color plate = text.empty() ? engine::Color::Clear() : CountDownHLColor;
  CountDownText->text = text;
  CountDownHL->color = plate;
  CountDownHL2->color = plate;
  CountDownText->color = (text == "1" || text == "2" || text == "3") ? WarningCountDown : engine::Color::White();
}

void MoveCounterHandler::CheckStars(int moves) {
  // The index is tested first, since starToCheck is 3 once all stars are gone. The match is exact,
  // so this must be called for each move in turn.
  if (starToCheck > 2 || moves != loseStarAt[starToCheck].LoseStarAt) return;
  // The handle is kept so that ShowUndone can stop the animation.
  starDies_[starToCheck] = StartRoutine(StarDies(&engine::ComponentOn<engine::Image>(loseStarAt[starToCheck].StarName)));
  starToCheck += 1;
  remainingStars_ -= 1;
}

void MoveCounterHandler::UpdateOnes(std::uint8_t value) {
  engine::ComponentOn<engine::Text>(SceneNames::Ones).text = std::to_string(int(value));
}

void MoveCounterHandler::UpdateTens(std::uint8_t value) {
  engine::ComponentOn<engine::Text>(SceneNames::Tens).text = std::to_string(int(value));
}

void MoveCounterHandler::UpdateHundreds(std::uint8_t value) {
  engine::ComponentOn<engine::Text>(SceneNames::Hundreds).text = std::to_string(int(value));
}

void MoveCounterHandler::UpdatePlayerStatus() {
  GlobalGameData::PlayerStatus->gamePlayed += 1;
  StartRoutine(SaveStatusAfterThisMove());
}

engine::Routine MoveCounterHandler::SaveStatusAfterThisMove() {
  // The count is already raised in memory; waiting a frame lets the rest of this frame's work on
  // the move finish before the save.
  co_await engine::NextFrame{};
  ProgressStore::SavePlayerStatus();
}

engine::Routine MoveCounterHandler::StarDies(engine::Image* image) {
  image->color = engine::Color::Clear();
  co_await engine::Seconds{0.08};
  // Odd passes show the star and even ones hide it, so the 13th leaves it visible and the fade
  // starts from the full star colour.
  for (int i = 1; i <= 13; ++i) {
    image->color = i % 2 == 1 ? Constants::COMMON_COLOR_STAR : engine::Color::Clear();
    co_await engine::Seconds{0.08};
  }
  // The ramp only approaches its target, so it ends once within one 8-bit step of it.
  while (!Converged(image->color, Constants::DIED_STAR_COLOR)) {
    Utils::ColorizeMaskableGraphic(Constants::DIED_STAR_COLOR, image, 1);
    co_await engine::Seconds{0.01};
  }
  // This closes the remaining gap of up to one step, so the star ends on the exact colour.
  image->color = Constants::DIED_STAR_COLOR;
}
