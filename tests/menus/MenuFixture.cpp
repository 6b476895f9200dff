// The game's scenes on a headless engine, with saved progress made to order.
#include "MenuFixture.h"

#include "data/LevelCatalogue.h"
#include "data/ProgressStore.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "scenes/Scenes.h"

// Runs the game's real scenes on an engine without a display and drives them with made-up input
// and progress. The resource root and data folder are set before the engine exists and the scenes
// are registered. Click and SwipeTouch feed the engine's injected input and run frames themselves.
// SeedStars prepares progress through files, while UseCatalogue fills the global state directly.
MenuFixture::MenuFixture() {
  GlobalGameData::ResetForTests();
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  engine::Storage::SetDataFolder(dataFolder_.str());
  engine_ = std::make_unique<engine::Engine>();
  RegisterScenes(*engine_);
}

MenuFixture::~MenuFixture() {
  // The engine goes first, so the global data is reset only after the scenes that use it are gone.
  engine_.reset();
  GlobalGameData::ResetForTests();
}

void MenuFixture::Click(const std::string& name) {
  engine::GameObject& obj = engine::Named(name);
  engine::Vec2 c[4];
  engine::ComponentOf<engine::RectTransform>(obj).WorldCorners(c);
  const engine::Canvas* canvas = engine::CanvasOf(obj);
  if (!canvas) throw std::runtime_error(name + " is not on a canvas");
  engine::InputState& in = engine_->injectedInput();
  // The mean of the four corners is the centre in whatever order they come: (0,0), (0,100),
  // (200,100) and (200,0) give (100,50).
  in.pointer = engine::CanvasToScreen(*canvas, (c[0] + c[1] + c[2] + c[3]) * 0.25f, engine_->ScreenSize());
  in.buttonDown = in.buttonHeld = true;
  engine_->Frame();
  in.buttonHeld = false;
  in.buttonUp = true;
  engine_->Frame();
}

void MenuFixture::SwipeTouch(engine::Vec2 from, engine::Vec2 to, int fingers) {
  engine::InputState& in = engine_->injectedInput();
  const auto frame = [&](engine::Vec2 at, engine::TouchPhase phase) {
    in.touches.clear();
    // Each further finger keeps its own id and stays 200 pixels from the previous one, so they all
    // move in parallel.
    for (int f = 0; f < fingers; ++f) in.touches.push_back({f, at + engine::Vec2(0, 200.0f * float(f)), phase});
    engine_->Frame();
  };
  frame(from, engine::TouchPhase::Began);
  frame((from + to) * 0.5f, engine::TouchPhase::Moved);
  frame(to, engine::TouchPhase::Ended);
  in.touches.clear();
}

void MenuFixture::SeedStars(Mode mode, int stars) {
  ProgressStore::SetPaths(dataFolder_.str());
  LevelCatalogue::LoadLevels();
  ProgressStore::LoadPlayerData();
  ProgressStore::LoadPlayerStatus();
  GlobalGameData::GameType = mode;
  const auto& levels = mode == Mode::NORMAL ? GlobalGameData::NormalLevelList : GlobalGameData::FreestyleLevelList;
  GlobalGameData::ActualLevelCount = std::int16_t(levels->levels.size());
  // Seven stars become wins with 3, 3 and 1, as the rest runs 7, 4, 1, -2. Zero stars record
  // nothing.
  for (int level = 1; stars > 0; ++level) {
    // RecordWin is given neither mode nor level, so both are put in the global state beforehand.
    GlobalGameData::Level = std::int16_t(level);
    ProgressStore::RecordWin(std::int16_t(10 + level), std::int8_t(std::min(stars, 3)));
    stars -= 3;
  }
  // Dropping the state in memory makes the menu read the progress back from the files.
  GlobalGameData::ResetForTests();
}

void MenuFixture::UseCatalogue(int count, int open, int page) {
  auto levels = std::make_shared<GlobalGameData::Levels>();
  auto progress = std::make_shared<GlobalGameData::PlayerDataList>();
  for (int n = 1; n <= count; ++n) {
    Level level;
    level.levelNumber = std::uint8_t(n);
    // The values depend on the number, so the levels can be told apart: level 3 has 3 first and -3
    // in the fifth place.
    level.columns = {n, 0, 0, 0, -n, 0, 0, 0, 0};
    level.loseStarAt = {5, 10, 15};
    level.sequence = {0, 45, 90};
    levels->levels.push_back(level);
    progress->playerData.push_back({std::uint8_t(n), n <= open ? Stars::ZERO : Stars::MINUS, 0});
  }
  GlobalGameData::NormalLevelList = levels;
  GlobalGameData::NormalPlayerDataList = progress;
  GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
  GlobalGameData::GameType = Mode::NORMAL;
  GlobalGameData::ActualLevelCount = std::int16_t(count);
  GlobalGameData::BackgroundName = "101_lic";
  GlobalGameData::Page = std::uint8_t(page);
}
