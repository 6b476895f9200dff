// The level intro, phase by phase: the board rises with its numbers counting up, the interface is
// prepared and opened for play, then the arrow sequence and the board fade in.
#include <stdexcept>
#include <string>

#include "ads/KorvoAds.h"
#include "board/IconController.h"
#include "common/FadeUntil.h"
#include "common/Utils.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "data/SceneNames.h"
#include "menus/MapController.h"
#include "platform/Engine.h"
#include "platform/Lookup.h"
#include "platform/SpriteRenderer.h"
#include "presentation/IntroOutro.h"
#include "puzzle/BoardRules.h"
#include "puzzle/ExtendedGameObject.h"
#include "puzzle/HeightContorller.h"
#include "tutorial/TutorialLevelContorller.h"

namespace {

using engine::Color;
using TypeOfGame = GlobalGameData::TypeOfGame;

// Plays the opening of a level as one routine whose phases run strictly in turn. The columns climb
// in 40 steps while their numbers count, then the colour lists are filled, the input handlers are
// hooked up and two fades bring the interface in. Input opens before the fades, so a level can be
// lost while they run; the later phases therefore ask LossShown and leave the arrow row and skip
// button alone once it is true. The last phase sets exact colours and raises introFinished, on
// which the outro waits.
constexpr int RISE_STEPS = 40;

bool Freestyle() { return GlobalGameData::GameType == TypeOfGame::FREESTYLE; }

BoardRules::Tutorial LevelTutorial() { return BoardRules::TutorialOf(Freestyle(), GlobalGameData::Level); }

bool LevelSkipsOpen() { return BoardRules::SkipsOpen(Freestyle(), GlobalGameData::Level); }

// Once a loss is on show the arrow row and the skip button fade out: fading them in is pointless,
// and the two ramps would hold each other at a middle opacity for ever.
bool LossShown() { return engine::ComponentOn<HeightContorller>(SceneNames::MainController).LossShown(); }

}  // namespace

// The object lists come in as pointers and are read again after waits, so they must outlive the
// routine; the height maps are copied into it.
engine::Routine IntroOutro::Intro(std::vector<ExtendedGameObject>* extendedGoList,
                                  std::vector<engine::GameObject*>* topNumbers,
                                  std::vector<engine::GameObject*>* topFrames,
                                  std::vector<engine::GameObject*>* topShadows,
                                  std::vector<engine::GameObject*>* topNumberShadows,
                                  const std::vector<engine::SpritePtr>* numberSprites,
                                  CellMap<std::int32_t> columnHeights, CellMap<std::int32_t> targetHeights) {
  // PopulateChildList only appends, so the shared lists have to be emptied before PrepareInterface
  // fills them.
  ClearMasableGraphicLists();
  HideSettledShadows(*topShadows, columnHeights, targetHeights);
  co_await RaiseBoard(*extendedGoList, *topNumbers, *numberSprites);
  // The skip colour is chosen once and handed to both the fade and the final step, so that the two
  // agree.
  const Color skipColor = PrepareInterface();
  const bool mapOpenForUse = OpenForPlay();
  co_await FadeInSequence();
  co_await FadeInBoard(*topFrames, *topShadows, *topNumberShadows, skipColor);
  FinishIntro(skipColor, mapOpenForUse);
}

void IntroOutro::HideSettledShadows(const Objects& topShadows, const CellMap<std::int32_t>& columnHeights,
                                    const CellMap<std::int32_t>& targetHeights) {
  // The shadow's tag is the cell's key in both height maps. A column that already stands at its
  // target gets no shadow.
  for (engine::GameObject* shadow : topShadows) {
    const std::string& t = shadow->tag;
    if (columnHeights.at(t) == targetHeights.at(t))
      engine::ComponentOf<engine::SpriteRenderer>(*shadow).SetEnabled(false);
    // Starting from 0 this can only grow: targets of -3 and -1 leave it at 0, while -3 and 5 make
    // it 5. SinkBoard later derives its number of steps from it.
    if (targetHeights.at(t) > highest) highest = targetHeights.at(t);
  }
}

engine::Routine IntroOutro::RaiseBoard(std::vector<ExtendedGameObject>& extendedGoList, const Objects& topNumbers,
                                       const std::vector<engine::SpritePtr>& numberSprites) {
  const std::int16_t level = GlobalGameData::Level;
  // Pads to two digits: level 7 shows as 07, level 12 as 12.
  engine::ComponentOn<engine::Text>(SceneNames::LevelText).text =
      level > 9 ? std::to_string(level) : "0" + std::to_string(level);
  co_await engine::Seconds{0.08};

  if (GlobalGameData::IsSoundOn()) {
    commonAudioSource->clip = columnBuildup;
    commonAudioSource->Play();
  }
  co_await engine::Seconds{0.4};

  cameraIntro->Play();

  // A cell of starting height H moves up min(H + 21, 40) steps and counts -20 .. H.
  for (int k = 0; k < RISE_STEPS; ++k) {
    const int h = BoardRules::LOW_LIMIT + k;
    for (ExtendedGameObject& entry : extendedGoList) {
      // With H = 3 a cell moves for h = -20 to 3, which is 24 steps, and then keeps its place and
      // last number. The loop ends at h = 19, so a height of 19 or more uses all 40 steps.
      if (entry.Height < h) continue;
      entry.GameObj->transform.Translate({0, 0, -Constants::HEIGHT_CHAGNE});
      // Only the top numbers change their sprite. NumberIndex turns the height, which may be
      // negative, into a list index, and at() throws if the sprite list is too short for it.
      if (entry.GameObj->name.find(Constants::TOP_NUMBER_S) != std::string::npos)
        engine::ComponentOf<engine::SpriteRenderer>(*entry.GameObj).sprite =
            numberSprites.at(BoardRules::NumberIndex(h));
    }
    co_await engine::Seconds{0.05};
    // The alpha runs from 21 at k = 0 to 21 + 6 * 39 = 255 at the last step, so the numbers end
    // fully opaque. Changing RISE_STEPS means changing this slope too.
    const Color numberColor = Color::Bytes(255, 255, 255, 21 + 6 * k);
    for (engine::GameObject* number : topNumbers)
      engine::ComponentOf<engine::SpriteRenderer>(*number).color = numberColor;
  }
}

Color IntroOutro::PrepareInterface() {
  if (GlobalGameData::IsMusicOn()) gameMusicSource->Play();

  Color skipColor = Color::White();
  // While skips are closed the counter shows dashes and the button fades only to alpha 100 of 255.
  if (!LevelSkipsOpen()) {
    engine::ComponentOn<engine::Text>(SceneNames::SkipOnes).text = "-";
    engine::ComponentOn<engine::Text>(SceneNames::SkipTens).text = "-";
    skipColor = Color::Bytes(255, 255, 255, 100);
  }

  PopulateChildList(toSkipButtonOptional, NamedList({SceneNames::SkipButton, SceneNames::SkipText}));
  // The list fills backwards, so the fourth arrow lands at index 0 of toWhiteSequence;
  // FadeInSequence measures its progress on that graphic.
  PopulateChildList(toWhiteSequence, NamedList({SceneNames::SequenceFrames[0], SceneNames::SequenceFrames[1],
                                                SceneNames::SequenceFrames[2], SceneNames::SequenceFrames[3],
                                                SceneNames::SequenceArrows[0], SceneNames::SequenceArrows[1],
                                                SceneNames::SequenceArrows[2], SceneNames::SequenceArrows[3]}));
  PopulateChildList(toSequenceBack, NamedList({SceneNames::SequenceBacks[0], SceneNames::SequenceBacks[1],
                                               SceneNames::SequenceBacks[2], SceneNames::SequenceBacks[3]}));
  PopulateChildList(toHighLightAlter, WithDescendants(SceneNames::HighlightText));
  PopulateChildList(toHighLight, NamedList({SceneNames::MapHighlight}));
  PopulateChildList(toWhiteIcon, WithDescendants(SceneNames::Icons));
  PopulateChildList(toWhite, NamedList({SceneNames::MapFrame}));
  PopulateChildList(toGrey, WithDescendants(SceneNames::MapTexts));
  PopulateChildList(toGrey, WithDescendants(SceneNames::CounterTexts));
  PopulateChildList(toStar, WithDescendants(SceneNames::Star));

  // An interstitial after more than GameLimitToAds levels played; nothing is awaited.
  if (!GlobalGameData::PlayerStatus) throw std::logic_error("the player status is not loaded");
  auto& status = *GlobalGameData::PlayerStatus;
  if (status.gamePlayed > GlobalGameData::GameLimitToAds) {
    KorvoAds::getInstance()->interstitialAds();
    // The count restarts and is saved as soon as the advert is requested, without looking at how
    // the request turns out.
    status.gamePlayed = 0;
    ProgressStore::SavePlayerStatus();
  }
  return skipColor;
}

bool IntroOutro::OpenForPlay() {
  bool mapOpenForUse = false;
  if (const BoardRules::Tutorial script = LevelTutorial(); script != BoardRules::Tutorial::None) {
    // The level's script opens the tops one at a time.
    auto& tutorial = engine::ComponentOn<TutorialLevelContorller>(SceneNames::TutorialController);
    switch (script) {
      case BoardRules::Tutorial::FreestyleOne:
        tutorial.PlayFreestyleLevelOne();
        break;
      case BoardRules::Tutorial::NormalOne:
        tutorial.PlayNormalLevelOne();
        break;
      case BoardRules::Tutorial::NormalFour:
        tutorial.PlayNormalLevelFour();
        break;
      // None was ruled out above, so this takes whatever script has no case of its own. A new
      // Tutorial value would also play level seven until it gets a case.
      default:
        tutorial.PlayNormalLevelSeven();
        break;
    }
    tutorial.SetStepsButtonListener();
  } else {
    // Only a level without a script opens its tops here, and only then does FinishIntro make the
    // map button usable.
    mapOpenForUse = true;
    engine::ComponentOn<HeightContorller>(SceneNames::MainController).ButtonSubscribe();
  }
  engine::ComponentOn<IconController>(SceneNames::CanvasController).SubscribeToIconClicks();
  return mapOpenForUse;
}

engine::Routine IntroOutro::FadeInSequence() {
  // LossShown is passed in as the condition to give up on, since the row would otherwise never
  // reach 0.9 against the fade-out.
  co_await FadeUntil(
      RisesTo(0.9f), 0.01f,
      [this] {
        Utils::ColorizeMaskableGraphics(Color::White(), toWhiteSequence, 5);
        Utils::ColorizeMaskableGraphics(Constants::SEQUENCE_BACK, toSequenceBack, 5);
        return toWhiteSequence.at(0)->color.a;
      },
      0, LossShown);
  // After a loss the exact colours below would make the row fully visible again while it is being
  // cleared.
  if (LossShown()) co_return;
  Utils::SetFinalColor(Color::White(), toWhiteSequence);
  Utils::SetFinalColor(Constants::SEQUENCE_BACK, toSequenceBack);
}

engine::Routine IntroOutro::FadeInBoard(const Objects& topFrames, const Objects& topShadows,
                                        const Objects& topNumberShadows, Color skipColor) {
  engine::GameObject& shadowObject = engine::Named(SceneNames::Shadow);
  const Color shadowColor = GlobalGameData::GameType == TypeOfGame::FREESTYLE
                                ? Constants::COMMON_COLOR_HIGHLIGHT_FREESTYLE
                                : Constants::COMMON_COLOR_HIGHLIGHT;
  co_await FadeUntil(RisesTo(0.9f), 0.01f, [&] {
    for (engine::GameObject* frame : topFrames)
      Utils::ColorizeSprite(Color::White(), &engine::ComponentOf<engine::SpriteRenderer>(*frame), 1);
    // The first frame's alpha, read after its own step, decides when the whole fade ends, so at
    // least one frame must exist; at(0) throws otherwise.
    const float r = engine::ComponentOf<engine::SpriteRenderer>(*topFrames.at(0)).color.a;
    StepShadow(shadowObject, Color::Bytes(0, 0, 0, 255), 2);
    for (engine::GameObject* shadow : topShadows)
      Utils::ColorizeSprite(shadowColor, &engine::ComponentOf<engine::SpriteRenderer>(*shadow), 2);
    for (engine::GameObject* numberShadow : topNumberShadows)
      Utils::ColorizeSprite(Color::Bytes(0, 0, 0, 75), &engine::ComponentOf<engine::SpriteRenderer>(*numberShadow), 2);
    // Asked again on each step, because the loss can come in the middle of this fade.
    if (!LossShown()) Utils::ColorizeMaskableGraphics(skipColor, toSkipButtonOptional, 2);
    Utils::ColorizeMaskableGraphics(Constants::FRAME_DEFAULT_COLOR, toWhiteIcon, 2);
    Utils::ColorizeMaskableGraphics(Constants::COMMON_COLOR_STAR, toStar, 2);
    Utils::ColorizeMaskableGraphics(Color::White(), toWhite, 2);
    Utils::ColorizeMaskableGraphics(Constants::GREY, toGrey, 2);
    Utils::ColorizeMaskableGraphics(Constants::HIGHLIGHT_MAP, toHighLight, 2);
    Utils::ColorizeMaskableGraphics(Constants::HIGHLIGHT_SCORE, toHighLightAlter, 2);
    return r;
  });
}

void IntroOutro::FinishIntro(Color skipColor, bool mapOpenForUse) {
  // On a loss the skip button belongs to the fade-out, so neither its colour nor its state is
  // touched.
  if (!LossShown()) {
    if (LevelSkipsOpen()) engine::ComponentOn<engine::Button>(SceneNames::SkipButton).interactable = true;
    Utils::SetFinalColor(skipColor, toSkipButtonOptional);
  }
  Utils::SetFinalColor(Color::White(), toWhite);
  Utils::SetFinalColor(Constants::GREY, toGrey);
  Utils::SetFinalColor(Constants::COMMON_COLOR_STAR, toStar);
  Utils::SetFinalColor(Constants::HIGHLIGHT_MAP, toHighLight);
  Utils::SetFinalColor(Constants::HIGHLIGHT_SCORE, toHighLightAlter);
  // A scripted normal level leaves the map frame as it is. Freestyle comes through here even with
  // a script, and then mapOpenForUse is false and the button stays off.
  if (Freestyle() || LevelTutorial() == BoardRules::Tutorial::None) {
    engine::GameObject& mapFrame = engine::Named(SceneNames::MapFrame);
    engine::ComponentOf<MapController>(mapFrame).CompleteNonPreferredGameMode();
    engine::ComponentOf<engine::Button>(mapFrame).interactable = mapOpenForUse;
  }
  // Set before the signal is raised, so that whatever the signal wakes already reads true.
  isIntroFinished = true;
  introFinished.Raise();
}
