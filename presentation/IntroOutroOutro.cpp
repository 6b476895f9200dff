// The level outro, phase by phase: the win effect, the tops fade, the board sinks, the result panel
// fades in and awards the stars, then the next-level icon pulses.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "board/IconController.h"
#include "common/FadeUntil.h"
#include "common/Utils.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "data/Vibration.h"
#include "platform/Engine.h"
#include "platform/Lookup.h"
#include "platform/SpriteRenderer.h"
#include "presentation/IntroOutro.h"
#include "puzzle/BoardRules.h"
#include "puzzle/ExtendedGameObject.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"

namespace {

using engine::Color;
using TypeOfGame = GlobalGameData::TypeOfGame;

// Plays the end of a won level as one routine, starting only after the intro has finished because
// both use the same colour lists. WinEffect empties those lists, ShowResultPanel creates the panel
// and refills them, and FadeInResult drives them to their colours. Between these the board sinks
// and the texts are settled while the panel's graphics have yet to fade in. AwardStars relies on
// the star order that FadeInResult leaves behind. Subscribers hear of the end before the endless
// pulse of the next-level icon begins.
const Color STAR_BACK_COLOR = Color::Bytes(103, 115, 77, 130);
const Color NEXT_LEVEL_ICON_COLOR = Color::Bytes(255, 240, 155, 115);
const Color NEXT_LEVEL_BUTTON_COLOR = Color::Bytes(150, 150, 150, 185);

// The next-level action: one object shared by every outro, added to the button's listeners.
const engine::Delegate<>& NextLevelAction() {
  // Only the address matters: being static, it gives the action the same identity on every call.
  static const char identity = 0;
  // The controller is looked up at the click and not captured here, because this delegate outlives
  // any one scene.
  static const engine::Delegate<> action = engine::Delegate<>::Action(
      &identity, [] { engine::ComponentOn<IconController>(SceneNames::CanvasController).OnNextLevelClicked(); });
  return action;
}

}  // namespace

// The object lists are read again after many waits, so what the pointers refer to must live until
// the board has sunk.
engine::Routine IntroOutro::Outro(std::vector<ExtendedGameObject>* extendedGoList,
                                  std::vector<engine::GameObject*>* topNumbers,
                                  std::vector<engine::GameObject*>* topFrames,
                                  std::vector<engine::GameObject*>* topNumberShadows, std::int32_t starsEarnedAlready) {
  const std::int16_t level = GlobalGameData::Level;
  const bool freestyle = GlobalGameData::GameType == TypeOfGame::FREESTYLE;
  if (BoardRules::SkipsOpenAfterWin(freestyle, level))
    engine::ComponentOn<engine::Button>(SceneNames::SkipButton).interactable = true;

  // Going on earlier would let WinEffect empty lists that the intro is still fading in.
  co_await introFinished.Every(0.1);  // the outro follows the intro on a 0.1 s check
  co_await WinEffect();
  co_await FadeOutTops(*topNumbers, *topFrames, *topNumberShadows);
  // False on the last level: with 100 levels, level 99 has a next one and level 100 has none.
  const bool hasNextLevel = level < GlobalGameData::ActualLevelCount;
  ShowResultPanel(*topFrames, *topNumbers, hasNextLevel);
  co_await SinkBoard(*extendedGoList);
  const int starsEarned = SetResultTexts(starsEarnedAlready);
  co_await FadeInResult();
  co_await AwardStars(starsEarned);

  std::vector<engine::Graphic*> playingStars;
  PopulateChildList(playingStars, WithDescendants(SceneNames::Star));
  Utils::SetFinalColor(Color::Clear(), playingStars);
  // Has to come before the pulse, which never returns; code placed after PulseNextLevel would not
  // run while a next level exists.
  if (OnOutroFinished.HasSubscribers()) OnOutroFinished.Invoke();
  if (hasNextLevel) co_await PulseNextLevel();
}

engine::Routine IntroOutro::WinEffect() {
  // The intro left its own graphics in these lists. Without this the result fade would colour them
  // along with the panel.
  ClearMasableGraphicLists();
  if (GlobalGameData::IsSoundOn()) {
    commonAudioSource->clip = gameWonClip;
    commonAudioSource->Play();
  }
  gameMusicSource->Stop();
  Vibration::Buzz(Vibration::WIN_MS);
  gameWonParticles->emissionEnabled = true;
  // The effect emits for 0.7 s, and the tops start to fade only after that.
  co_await engine::Seconds{0.7};
  gameWonParticles->emissionEnabled = false;
}

engine::Routine IntroOutro::FadeOutTops(const Objects& topNumbers, const Objects& topFrames,
                                        const Objects& topNumberShadows) {
  engine::GameObject& shadowObject = engine::Named(SceneNames::Shadow);
  CollectSequenceToClear();
  // The top shadows are all off on a won board.
  co_await FadeUntil(FallsTo(0.01f), 1, [&] {
    for (engine::GameObject* frame : topFrames)
      Utils::ColorizeSprite(Color::Clear(), &engine::ComponentOf<engine::SpriteRenderer>(*frame), 2);
    // The first frame alone decides when the fade ends, so the list must not be empty. The
    // numbers, shadows and arrows just step along with it.
    const float r = engine::ComponentOf<engine::SpriteRenderer>(*topFrames.at(0)).color.a;
    for (engine::GameObject* number : topNumbers)
      Utils::ColorizeSprite(Color::Clear(), &engine::ComponentOf<engine::SpriteRenderer>(*number), 2);
    for (engine::GameObject* numberShadow : topNumberShadows)
      Utils::ColorizeSprite(Color::Clear(), &engine::ComponentOf<engine::SpriteRenderer>(*numberShadow), 2);
    StepShadow(shadowObject, Color::Clear(), 2);
    Utils::ColorizeMaskableGraphics(Color::Clear(), toClear, 2);
    return r;
  });
  Utils::SetFinalColor(Color::Clear(), toClear);
}

void IntroOutro::ShowResultPanel(const Objects& topFrames, const Objects& topNumbers, bool hasNextLevel) {
  if (GlobalGameData::IsSoundOn()) columnBuilddown->Play();
  // Creates the panel from the scene's template; this must precede the lookups by name below,
  // which need its objects to exist.
  GameResult(engine::Named(SceneNames::CanvasImages));
  // The fade stopped at the first frame's opacity of about 0.01, so the remaining trace of each
  // top is removed here.
  for (engine::GameObject* frame : topFrames)
    engine::ComponentOf<engine::SpriteRenderer>(*frame).color = Color::Clear();
  for (engine::GameObject* number : topNumbers)
    engine::ComponentOf<engine::SpriteRenderer>(*number).color = Color::Clear();

  // Without a next level its button, text and arrows are switched off and kept out of toGrey, and
  // the two next-level image lists stay empty.
  if (!hasNextLevel) {
    PopulateChildList(toGrey, NamedList({SceneNames::GameResultText, SceneNames::GameResultText2,
                                         SceneNames::PlusOneSkip, SceneNames::StarCountText}));
    for (const char* name : {SceneNames::NextLevelButton, SceneNames::NextLevelText, SceneNames::NextLevelArrows[0],
                             SceneNames::NextLevelArrows[1], SceneNames::NextLevelArrows[2]})
      engine::Named(name).SetActive(false);
  } else {
    engine::ComponentOn<engine::Button>(SceneNames::NextLevelButton).AddListener(NextLevelAction());
    PopulateChildList(
        toGrey, NamedList({SceneNames::GameResultText, SceneNames::NextLevelText, SceneNames::NextLevelArrows[0],
                           SceneNames::NextLevelArrows[1], SceneNames::NextLevelArrows[2], SceneNames::GameResultText2,
                           SceneNames::PlusOneSkip, SceneNames::StarCountText}));
  }
  PopulateChildList(toGreanBack, NamedList({SceneNames::EarnedStarBacks[0], SceneNames::EarnedStarBacks[1],
                                            SceneNames::EarnedStarBacks[2]}));
  PopulateChildList(toStar, NamedList({SceneNames::StarCountIcon}));
  PopulateChildList(toBlackStar, WithDescendants(SceneNames::EarnedStars));
  PopulateChildList(toHighLight, NamedList({SceneNames::GameResultHighlight}));
  if (hasNextLevel) {
    PopulateChildList(toNextLevelImgA, NamedList({SceneNames::NextLevelIcon}));
    PopulateChildList(toNextLevelImgB, NamedList({SceneNames::NextLevelButton}));
  }
}

engine::Routine IntroOutro::SinkBoard(std::vector<ExtendedGameObject>& extendedGoList) {
  // Each step sinks half a height, so the board goes down highest + 21.5 heights. With highest = 5
  // that is 53 steps or 26.5 heights, half a height more than the 26 that a column of height 5
  // rose in the intro.
  for (int sinkSteps = 0; sinkSteps < 2 * highest + 43;) {
    for (ExtendedGameObject& entry : extendedGoList)
      entry.GameObj->transform.Translate({0, 0, 0.5f * Constants::HEIGHT_CHAGNE});
    ++sinkSteps;
    co_await engine::Seconds{0.015};
  }
}

int IntroOutro::SetResultTexts(std::int32_t starsEarnedAlready) {
  // The earned stars start out transparent, so that FadeInResult can bring them in from nothing.
  Utils::SetFinalColor(Color::Clear(), toBlackStar);
  engine::Named(SceneNames::GameColumns).SetActive(false);
  const int starsEarned = engine::ComponentOn<MoveCounterHandler>(SceneNames::MainController).RemainingStars();

  // The thirty-star message: shown when this level completed another 30 stars.
  auto& skipCounter = engine::ComponentOn<SkipCounterHandler>(SceneNames::MainController);
  // Stars this level had already earned are taken off, so a replay adds only the improvement: 59
  // stars, 3 earned now and 1 before give 61.
  const int total = skipCounter.starCount() + starsEarned - starsEarnedAlready;
  const int milestones = total / SkipCounterHandler::STARS_PER_SKIP;
  if (!GlobalGameData::PlayerStatus) throw std::logic_error("the player status is not loaded");
  // A result adds at most 3 stars, so a total that has just passed a multiple of 30 leaves a
  // remainder of 0 to 2: 59 + 2 = 61 leaves 1. The second condition keeps the message from
  // returning for a milestone already counted.
  const bool skipEarned = total % SkipCounterHandler::STARS_PER_SKIP <= 2 &&
                          milestones > skipCounter.totalSkips() - GlobalGameData::PlayerStatus->skips;
  if (skipEarned) {
    engine::ComponentOn<engine::Text>(SceneNames::GameResultText).text = "";
    // Shows the milestone and not the exact total: 61 stars give 60.
    engine::ComponentOn<engine::Text>(SceneNames::StarCountText).text =
        std::to_string(milestones * SkipCounterHandler::STARS_PER_SKIP);
  } else {
    // These parts are also in the fade lists, so a transparent colour would be undone by
    // FadeInResult. Disabling the icon and emptying the texts keeps them unseen.
    engine::ComponentOn<engine::Image>(SceneNames::StarCountIcon).SetEnabled(false);
    engine::ComponentOn<engine::Text>(SceneNames::GameResultText2).text = "";
    engine::ComponentOn<engine::Text>(SceneNames::PlusOneSkip).text = "";
    engine::ComponentOn<engine::Text>(SceneNames::StarCountText).text = "";
  }
  return starsEarned;
}

engine::Routine IntroOutro::FadeInResult() {
  // Runs a fixed 50 steps without measuring any opacity; the exact colours set afterwards close
  // whatever gap is left.
  for (int i = 0; i < 50; ++i) {
    Utils::ColorizeMaskableGraphics(Constants::TO_YELLOW_STAR, toStar, 4);
    Utils::ColorizeMaskableGraphics(STAR_BACK_COLOR, toGreanBack, 4);
    Utils::ColorizeMaskableGraphics(Constants::BLACK_STAR, toBlackStar, 4);
    Utils::ColorizeMaskableGraphics(Constants::GREY, toGrey, 4);
    Utils::ColorizeMaskableGraphics(Constants::HIGHLIGHT_SCORE, toHighLight, 4);
    Utils::ColorizeMaskableGraphics(NEXT_LEVEL_ICON_COLOR, toNextLevelImgA, 4);
    Utils::ColorizeMaskableGraphics(NEXT_LEVEL_BUTTON_COLOR, toNextLevelImgB, 4);
    co_await engine::Seconds{0.001};
  }
  Utils::SetFinalColor(Constants::TO_YELLOW_STAR, toStar);
  Utils::SetFinalColor(STAR_BACK_COLOR, toGreanBack);
  Utils::SetFinalColor(Constants::BLACK_STAR, toBlackStar);
  Utils::SetFinalColor(Constants::GREY, toGrey);
  Utils::SetFinalColor(Constants::HIGHLIGHT_SCORE, toHighLight);
  Utils::SetFinalColor(NEXT_LEVEL_ICON_COLOR, toNextLevelImgA);
  Utils::SetFinalColor(NEXT_LEVEL_BUTTON_COLOR, toNextLevelImgB);
  // The list was filled backwards; turning it round lets AwardStars use index 0 for the first
  // star. This must happen exactly once for each filling.
  std::reverse(toBlackStar.begin(), toBlackStar.end());
}

engine::Routine IntroOutro::AwardStars(int starsEarned) {
  // At most three stars fit: for a fourth, at() on the particle positions throws before Stars is
  // indexed with -1.
  for (int i = 0; i < starsEarned; ++i) {
    const auto index = std::size_t(i);
    if (GlobalGameData::IsSoundOn()) {
      commonAudioSource->volume = 0.65f;
      commonAudioSource->clip = starEarnedClip;
      commonAudioSource->Play();
    }
    StarParticle->Play();
    StarParticle->transform().localPosition = starParticlePositions.at(index);
    StarParticle->transform().localRotation = starParticleRotations.at(index);
    // Emission is enabled only once the system has been moved and turned, so the particles appear
    // at this star.
    StarParticle->emissionEnabled = true;
    // Counts down while the awards count up: the first award clears Stars[2], the third Stars[0].
    engine::ComponentOn<engine::Image>(SceneNames::Stars[2 - i]).color = Color::Clear();
    engine::Graphic* star = toBlackStar.at(index);
    // Started without waiting, so the star pulses while the loop below colours it.
    StartRoutine(StarBreath(star));
    for (int step = 0; step < 15; ++step) {
      Utils::ColorizeMaskableGraphic(Constants::TO_YELLOW_STAR, star, 10);
      co_await engine::Seconds{0.0001};
    }
    star->color = Constants::TO_YELLOW_STAR;
    co_await engine::Seconds{0.15};
    StarParticle->emissionEnabled = false;
    co_await engine::Seconds{0.5};
  }
}

engine::Routine IntroOutro::PulseNextLevel() {
  engine::Graphic* nextIcon = &engine::ComponentOn<engine::Image>(SceneNames::NextLevelIcon);
  co_await engine::Seconds{0.5};
  for (;;) {
    // The pulse is not awaited, so the 2 s run from the start of one pulse to the start of the
    // next.
    StartRoutine(NextButtonBreath(nextIcon));
    co_await engine::Seconds{2};
  }
}
