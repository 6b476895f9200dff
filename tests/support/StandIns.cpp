// The shared stand-ins for the puzzle scene's authored objects.
#include "support/StandIns.h"

#include <memory>

#include "board/IconController.h"
#include "data/Constants.h"
#include "menus/LocalText.h"
#include "menus/MapController.h"
#include "menus/SceneChanger.h"
#include "platform/ParticleSystem.h"
#include "platform/Timeline.h"

namespace standin {

using engine::Color;
using engine::GameObject;

// Builds in code the named objects that the puzzle scene's components work on. Node creates an
// object in the given scene; ImageAt and TextAt add one component to such an object, and ButtonAt
// adds a button on top of ImageAt. The larger builders are made from these helpers. Interface
// comes first, because IntroOutroWith needs the canvas it returns. GameResultPanel is not run by
// either of them: IntroOutroWith stores it as a template to be called later.
engine::SpritePtr Sprite(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  s->width = s->height = 100;
  return s;
}

engine::AudioClipPtr Clip(const std::string& name) {
  auto c = std::make_shared<engine::AudioClip>();
  c->name = name;
  c->length = 0.5;
  return c;
}

GameObject& Node(engine::Scene& s, const std::string& name, GameObject* parent) { return s.Create(name, parent); }

engine::Image& ImageAt(engine::Scene& s, const std::string& name, GameObject* parent, Color color) {
  auto& image = Node(s, name, parent).AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& TextAt(engine::Scene& s, const std::string& name, GameObject* parent, const std::string& text) {
  auto& t = Node(s, name, parent).AddComponent<engine::Text>();
  t.text = text;
  t.color = Color::Clear();
  return t;
}

// Image and button share one object, so a single name finds both. The button stays off until
// something sets interactable.
engine::Button& ButtonAt(engine::Scene& s, const std::string& name, GameObject* parent) {
  auto& b = ImageAt(s, name, parent).gameObject().AddComponent<engine::Button>();
  b.interactable = false;
  return b;
}

// Takes only the parent, as the GameResult field requires, and gets the scene from it. Each call
// builds a new panel.
GameObject& GameResultPanel(GameObject& parent) {
  engine::Scene& s = parent.scene();
  GameObject& root = Node(s, "GameResult", &parent);
  TextAt(s, "GameResultText", &root, "过关");
  TextAt(s, "GameResultText2", &root, "集齐");
  TextAt(s, "PlusOneSkip", &root, "+1");
  TextAt(s, "StarCountText", &root, "?");
  ImageAt(s, "StarCountIcon", &root);
  for (int i = 1; i <= 3; ++i) ImageAt(s, "EarnedStarBack" + std::to_string(i), &root);
  GameObject& earned = Node(s, "EarnedStars", &root);
  for (int i = 1; i <= 3; ++i) ImageAt(s, "EarnedStar" + std::to_string(i), &earned);
  ImageAt(s, "GameResultHighlight", &root);
  // Overrides ButtonAt's default, so this button takes presses as soon as the panel exists.
  ButtonAt(s, "NextLevelButton", &root).interactable = true;
  TextAt(s, "NextLevelText", &root, "下一关");
  for (int i = 1; i <= 3; ++i) ImageAt(s, "NextLevelArrow" + std::to_string(i), &root);
  ImageAt(s, "NextLevelIcon", &root).transform().localScale = {1, 1, 1};
  return root;
}

GameObject& Interface(engine::Scene& s) {
  GameObject& canvas = Node(s, "Canvas");
  canvas.AddComponent<engine::Canvas>();
  TextAt(s, "LevelText", &canvas, "00");
  GameObject& icons = Node(s, "Icons", &canvas);
  for (const char* name : {"MenuButton", "CameraButton", "UndoButton", "RestartButton"}) ButtonAt(s, name, &icons);
  GameObject& skip = Node(s, "Skip", &canvas);
  ButtonAt(s, "SkipButton", &skip);
  // The skip label keeps its key's text in the current language, as in the scene.
  engine::Text& skipLabel = TextAt(s, "SkipText", &skip, "跳过");
  // The reference skipLabel is used again after this second component joins its object, so adding
  // a component must not move the earlier ones.
  auto& local = skipLabel.gameObject().AddComponent<LocalText>();
  local.id = TextId::Skip;
  local.text = &skipLabel;
  // "?" is not a digit, so a test can tell a label that was never written from one showing 0.
  TextAt(s, "SkipOnes", &skip, "?");
  TextAt(s, "SkipTens", &skip, "?");
  // The arrow row: A, B, C, D in places 1 .. 4 (x 0, 140, 310, 530; size 100, 130, 160, 200).
  const char* letters[] = {"A", "B", "C", "D"};
  const float placeX[] = {0, 140, 310, 530};
  const float placeSize[] = {100, 130, 160, 200};
  GameObject& row = Node(s, "SequenceRow", &canvas);
  for (int i = 0; i < 4; ++i) {
    GameObject& move = Node(s, std::string("SequenceMove") + letters[i], &row);
    for (const char* part : {"SequenceBack", "SequenceFrame", "SequenceArrow"}) {
      // Part and letter form the name, so "SequenceBack" and "D" give "SequenceBackD". The three
      // images of a letter share place and size: those of D all sit at x 530 and measure 200 x
      // 200.
      engine::Image& image = ImageAt(s, part + std::string(letters[i]), &move);
      image.transform().localPosition = {placeX[i], -700, 0};
      image.gameObject().AddComponent<engine::RectTransform>().size = {placeSize[i], placeSize[i]};
    }
  }
  GameObject& highlightText = Node(s, "HighlightText", &canvas);
  ImageAt(s, "HighlightMoves", &highlightText);
  ImageAt(s, "HighlightSkips", &highlightText);
  ImageAt(s, "CountDownHighlight", &canvas, Color::White());
  ImageAt(s, "CountDownHighlight2", &canvas, Color::White());
  TextAt(s, "CountDownText", &canvas, "");
  GameObject& mapFrame = Node(s, "MapFrame", &canvas);
  mapFrame.AddComponent<engine::Image>().color = Color::Clear();
  mapFrame.AddComponent<engine::Button>().interactable = false;
  mapFrame.AddComponent<MapController>();
  ImageAt(s, "MapHighlight", &canvas);
  TextAt(s, "MapText", &canvas);
  GameObject& mapTexts = Node(s, "MapTexts", &canvas);
  // The cell is told only by the name, such as "MapNumber2:2"; the object tag is "Map" for every
  // number.
  for (const std::string& tag : Constants::COLUMN_ORDER)
    TextAt(s, "MapNumber" + tag, &mapTexts, "?").gameObject().tag = "Map";
  GameObject& counterTexts = Node(s, "CounterTexts", &canvas);
  for (const char* name : {"Hundreds", "Tens", "Ones"}) TextAt(s, name, &counterTexts, "0");
  GameObject& star = Node(s, "Star", &canvas);
  for (const char* name : {"Star1", "Star2", "Star3"}) ImageAt(s, name, &star);
  Node(s, "CanvasImages", &canvas);

  // Made after the canvas because its curtain hangs there. The click source gets no clip.
  auto& changer = Node(s, "SceneChanger").AddComponent<SceneChanger>();
  changer.FadeImage = &ImageAt(s, "Curtain", &canvas);
  changer.ButtonClickSoundEffect = &Node(s, "Click").AddComponent<engine::AudioSource>();
  Node(s, "CanvasController").AddComponent<IconController>();
  return canvas;
}

IntroOutro& IntroOutroWith(engine::Scene& s, GameObject& canvas, double cameraSeconds) {
  IntroOutro& io = Node(s, "IntroOutro").AddComponent<IntroOutro>();
  GameObject& cam = Node(s, "Main Camera");
  io.cameraIntro = &Node(s, "CameraIntro").AddComponent<engine::Timeline>();
  io.cameraIntro->target = &cam;
  // The camera moves from z -20 to z -12 with its rotation unchanged. With cameraSeconds 2 the
  // keys lie at 0 s and 2 s; a value of 0 would put both keys at the same time.
  io.cameraIntro->keys = {{0, {0, 0, -20}, {1, 0, 0, 0}}, {cameraSeconds, {0, 0, -12}, {1, 0, 0, 0}}};
  io.gameWonParticles = &Node(s, "GameWonParticles").AddComponent<engine::ParticleSystem>();
  // Emission starts off, so no particles appear until something turns it on.
  io.gameWonParticles->emissionEnabled = false;
  io.StarParticle = &Node(s, "StarParticle", &canvas).AddComponent<engine::ParticleSystem>();
  io.StarParticle->emissionEnabled = false;
  // Stores the function without calling it, so no "GameResult" object exists until the template is
  // run.
  io.GameResult = GameResultPanel;
  io.gameMusicSource = &Node(s, "Music").AddComponent<engine::AudioSource>();
  io.gameMusicSource->clip = Clip("music");
  // This source starts without a clip, unlike the music and builddown sources. The star, won and
  // buildup sounds are set below as bare clips with no source of their own.
  io.commonAudioSource = &Node(s, "Common").AddComponent<engine::AudioSource>();
  io.columnBuilddown = &Node(s, "Builddown").AddComponent<engine::AudioSource>();
  io.columnBuilddown->clip = Clip("builddown");
  io.starEarnedClip = Clip("star");
  io.gameWonClip = Clip("won");
  io.columnBuildup = Clip("buildup");
  return io;
}

}  // namespace standin
