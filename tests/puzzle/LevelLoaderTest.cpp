// Level setup: the mode's sprites into the builders and the background; the start heights.
#include "PuzzleFixture.h"
#include "board/ColumnGenerator.h"
#include "board/TopGenerator.h"
#include "data/Constants.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/LevelLoader.h"

class LevelLoaderTest : public PuzzleFixture {};

// Load runs one frame and not the intro, so everything checked here must be in place right after
// the start steps. Each case loads the scene anew, which is why the components are looked up
// inside the loop.
TEST_F(LevelLoaderTest, LoadsTheModesSpritesAndReadsHeightsInColumnOrder) {
  struct Case {
    Mode mode;
    const char* folder;
    std::vector<std::int8_t> targets;
  };
  const Case cases[] = {{Mode::NORMAL, "Textures/101_lic", {}},
                        {Mode::FREESTYLE, "Textures/201_lic", {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    LevelSetup setup;
    setup.mode = c.mode;
    setup.heights = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    setup.targets = c.targets;
    Load(setup);

    // Copying the pairs into a vector makes the comparison depend on iteration order too: the
    // right heights listed in another order would fail.
    const auto cells = board().columnHeights();
    const std::vector<std::pair<std::string, std::int32_t>> heights(cells.begin(), cells.end());
    const std::vector<std::pair<std::string, std::int32_t>> expected{
        {"2:0", 1}, {"2:1", 2}, {"2:2", 3}, {"1:0", 4}, {"1:1", 5}, {"1:2", 6}, {"0:0", 7}, {"0:1", 8}, {"0:2", 9}};
    EXPECT_EQ(heights, expected);

    const auto& tops = Get<TopGenerator>("Tops");
    const auto& columns = Get<ColumnGenerator>("Columns");
    // The sizes are asserted first, so an empty map cannot let the loop over the tops pass without
    // checking anything.
    ASSERT_EQ(tops.topTextures.size(), 9u);
    ASSERT_EQ(columns.sideTextures.size(), 9u);
    for (const auto& [tag, sprite] : tops.topTextures) {
      // Characters 0 and 2 are the digits around the colon, so the sprite for "2:0" must be named
      // "20".
      EXPECT_EQ(sprite->name, (std::string{tag[0], tag[2]}));
      EXPECT_NE(sprite->path.find(c.folder), std::string::npos) << sprite->path;
    }
    // The side follows from the second digit minus the first: 0 gives Column1, 1 gives Column2, 2
    // or -2 gives Column3 and -1 gives Column4. For example "2:1" has -1 and takes Column4.
    const std::pair<const char*, const char*> sides[] = {{"0:0", "Column1"}, {"1:1", "Column1"}, {"2:2", "Column1"},
                                                         {"0:1", "Column2"}, {"1:2", "Column2"}, {"0:2", "Column3"},
                                                         {"2:0", "Column3"}, {"1:0", "Column4"}, {"2:1", "Column4"}};
    for (const auto& [tag, name] : sides) EXPECT_EQ(columns.sideTextures.at(tag)->name, name) << tag;

    const auto& background = Get<engine::SpriteRenderer>("Background");
    // A missing sprite must stop the test here, as the next line reads through it.
    ASSERT_TRUE(background.sprite);
    EXPECT_EQ(background.sprite->name, "Background");
    EXPECT_EQ(background.drawMode, engine::SpriteRenderer::DrawMode::Tiled);
    EXPECT_EQ(background.size, (engine::Vec2{28, 33}));

    // The targets: the map numbers in COLUMN_ORDER, or 0 without a map.
    for (std::size_t i = 0; i < 9; ++i)
      EXPECT_EQ(board().targetHeights()[Constants::COLUMN_ORDER[i]], c.targets.empty() ? 0 : c.targets[i]);
  }
}
