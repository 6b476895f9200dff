// Target map panel: the freestyle targets, the folded normal panel, the toggle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "menus/MapController.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace {

using engine::Color;
using engine::Vec3;

// Checks how the map panel behaves when a level has targets and when it has none. SetUp registers
// a builder for scene 2 and Load runs it plus one frame, so MapNumbers has to be set before Load.
// The tests then call the click handler directly and compare scale, label, colour and fold flag
// through ExpectLook. The controller is looked up again at each Load, because loading builds new
// scene objects.
class MapControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalGameData::ResetForTests();
    GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
    engine.RegisterScene(2, [](engine::Scene& s) {
      s.Create("MapHighlight").AddComponent<engine::Image>().color = Color::Clear();
      // The label starts with a text that ExpectLook accepts in neither state, so a controller
      // that never writes it fails the check.
      s.Create("MapText").AddComponent<engine::Text>().text = "scene label";
      engine::GameObject& texts = s.Create("MapTexts");
      for (const std::string& tag : Constants::COLUMN_ORDER) {
        engine::GameObject& number = s.Create("MapNumber" + tag, &texts);
        number.tag = "Map";
        // The question mark tells an untouched number apart from one the controller has filled in,
        // even with zero.
        number.AddComponent<engine::Text>().text = "?";
      }
      engine::GameObject& frame = s.Create("MapFrame");
      frame.AddComponent<engine::Image>();
      frame.AddComponent<engine::Button>().interactable = false;
      auto& controller = frame.AddComponent<MapController>();
      controller.mapSoundEffect = &s.Create("MapSound").AddComponent<engine::AudioSource>();
      auto clip = std::make_shared<engine::AudioClip>();
      clip->length = 5;
      controller.mapSoundEffect->clip = clip;
    });
  }
  void Load() {
    engine.LoadScene(2);
    engine.Frame();
    map = engine::Find("MapFrame")->GetComponent<MapController>();
  }
  static engine::Text& Number(const std::string& tag) { return *engine::Find("MapNumber" + tag)->GetComponent<engine::Text>(); }
  static std::string Label() { return engine::Find("MapText")->GetComponent<engine::Text>()->text; }
  static Color Highlight() { return engine::Find("MapHighlight")->GetComponent<engine::Image>()->color; }
  void ExpectLook(bool folded, Color highlight) {
    const Vec3 scale = folded ? Vec3{0.63f, 0.49f, 0} : Vec3{1, 1, 0};
    for (const char* name : {"MapHighlight", "MapFrame"}) EXPECT_EQ(engine::Find(name)->transform.localScale, scale) << name;
    EXPECT_EQ(Label(), folded ? "地图" : "");
    // The colour is passed in because it does not follow from the fold state: unfolded is clear
    // right after loading, but HIGHLIGHT_MAP after a click.
    EXPECT_EQ(Highlight(), highlight);
    EXPECT_EQ(map->isClosed, folded);
  }

  // The member may share the namespace's name, since lookup before a double colon ignores
  // variables: engine::Find still means the namespace.
  engine::Engine engine;
  MapController* map = nullptr;
};

TEST_F(MapControllerTest, FreestyleStartsUnfoldedWithTheTargetsAndToggles) {
  // Targets are handed out by position in COLUMN_ORDER, so index 4 holds 3 and lands on 1:1.
  GlobalGameData::MapNumbers = std::vector<std::int8_t>{-1, 0, 1, 2, 3, 4, 5, 6, -20};
  Load();
  ASSERT_EQ(map->mapNumbers.size(), 9u);
  // ASSERT ends the test on a wrong size, so the indexing below cannot run past the end.
  ASSERT_EQ(map->mapButton.size(), 2u);
  EXPECT_EQ(map->mapButton[0]->name, "MapHighlight");
  EXPECT_EQ(map->mapButton[1]->name, "MapFrame");
  // COLUMN_ORDER: "2:0" takes the first target, "0:2" the last.
  EXPECT_EQ(Number("2:0").text, "-1");
  EXPECT_EQ(Number("2:1").text, "0");
  EXPECT_EQ(Number("1:1").text, "3");
  EXPECT_EQ(Number("0:2").text, "-20");
  ExpectLook(false, Color::Clear());  // the intro fades the backing in

  map->OnMapClicked();
  ExpectLook(true, Constants::COMMON_COLOR_HIGHLIGHT);
  EXPECT_FALSE(Number("1:1").enabled());
  EXPECT_TRUE(map->mapSoundEffect->isPlaying());
  map->OnMapClicked();
  ExpectLook(false, Constants::HIGHLIGHT_MAP);
  EXPECT_TRUE(Number("1:1").enabled());
  // Folding only disables the number's component; its text survives the round trip.
  EXPECT_EQ(Number("1:1").text, "3");

  map->CompleteNonPreferredGameMode();  // a level with targets keeps them
  EXPECT_EQ(Number("1:1").text, "3");
  EXPECT_TRUE(Number("1:1").enabled());
}

TEST_F(MapControllerTest, NormalStartsFoldedAndShowsZerosOnceCompleted) {
  // An empty list and an absent one both have to count as having no targets.
  for (bool emptyList : {true, false}) {
    if (emptyList)
      GlobalGameData::MapNumbers = std::vector<std::int8_t>{};
    else
      GlobalGameData::MapNumbers.reset();
    Load();
    ExpectLook(true, Color::Clear());
    EXPECT_EQ(Number("0:0").text, "?");  // left as the scene has them
    map->CompleteNonPreferredGameMode();
    for (const std::string& tag : Constants::COLUMN_ORDER) {
      EXPECT_EQ(Number(tag).text, "0");
      // The zeros are written while the panel is folded, so the numbers stay disabled until the
      // click below opens it.
      EXPECT_FALSE(Number(tag).enabled());
    }
    // SetUp runs once for both passes, so the sound stays off during the second one too.
    GlobalGameData::PlayerStatus->isSoundOn = false;
    map->OnMapClicked();
    EXPECT_FALSE(map->mapSoundEffect->isPlaying());
    ExpectLook(false, Constants::HIGHLIGHT_MAP);
    for (const std::string& tag : Constants::COLUMN_ORDER) EXPECT_TRUE(Number(tag).enabled());
  }
}

}  // namespace
