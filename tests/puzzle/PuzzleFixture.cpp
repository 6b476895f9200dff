// The puzzle component test scene.
#include "PuzzleFixture.h"

#include <algorithm>

#include "board/ColumnGenerator.h"
#include "board/TopGenerator.h"
#include "data/Constants.h"
#include "data/ProgressStore.h"
#include "data/SaveFormat.h"
#include "platform/Audio.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"
#include "puzzle/TopEventHandler.h"
#include "support/StandIns.h"

namespace {

using engine::Color;
using engine::GameObject;
using standin::Clip;
using standin::ImageAt;
using standin::Node;
using standin::Sprite;
using standin::TextAt;

// Ascending tag order, unlike COLUMN_ORDER, which begins at "2:0". The index of a hint emitter
// follows this list, while the index of a height follows COLUMN_ORDER, so the two must not be
// mixed.
const std::vector<std::string> CELLS{"0:0", "0:1", "0:2", "1:0", "1:1", "1:2", "2:0", "2:1", "2:2"};

// The board receives this function and not a finished object, so building the scene creates no
// GameLost node. The detail text gets no wording here; LostMessage later finds that node by its
// name.
GameObject& GameLostPanel(GameObject& parent) {
  engine::Scene& s = parent.scene();
  GameObject& root = Node(s, "GameLost", &parent);
  root.transform.localPosition = {0, 200, 0};
  TextAt(s, "GameLostDetail", &root);
  TextAt(s, "GameLostText", &root, "失败");
  ImageAt(s, "GameLostHighlight", &root);
  return root;
}

}  // namespace

// Registering scene 2 only hands over the builder; a test still has to call Load to get a board.
// The fixed seed makes the engine's random draws repeat from run to run.
void PuzzleFixture::SetUp() {
  SceneFixture::SetUp();
  ProgressStore::SetPaths(dataDir.string());
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  engine.Seed(7);
  engine.RegisterScene(2, [this](engine::Scene& s) { Build(s); });
}

void PuzzleFixture::Build(engine::Scene& s) {
  // The board controller's object comes first: its level loader feeds the builders below.
  GameObject& main = Node(s, "MainController");
  main.AddComponent<LevelLoader>();
  auto& board = main.AddComponent<HeightContorller>();
  main.AddComponent<MoveCounterHandler>();
  main.AddComponent<SkipCounterHandler>();
  // The sprite for height h sits at index h + 20: -20 is at 0, 0 at 20 and 20 at 40. Both losing
  // heights, -20 and 20, are included, since a column reaches them on the move that loses.
  for (int h = -20; h <= 20; ++h) board.numberSprites.push_back(Sprite(std::to_string(h)));
  board.columnTapSource = &Node(s, "TapSound").AddComponent<engine::AudioSource>();
  board.columnTapSource->clip = Clip("tap");
  board.commonAudioSource = &Node(s, "CommonSound").AddComponent<engine::AudioSource>();
  board.levelFailedClip = Clip("failed");
  board.skipClip = Clip("skip");
  board.GameLost = GameLostPanel;
  GameObject& hints = Node(s, "HintParticles");
  for (std::size_t i = 0; i < CELLS.size(); ++i) {
    GameObject& hint = Node(s, "Hint" + CELLS[i], &hints);
    // Each emitter gets a position of its own, so a test can tell them apart by place.
    hint.transform.localPosition = {float(i), -float(i), 0};
    board.hintParticles[i] = &hint.AddComponent<engine::ParticleSystem>();
    board.hintParticles[i]->emissionEnabled = false;
  }
  // Load does not reset this count, so a test that plays several levels has to clear it between
  // them.
  board.OnGameCompleted.Add(engine::Delegate<>::Action(this, [this] { ++gameCompleted; }));

  // Board.
  Node(s, "Background").AddComponent<engine::SpriteRenderer>();
  Node(s, "Shadow").AddComponent<engine::SpriteRenderer>().color = Color::Clear();
  GameObject& columns = Node(s, "Columns");
  columns.AddComponent<ColumnGenerator>();
  Node(s, "GameColumns", &columns);
  for (const auto& tag : CELLS) Node(s, "ColumnSides" + tag, &columns);
  GameObject& topsObj = Node(s, "Tops");
  auto& tops = topsObj.AddComponent<TopGenerator>();
  tops.frame = Sprite("frame");
  tops.tobNumberShadow = Sprite("numberShadow");
  for (const auto* stem : {"TopFrame", "TopNumber", "TopTexture", "TopShadow", "TopNumShadow"}) Node(s, stem, &topsObj);

  // Interface, then the intro and outro with their scene fields.
  GameObject& canvas = standin::Interface(s);
  standin::IntroOutroWith(s, canvas, 2);
}

// The globals are filled before the scene is loaded, because the level is set up from them during
// loading and the first frame. Setting them afterwards would leave the board with the previous
// level's data.
void PuzzleFixture::Load(const LevelSetup& setup) {
  const bool freestyle = setup.mode == Mode::FREESTYLE;
  GlobalGameData::GameType = setup.mode;
  GlobalGameData::Level = setup.level;
  GlobalGameData::ActualLevelCount = setup.levelCount;
  GlobalGameData::BackgroundName = freestyle ? "201_lic" : "101_lic";
  GlobalGameData::columns = setup.heights;
  GlobalGameData::sequence = setup.sequence;
  GlobalGameData::loseStar = setup.loseStar;
  GlobalGameData::MapNumbers = setup.targets;
  // Each load starts with a fresh progress list for the chosen mode, so results from an earlier
  // load in that mode do not carry over. The other mode's list is left as it was.
  auto list = std::make_shared<GlobalGameData::PlayerDataList>(ProgressStore::NewList(std::size_t(setup.levelCount)));
  (freestyle ? GlobalGameData::FreestylePlayerDataList : GlobalGameData::NormalPlayerDataList) = list;
  engine.LoadScene(2);
  engine.Frame();  // start steps
}

void PuzzleFixture::LoadAndRunIntro(const LevelSetup& setup) {
  Load(setup);
  // A failed ASSERT returns from this helper only; the calling test goes on unless it checks for
  // the fatal failure itself.
  ASSERT_TRUE(RunUntil([] { return Get<IntroOutro>("IntroOutro").isIntroFinished; }));
}

// Without subscribers the press is dropped, so tests may go on tapping after the level has ended
// and compare the board before and after.
void PuzzleFixture::Press(const std::string& tag) {
  auto& events = Get<TopEventHandler>(Constants::TOP_FRAME_S + tag);
  if (events.OnButtonDownOnTop.HasSubscribers()) events.OnButtonDownOnTop.Invoke(tag);
}

void PuzzleFixture::Release(const std::string& tag) {
  auto& events = Get<TopEventHandler>(Constants::TOP_FRAME_S + tag);
  // Checked separately from the press, as the handlers may have changed between the two.
  if (events.OnButtonUpOnTop.HasSubscribers()) events.OnButtonUpOnTop.Invoke(tag);
}

// Taps the highest column each time, which lowers it and raises a neighbour, so the heights stay
// close together over hundreds of moves. They are read again before each tap because the last one
// changed them.
void PuzzleFixture::PlayMoves(int n) {
  for (int i = 0; i < n; ++i) {
    const auto heights = Heights();
    // The position in Heights is also the position in COLUMN_ORDER. Of equal heights max_element
    // takes the first, so a flat board is tapped at index 0, "2:0".
    Tap(Constants::COLUMN_ORDER[std::size_t(std::max_element(heights.begin(), heights.end()) - heights.begin())]);
    Settle();
  }
}

HeightContorller& PuzzleFixture::board() const { return Get<HeightContorller>("MainController"); }
MoveCounterHandler& PuzzleFixture::moves() const { return Get<MoveCounterHandler>("MainController"); }
SkipCounterHandler& PuzzleFixture::skips() const { return Get<SkipCounterHandler>("MainController"); }

std::vector<std::int32_t> PuzzleFixture::Heights() const {
  std::vector<std::int32_t> out;
  for (const std::string& tag : Constants::COLUMN_ORDER) out.push_back(board().columnHeights()[tag]);
  return out;
}

// An empty result means that no panel has been created or that its detail text is still blank.
std::string PuzzleFixture::LostMessage() {
  GameObject* detail = engine::Find("GameLostDetail");
  return detail ? detail->GetComponent<engine::Text>()->text : "";
}

// Writes a save with `threes` three-star levels, one level with `extra` stars if that is above 0,
// one level at ZERO, then `locked` levels at MINUS. With 2, 1 and 3 that makes seven records,
// whose moves are 12, 12, 30, 0, 0, 0, 0.
void PuzzleFixture::WriteProgress(const std::string& path, int threes, int extra, int locked) {
  LevelSceneControllerRecords::PlayerDataList list;
  auto add = [&list](Stars stars, std::int16_t moves) {
    // The number is taken from the size before the push, so levels count from 1. It is narrowed to
    // 8 bits, so the numbers stay distinct only up to 255 records.
    list.playerData.push_back({std::uint8_t(list.playerData.size() + 1), stars, moves});
  };
  for (int i = 0; i < threes; ++i) add(Stars::THREE, 12);
  // `extra` is cast straight to Stars, so it has to be a value of that enum.
  if (extra > 0) add(Stars(extra), 30);
  add(Stars::ZERO, 0);
  for (int i = 0; i < locked; ++i) add(Stars::MINUS, 0);
  // WriteAtomic reports failure as text, so an empty string means the file was written.
  ASSERT_EQ(engine::Storage::WriteAtomic(path, save::EncodePlayerDataList(list)), "");
}
