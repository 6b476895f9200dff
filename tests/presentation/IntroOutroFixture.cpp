// The intro and outro test scene.
#include "IntroOutroFixture.h"

#include <algorithm>

#include "data/ProgressStore.h"
#include "platform/UI.h"
#include "common/Utils.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"
#include "support/StandIns.h"
#include "scenes/TutorialTemplates.h"
#include "tutorial/TutorialLevelContorller.h"

namespace {

using engine::Color;
using engine::GameObject;
using standin::Node;
using standin::Sprite;

// Builds a nine-cell board scene with its interface and runs the intro and outro in it. SetUp
// registers the scenes; Load writes the level into global data, loads the board scene and runs one
// frame, which starts the intro. StartOutro then works on the lists of the board that Load left
// behind, so it needs a Load first. Other helpers prepare stars and stored progress, or work out
// the colours and step counts a fade should give. The level data is global, so values stay set
// from one call to the next until something overwrites them.
const std::vector<std::string> CELLS{"0:0", "1:0", "2:0", "0:1", "1:1", "2:1", "0:2", "1:2", "2:2"};

}  // namespace

void IntroOutroFixture::SetUp() {
  SceneFixture::SetUp();
  GlobalGameData::PlayerStatusDataPath = (dataDir / "player_status.player").string();
  // Height h ends up at index h + 20: -20 at 0, 0 at 20 and 20 at 40.
  for (int h = -20; h <= 20; ++h) numberSprites.push_back(Sprite(std::to_string(h)));
  for (int index = 0; index < 3; ++index)
    engine.RegisterScene(index, [this, index](engine::Scene& s) {
      // Only index 2 is the board; 0 and 1 hold a single node, enough for a test to load away from
      // the board.
      if (index == 2)
        Build(s);
      else
        Node(s, "Other scene");
    });
}

void IntroOutroFixture::Build(engine::Scene& s) {
  // Board: the builders' parents and the builders with their sprites.
  Node(s, "GameColumns");
  for (const auto& tag : CELLS) Node(s, "ColumnSides" + tag);
  for (const auto* stem : {"TopFrame", "TopNumber", "TopTexture", "TopShadow", "TopNumShadow"}) Node(s, stem);
  auto& columns = Node(s, "Columns").AddComponent<ColumnGenerator>();
  auto& tops = Node(s, "Tops").AddComponent<TopGenerator>();
  tops.frame = Sprite("frame");
  tops.tobNumberShadow = Sprite("numberShadow");
  for (const auto& tag : CELLS) {
    // Both maps use the same tags as the column parents above, so a cell such as "1:2" needs an
    // entry in each.
    columns.sideTextures.Add(tag, Sprite("side"));
    tops.topTextures.Add(tag, Sprite("top"));
  }
  Node(s, "Shadow").AddComponent<engine::SpriteRenderer>().color = Color::Clear();

  // Interface, the board controller, then the intro and outro with their scene fields.
  GameObject& canvas = standin::Interface(s);
  BuildMainController(s);
  io = &standin::IntroOutroWith(s, canvas, 10);
  // The tutorial levels' scripts: the shipped templates, and "Map" for the normal ones to hide.
  Node(s, "Map", &canvas);
  auto& tutorial = Node(s, "TutorialController").AddComponent<TutorialLevelContorller>();
  tutorial.TutorialCanvas = &puzzle_scene::TutorialCanvas;
  tutorial.TutorialFinger = &puzzle_scene::TutorialFinger;
  // Neither Build nor Load resets the counter, so it adds up over several loads in one test.
  io->OnOutroFinished.Add(engine::Delegate<>::Action(this, [this] { ++outroFinished; }));
}

void IntroOutroFixture::BuildMainController(engine::Scene& s) {
  // Created after the builders: its level loader finds no sprites in the missing texture folder.
  GameObject& main = Node(s, "MainController");
  main.AddComponent<LevelLoader>();
  // Build runs again on each load of the board scene, so this pointer moves to the new controller;
  // one kept from before the load is stale.
  board = &main.AddComponent<HeightContorller>();
  board->numberSprites = numberSprites;
  main.AddComponent<MoveCounterHandler>();
  main.AddComponent<SkipCounterHandler>();
}

// Sets the level's globals before the scene load, so components that read them while waking or
// starting see this level. Without targets the map numbers become an empty list instead of keeping
// those of an earlier call.
void IntroOutroFixture::Load(Mode mode, std::int16_t level, std::vector<std::int32_t> heights,
                             std::optional<std::vector<std::int8_t>> targets) {
  GlobalGameData::GameType = mode;
  GlobalGameData::Level = level;
  // Only a default: a count set beforehand, say 12, stays.
  if (!GlobalGameData::ActualLevelCount) GlobalGameData::ActualLevelCount = 50;
  GlobalGameData::BackgroundName = "no-such-texture-folder";
  GlobalGameData::columns = heights;
  GlobalGameData::sequence = {};
  GlobalGameData::loseStar = {1, 2, 3};
  GlobalGameData::MapNumbers = targets.value_or(std::vector<std::int8_t>{});
  engine.LoadScene(2);
  // Depths are taken between the load and the first frame, before the intro can move anything.
  // They are keyed by name, so of two tagged objects with one name the later one counts.
  startZ.clear();
  for (GameObject* obj : engine.AllObjects())
    if (!obj->tag.empty()) startZ[obj->name] = obj->transform.position().z;
  engine.Frame();  // start steps: the board controller starts the intro
  extendedGoList = board->extendedGoList;
  topFrames = board->topFrames;
  topNumbers = board->topNumbers;
  topShadows = board->topShadows;
  topNumberShadows = board->topNumberShadows;
}

// The board owns the routine, so destroying the board or loading another scene ends it. It gets
// pointers to the board's own lists, not to the fixture's members.
void IntroOutroFixture::StartOutro(std::int32_t starsEarnedAlready) {
  board->StartRoutine(io->Outro(&board->extendedGoList, &board->topNumbers, &board->topFrames,
                                &board->topNumberShadows, starsEarnedAlready));
}

// Reports moves 1 up to 3 - stars and relies on the star limits 1, 2, 3 that Load sets. For one
// star it shows moves 1 and 2; for three it shows none.
void IntroOutroFixture::EarnStars(int stars) {
  auto& moves = Get<MoveCounterHandler>("MainController");
  moves.isGamePlayed = true;  // keeps the played-level tally out of these tests
  for (int n = 1; n <= 3 - stars; ++n) moves.ShowMove(BoardRules::TapResult{true, n, 0, {}});
  ASSERT_EQ(moves.RemainingStars(), stars);
}

// Stores real wins that add up to the given stars, three a level with the remainder last. For 7
// stars it makes 7 / 3 + 1 = 3 levels and records 3, 3 and 1; for 6 the third level stays unwon.
// Level, count and mode are borrowed for this and put back at the end; the level lists stay
// replaced.
void IntroOutroFixture::WriteProgress(int normalStars) {
  const auto level = GlobalGameData::Level;
  const auto count = GlobalGameData::ActualLevelCount;
  const auto mode = GlobalGameData::GameType;
  const std::size_t levels = std::size_t(normalStars / 3 + 1);
  auto catalogue = [](std::size_t n) {
    auto c = std::make_shared<GlobalGameData::Levels>();
    for (std::size_t i = 1; i <= n; ++i) c->levels.push_back({std::uint8_t(i), std::vector<std::int32_t>(9, 0), {1, 2, 3}, {}, {}});
    return c;
  };
  GlobalGameData::NormalLevelList = catalogue(levels);
  GlobalGameData::FreestyleLevelList = catalogue(1);
  // Must come before the loop, which reads both file paths.
  ProgressStore::SetPaths(dataDir.string());
  // A missing file comes back from its backup: both go for a fresh start.
  for (const auto& path : {*GlobalGameData::NormalPlayerDataPath, *GlobalGameData::FreestylePlayerDataPath}) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".bak");
  }
  ProgressStore::LoadPlayerData();
  GlobalGameData::GameType = Mode::NORMAL;
  GlobalGameData::ActualLevelCount = std::int16_t(levels);
  for (int left = normalStars, n = 1; left > 0; left -= 3, ++n) {
    // RecordWin is not told the level, so the global one has to be set before each win.
    GlobalGameData::Level = std::int16_t(n);
    ProgressStore::RecordWin(10, std::int8_t(std::min(left, 3)));
  }
  ASSERT_EQ(ProgressStore::StarCountFromFiles(), normalStars);
  GlobalGameData::Level = level;
  GlobalGameData::ActualLevelCount = count;
  GlobalGameData::GameType = mode;
}

// Feeds each result into the next step, as a running fade does; zero steps return the starting
// colour.
engine::Color IntroOutroFixture::Ramped(engine::Color from, engine::Color to, int m, int steps) {
  for (int i = 0; i < steps; ++i) from = Utils::Step(from, to, m);
  return from;
}

// Counts at least one step, even if the starting alpha already satisfies the condition. The
// condition sees alpha alone and must become true at some point, or the loop does not end.
int IntroOutroFixture::FadeSteps(engine::Color from, engine::Color to, int m, const std::function<bool(float)>& done) {
  int steps = 0;
  do {
    from = Utils::Step(from, to, m);
    ++steps;
  } while (!done(from.a));
  return steps;
}

// A failed assertion here returns from this helper only; the calling test goes on.
void IntroOutroFixture::RunIntro() { ASSERT_TRUE(RunUntil([this] { return io->isIntroFinished; })); }

// Keeps order and duplicates, so it can check a list's sequence; entries must not be null.
std::vector<std::string> IntroOutroFixture::NamesOf(const std::vector<engine::Graphic*>& list) {
  std::vector<std::string> out;
  for (engine::Graphic* g : list) out.push_back(g->gameObject().name);
  return out;
}
