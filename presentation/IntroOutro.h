// The animated opening and end of a level: the board rises and the interface fades in; on a win
// the board sinks and the result panel awards the stars.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ParticleSystem.h"
#include "platform/Routine.h"
#include "platform/Signal.h"
#include "platform/Sprite.h"
#include "platform/Timeline.h"
#include "platform/UI.h"
#include "common/CellMap.h"

struct ExtendedGameObject;

class IntroOutro : public engine::Component {
 public:
  using OnOutroFinishedAction = engine::Event<>;
  OnOutroFinishedAction OnOutroFinished;  // raised once the outro has awarded the stars
  engine::Timeline* cameraIntro = nullptr;              // scene
  engine::ParticleSystem* gameWonParticles = nullptr;   // scene
  std::function<engine::GameObject&(engine::GameObject& parent)> GameResult;  // scene template
  engine::ParticleSystem* StarParticle = nullptr;       // scene
  // Colour lists: each gathers the graphics that one fade drives towards one colour.
  std::vector<engine::Graphic*> toWhite, toWhiteIcon, toGrey, toHighLight, toHighLightAlter, toStar, toBlackStar,
      toNextLevelImgA, toNextLevelImgB, toClear, toGreanBack, toWhiteSequence, toSequenceBack,
      toSkipButtonOptional;
  std::array<engine::Vec3, 3> starParticlePositions{engine::Vec3{-185, 240, 0}, engine::Vec3{0, 280, 0},
                                                    engine::Vec3{185, 240, 0}};
  std::array<engine::Quat, 3> starParticleRotations{engine::RotationZ(-35), engine::RotationZ(0),
                                                    engine::RotationZ(35)};
  engine::AudioSource* gameMusicSource = nullptr;   // scene
  engine::AudioSource* commonAudioSource = nullptr; // scene
  engine::AudioSource* columnBuilddown = nullptr;   // scene
  engine::AudioClipPtr starEarnedClip, gameWonClip, columnBuildup;  // scene
  std::int32_t highest = 0;     // highest target height (at least 0); set by the intro
  bool isIntroFinished = false;
  engine::Signal introFinished;  // raised with isIntroFinished

  // Starts the advert bridge.
  void Start() override;

  // The intro routine; the board controller runs it as its own routine.
  engine::Routine Intro(std::vector<ExtendedGameObject>* extendedGoList, std::vector<engine::GameObject*>* topNumbers,
                        std::vector<engine::GameObject*>* topFrames, std::vector<engine::GameObject*>* topShadows,
                        std::vector<engine::GameObject*>* topNumberShadows,
                        const std::vector<engine::SpritePtr>* numberSprites, CellMap<std::int32_t> columnHeights,
                        CellMap<std::int32_t> targetHeights);
  // The outro routine of a won level; the board controller runs it as its own routine.
  engine::Routine Outro(std::vector<ExtendedGameObject>* extendedGoList, std::vector<engine::GameObject*>* topNumbers,
                        std::vector<engine::GameObject*>* topFrames,
                        std::vector<engine::GameObject*>* topNumberShadows, std::int32_t starsEarnedAlready);
  // Fades the arrow sequence and the skip button out (a lost level).
  engine::Routine FadeOutSequence();

 private:
  using Objects = std::vector<engine::GameObject*>;

  // ---- Intro phases, in the order they run ----
  // Hides the top shadows of cells already at their target and sets `highest`.
  void HideSettledShadows(const Objects& topShadows, const CellMap<std::int32_t>& columnHeights,
                          const CellMap<std::int32_t>& targetHeights);
  // The level number, the build-up sound, the camera's move and the 40 steps of the rise.
  engine::Routine RaiseBoard(std::vector<ExtendedGameObject>& extendedGoList, const Objects& topNumbers,
                             const std::vector<engine::SpritePtr>& numberSprites);
  // The music, the skip count's look, the colour lists and the interstitial; returns the skip colour.
  engine::Color PrepareInterface();
  // Starts the level's tutorial or opens the tops to taps, and the icons; true when the map is
  // open for use.
  bool OpenForPlay();
  // The arrow sequence fades in.
  engine::Routine FadeInSequence();
  // The tops, their shadows and the rest of the interface fade in.
  engine::Routine FadeInBoard(const Objects& topFrames, const Objects& topShadows, const Objects& topNumberShadows,
                              engine::Color skipColor);
  // The skip button, the lists' exact colours and the map; then the intro is finished.
  void FinishIntro(engine::Color skipColor, bool mapOpenForUse);

  // ---- Outro phases, in the order they run ----
  // The win sound and effect.
  engine::Routine WinEffect();
  // The tops, their numbers, the shadow, the arrow sequence and the skip button fade out.
  engine::Routine FadeOutTops(const Objects& topNumbers, const Objects& topFrames, const Objects& topNumberShadows);
  // The result panel appears with its colour lists filled; the tops are cleared.
  void ShowResultPanel(const Objects& topFrames, const Objects& topNumbers, bool hasNextLevel);
  // The board sinks below the place it rose from.
  engine::Routine SinkBoard(std::vector<ExtendedGameObject>& extendedGoList);
  // The columns go and the thirty-star message is set; returns the stars of this result.
  int SetResultTexts(std::int32_t starsEarnedAlready);
  // The result panel fades in.
  engine::Routine FadeInResult();
  // The earned stars, one by one, with sound, particles and a pulse.
  engine::Routine AwardStars(int starsEarned);
  // The next-level icon pulses every 2 s until the scene ends.
  engine::Routine PulseNextLevel();

  // Fills toClear with the arrow sequence and the skip button.
  void CollectSequenceToClear();
  // Appends the graphics of children[last] .. children[1]; index 0 is never used.
  void PopulateChildList(std::vector<engine::Graphic*>& toUpdate, const std::vector<engine::GameObject*>& children);
  // Empties the lists that intro and outro fill anew; toClear, toGreanBack and the sequence lists stay.
  void ClearMasableGraphicLists();
  // One pulse of the graphic's scale (the next-level icon).
  engine::Routine NextButtonBreath(engine::Graphic* button);
  // One pulse of an earned star.
  engine::Routine StarBreath(engine::Graphic* star);

  // The object followed by its active descendants (for PopulateChildList).
  static std::vector<engine::GameObject*> WithDescendants(const std::string& name);
  // An empty index 0 followed by the named objects (for PopulateChildList).
  static std::vector<engine::GameObject*> NamedList(std::initializer_list<const char*> names);
  // One ramp step of "Shadow", the board's drop shadow (a world sprite).
  static void StepShadow(engine::GameObject& shadow, engine::Color target, int timeMultipier);
};
