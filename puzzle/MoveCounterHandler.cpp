// The move counter: three digits, star thresholds, the count-down and the 1000th-move loss.
#include "puzzle/MoveCounterHandler.h"

#include <cmath>
#include <string>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "platform/Lookup.h"
#include "common/Utils.h"
#include "puzzle/HeightContorller.h"

namespace {

// True when every channel is within one 8-bit step of the target.
bool Converged(engine::Color c, engine::Color target) {
  constexpr float kStep = 1.0f / 255.0f;
  return std::fabs(c.r - target.r) <= kStep && std::fabs(c.g - target.g) <= kStep &&
         std::fabs(c.b - target.b) <= kStep && std::fabs(c.a - target.a) <= kStep;
}

}  // namespace

MoveCounterHandler::MoveCounterHandler()
    : loseStarAt{LevelRank{GlobalGameData::loseStar.at(0), "Star1"}, LevelRank{GlobalGameData::loseStar.at(1), "Star2"},
                 LevelRank{GlobalGameData::loseStar.at(2), "Star3"}} {}

void MoveCounterHandler::Start() {
  CountDownText = &engine::ComponentOn<engine::Text>("CountDownText");
  CountDownHL = &engine::ComponentOn<engine::Image>("CountDownHighlight");
  CountDownHL2 = &engine::ComponentOn<engine::Image>("CountDownHighlight2");
  CountDownHL->color = engine::Color::Clear();
  CountDownHL2->color = engine::Color::Clear();
  remainingStars_ = 3;
}

bool MoveCounterHandler::IncrementNumberOfMoves() {
  totalMoves_ += 1;
  SetCountDown();
  CheckStars();
  moveCountOnes += 1;
  if (moveCountOnes == 10) {
    moveCountOnes = 0;
    moveCountTens += 1;
    if (moveCountTens == 10) {
      moveCountTens = 0;
      moveCountHundreds += 1;
      if (moveCountHundreds == 10) {
        // Moves exhausted: the level is lost and the digits keep showing 999.
        auto& board = engine::ComponentOn<HeightContorller>("MainController");
        board.ButtonUnsubscribe();
        board.StartRoutine(board.DisplayGameLostAndPlayAudio("步数用尽"));
        return true;
      }
      UpdateHundreds(moveCountHundreds);
    }
    UpdateTens(moveCountTens);
  } else if (moveCountOnes == 2 && !isGamePlayed) {
    isGamePlayed = true;
    UpdatePlayerStatus();
  }
  UpdateOnes(moveCountOnes);
  return false;
}

void MoveCounterHandler::SetCountDown() {
  const int t = totalMoves_;
  std::string text;
  for (int k = 0; k < 3; ++k) {
    const int left = int(GlobalGameData::loseStar.at(std::size_t(k))) - t;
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

void MoveCounterHandler::CheckStars() {
  if (starToCheck > 2 || totalMoves_ != loseStarAt[starToCheck].LoseStarAt) return;
  StartRoutine(StarDies(&engine::ComponentOn<engine::Image>(loseStarAt[starToCheck].StarName)));
  starToCheck += 1;
  remainingStars_ -= 1;
}

void MoveCounterHandler::UpdateOnes(std::uint8_t value) {
  engine::ComponentOn<engine::Text>("Ones").text = std::to_string(int(value));
}

void MoveCounterHandler::UpdateTens(std::uint8_t value) {
  engine::ComponentOn<engine::Text>("Tens").text = std::to_string(int(value));
}

void MoveCounterHandler::UpdateHundreds(std::uint8_t value) {
  engine::ComponentOn<engine::Text>("Hundreds").text = std::to_string(int(value));
}

void MoveCounterHandler::UpdatePlayerStatus() {
  GlobalGameData::PlayerStatus->gamePlayed += 1;
  StartRoutine(SaveStatusAfterThisMove());
}

engine::Routine MoveCounterHandler::SaveStatusAfterThisMove() {
  co_await engine::NextFrame{};
  ProgressStore::SavePlayerStatus();
}

engine::Routine MoveCounterHandler::StarDies(engine::Image* image) {
  image->color = engine::Color::Clear();
  co_await engine::Seconds{0.08};
  for (int i = 1; i <= 13; ++i) {
    image->color = i % 2 == 1 ? Constants::COMMON_COLOR_STAR : engine::Color::Clear();
    co_await engine::Seconds{0.08};
  }
  // The ramp only approaches its target, so it ends once within one 8-bit step of it.
  while (!Converged(image->color, Constants::DIED_STAR_COLOR)) {
    Utils::ColorizeMaskableGraphic(Constants::DIED_STAR_COLOR, image, 1);
    co_await engine::Seconds{0.01};
  }
  image->color = Constants::DIED_STAR_COLOR;
}
