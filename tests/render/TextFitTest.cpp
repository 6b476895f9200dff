// Every text of every scene, in each language, fits the rect it is drawn in and has a glyph
// for each of its characters in the game's font, the texts that code sets later included.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/GlobalGameData.h"
#include "data/LevelStart.h"
#include "data/SettingsStore.h"
#include "data/Texts.h"
#include "platform/Haptics.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/TextCache.h"
#include "scenes/PuzzleTemplates.h"
#include "scenes/Scenes.h"
#include "tests/render/RenderHarness.h"

namespace {

using engine::Vec2;

// The texts that code puts into an element after the scene is built, by the element's name.
std::vector<std::string> LaterTexts(const std::string& name) {
  using T = TextId;
  std::vector<TextId> ids;
  if (name == "Instruction")
    for (int id = int(T::Excellent); id <= int(T::LessonTapNegative); ++id) ids.push_back(TextId(id));
  if (name == "GameLostDetail") ids = {T::LostMoves, T::LostGround, T::LostTooHigh};
  if (name == "SkipText") ids = {T::Skip, T::Advert};
  if (name == "MapText") ids = {T::MapLabel};
  if (name == "MoreLevelsText") ids = {T::MoreLevels};
  if (name == "LessonText") ids = {T::LessonNearLimit, T::LessonKeepArrow};
  if (name == "BriefNoticeText") ids = {T::HintNoSkips, T::HintNoWin, T::HintNotFound, T::NoRating, T::NoAdverts};
  std::vector<std::string> out;
  for (TextId id : ids) out.push_back(Texts::Get(id));
  if (name == "PageText") out.push_back(Texts::Format(T::PageOf, {"10", "10"}));
  if (name == "SaveNoticeText")
    for (int id = int(T::SaveDiskFull); id <= int(T::SaveError); ++id)
      out.push_back(Texts::Get(T::SaveFailed) + Texts::Get(TextId(id)));
  return out;
}

class TextFit : public render_test::GameSceneTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    std::string error;
    const engine::FontFile font = engine::FontLocator::Find("", error);
    ASSERT_TRUE(error.empty()) << error;
    texts_ = std::make_unique<engine::TextCache>(font);
    SettingsStore::SetStartLanguage(Language::Chinese, GetParam());  // as --language does
  }

  // Checks every text element of the scene now loaded, active or not.
  void CheckScene(engine::Engine& eng, const std::string& scene) {
    eng.RunFrames(1);  // shown texts follow the language
    int checked = 0;
    for (engine::GameObject* obj : eng.scene().Objects()) {
      const auto* text = obj->GetComponent<engine::Text>();
      const auto* rect = obj->GetComponent<engine::RectTransform>();
      if (!text || !rect) continue;
      std::vector<std::string> candidates = LaterTexts(obj->name);
      candidates.push_back(text->text);
      for (const std::string& content : candidates) {
        if (content.empty()) continue;
        ++checked;
        const auto size = texts_->Measure(content, text->fontSize, int(rect->size.x), text->bold);
        EXPECT_TRUE(texts_->Covers(content)) << scene << ": \"" << content << "\" has a character the font lacks";
        EXPECT_LE(size.width, rect->size.x + 1) << scene << ": \"" << content << "\" is wider than " << obj->name;
        EXPECT_LE(size.height, rect->size.y * kLineRoom)
            << scene << ": \"" << content << "\" (" << size.height << " high) overflows " << obj->name << " ("
            << rect->size.y << ")";
      }
    }
    EXPECT_GT(checked, 5) << scene;
  }

  // A line's height is a little more than its font size; a rect as high as the font size takes it.
  static constexpr float kLineRoom = 1.3f;
  std::unique_ptr<engine::TextCache> texts_;
};

TEST_P(TextFit, EveryTextFitsItsRectAndHasItsGlyphs) {
  engine::Haptics::Install([](int) {});  // the browser's menu: its row holds the vibration switch too
  engine::HeadlessBackend backend(Vec2(540, 960));
  engine::Engine eng(&backend);
  RegisterScenes(eng);
  eng.LoadScene(0);
  eng.RunFrames(40);
  CheckScene(eng, "main menu");
  engine::Haptics::Install(nullptr);

  for (const auto& [mode, background] : {std::pair{GlobalGameData::TypeOfGame::NORMAL, "101_lic"},
                                         std::pair{GlobalGameData::TypeOfGame::FREESTYLE, "201_lic"}}) {
    GlobalGameData::GameType = mode;
    GlobalGameData::BackgroundName = background;
    GlobalGameData::ActualLevelCount = 150;
    eng.LoadScene(1);
    eng.RunFrames(40);
    CheckScene(eng, "level selection");
  }

  // A tutorial level and a freestyle level, with the lost and result panels made from their templates.
  for (const auto& [mode, level] : {std::pair{GlobalGameData::TypeOfGame::NORMAL, 7},
                                    std::pair{GlobalGameData::TypeOfGame::FREESTYLE, 2}}) {
    ASSERT_EQ(StartLevel(mode, level), "");
    eng.LoadScene(2);
    eng.RunFrames(300);
    puzzle_scene::GameResult(*engine::Find("CanvasImages"));
    puzzle_scene::GameLost(*engine::Find("CanvasImages"));
    CheckScene(eng, "puzzle " + std::to_string(level));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Values(Language::Chinese, Language::English),
                         [](const auto& p) { return std::string(Texts::Code(p.param)); });

}  // namespace
