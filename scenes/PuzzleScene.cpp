// The puzzle scene (scene index 2): creates its objects in set-up order and wires their fields.
#include "scenes/PuzzleScene.h"

#include "board/IconController.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "menus/MapController.h"
#include "menus/SceneChanger.h"
#include "menus/Settings.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "presentation/IntroOutro.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/HintController.h"
#include "puzzle/SkipCounterHandler.h"
#include "scenes/Art.h"
#include "scenes/LessonParts.h"
#include "scenes/PuzzleParts.h"
#include "scenes/PuzzleTemplates.h"
#include "scenes/BriefNoticeParts.h"
#include "scenes/SaveNoticeParts.h"
#include "scenes/TutorialTemplates.h"
#include "tutorial/TutorialLevelContorller.h"

using namespace puzzle_scene;

namespace {
// The brief notice sits between the icons along the bottom and the arrow row.
constexpr float kNoticeY = -710;
}  // namespace

void BuildPuzzleScene(engine::Scene& scene) {
  scene.Create("Settings").AddComponent<Settings>();

  // Creation order is set-up order: the board controller wakes (and the level loader hands
  // out the textures) before the column and top builders are enabled.
  HeightContorller& board = BuildMainController(scene);
  // The ground and the sky match the mode's texture set.
  const bool freestyle = GlobalGameData::GameType == GlobalGameData::TypeOfGame::FREESTYLE;
  BuildBoard(scene, freestyle ? engine::Color::Bytes(12, 30, 33, 255) : engine::Color::Bytes(30, 23, 14, 255));
  const Effects fx = BuildEffects(scene);
  const CameraRig rig = BuildCamera(scene, freestyle ? engine::Color::Bytes(8, 22, 26, 255)
                                                     : engine::Color::Bytes(24, 18, 11, 255));
  const Audio audio = BuildAudio(scene);

  IntroOutro& introOutro = scene.Create(HeightContorller::IOUTRO_S).AddComponent<IntroOutro>();
  const CanvasParts ui = BuildCanvas(scene);
  BuildSaveNotice(scene);
  BuildLessonLine(scene);
  IconController& icons = scene.Create(SceneNames::CanvasController).AddComponent<IconController>();
  TutorialLevelContorller& tutorial =
      scene.Create(SceneNames::TutorialController).AddComponent<TutorialLevelContorller>();

  board.columnTapSource = audio.columnTap;
  board.commonAudioSource = audio.boardCommon;
  board.hintParticles = fx.hints;
  board.GameLost = &GameLost;

  introOutro.cameraIntro = rig.intro;
  introOutro.gameWonParticles = fx.gameWon;
  introOutro.GameResult = &GameResult;
  introOutro.StarParticle = ui.starParticle;
  introOutro.gameMusicSource = audio.music;
  introOutro.commonAudioSource = audio.presentation;
  introOutro.columnBuilddown = audio.buildDown;
  introOutro.starEarnedClip = Art::Clip("Audio/star_earned");
  introOutro.gameWonClip = Art::Clip("Audio/won");
  introOutro.columnBuildup = Art::Clip("Audio/build_up");

  icons.toTopView = rig.toTopView;
  icons.toSideView = rig.toSideView;
  icons.commonAudioSource = audio.iconClick;
  ui.menuButton->AddListener(engine::Delegate<>::Of(&icons, &IconController::OnMenuIconClicked));
  ui.cameraButton->AddListener(engine::Delegate<>::Of(&icons, &IconController::OnIconCameraClicked));
  ui.restartButton->AddListener(engine::Delegate<>::Of(&icons, &IconController::OnRestartIconClicked));
  ui.undoButton->AddListener(engine::Delegate<>::Of(&icons, &IconController::OnUndoIconClicked));
  ui.undoButton->looksAvailable = [&board] { return board.CanUndo(); };
  ui.skipButton->AddListener(engine::Delegate<>::Of(&board, &HeightContorller::OnSkipButtonCalled));
  // Out of skips, a press asks the advert service for a video; where there is none (off
  // Android) the press can bring nothing, so the button shows as out of use.
  const SkipCounterHandler* skips = board.gameObject().GetComponent<SkipCounterHandler>();
  ui.skipButton->looksAvailable = [skips] { return skips->HasSkips() || engine::Application::IsAndroid(); };

  MapController& map = ui.mapButton->gameObject().AddComponent<MapController>();
  map.mapSoundEffect = audio.map;
  ui.mapButton->AddListener(engine::Delegate<>::Of(&map, &MapController::OnMapClicked));

  tutorial.TutorialCanvas = &TutorialCanvas;
  scene.Preload({Art::Sprite("UI/OkButton", 256)});  // the overlay is made as a tutorial starts
  tutorial.TutorialFinger = &TutorialFinger;
  auto& okSound = scene.Create("TutorialOkSource").AddComponent<engine::AudioSource>();
  okSound.clip = Art::Clip("Audio/ok");
  tutorial.OkButtonSoundEffect = &okSound;

  HintController& hint = scene.Create(SceneNames::HintController).AddComponent<HintController>();
  hint.button = ui.hintButton;
  hint.label = ui.hintLabel;
  hint.skipButtonImage = ui.skipButton->gameObject().GetComponent<engine::Image>();
  hint.canvasFinger = ui.skipFinger;
  hint.worldFinger = &TutorialFinger;
  ui.hintButton->AddListener(engine::Delegate<>::Of(&hint, &HintController::OnHintClicked));
  // Out of skips the control still takes a press, to say why it gives no hint.
  ui.hintButton->looksAvailable = [&hint, &board] {
    return board.Started() && board.State().Skips() > 0 && !hint.Searching() &&
           hint.Shown().kind == BoardRules::HintStep::Kind::None;
  };
  BuildBriefNotice(scene, kNoticeY, true);

  SceneChanger& changer = ui.curtain->gameObject().AddComponent<SceneChanger>();
  changer.FadeImage = ui.curtain;
  changer.ButtonClickSoundEffect = audio.sceneClick;
  changer.audioClipOveride = Art::Clip("Audio/whoosh");
}
