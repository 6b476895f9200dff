// The puzzle screen's layout on phones of 16:9 and 19.5:9, in each language, read from the draw list that the
// headless backend records: the board as the camera projects it and every interface element
// that shows never overlap, and nothing leaves the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/LevelStart.h"
#include "data/SettingsStore.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Mesh.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/PuzzleScene.h"
#include "scenes/PuzzleTemplates.h"
#include "tests/render/RenderHarness.h"

namespace {

using engine::DrawItem;
using engine::Vec2;
using engine::Vec3;
using namespace render_test;

struct Box {
  Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  void Add(Vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool Overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
  bool Inside(Vec2 screen) const {
    return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= screen.x + 0.5f && hi.y <= screen.y + 0.5f;
  }
};

bool Under(const engine::GameObject* o, const std::string& ancestor) {
  for (; o; o = o->parent())
    if (o->name == ancestor) return true;
  return false;
}

// The screen box of the columns and tops: every vertex of a column mesh, every corner of a
// top's sprite, through the main camera.
Box BoardBox(const engine::DrawList& dl, Vec2 screen) {
  const engine::Camera& cam = *engine::Camera::Main();
  Box box;
  const auto add = [&](const engine::Mat4& world, Vec3 local) {
    box.Add(cam.WorldToScreenPoint(Vec3(world * glm::vec4(local, 1)), screen));
  };
  for (const DrawItem& it : dl.meshes)
    if (Under(it.object, "Columns"))
      for (const Vec3& v : it.object->GetComponent<engine::MeshFilter>()->mesh->vertices) add(it.world, v);
  for (const DrawItem& it : dl.world)
    if (it.kind == DrawItem::Kind::Sprite && Under(it.object, "Tops"))
      for (Vec2 c : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f)})
        add(it.world, Vec3(c * it.size, 0));
  return box;
}

// The screen box of a UI item: its rect through its canvas.
Box UiBox(const DrawItem& it, Vec2 screen) {
  const engine::Canvas& canvas = *engine::CanvasOf(*it.object);
  const Vec2 lo = -it.pivot * it.size, hi = (Vec2(1) - it.pivot) * it.size;
  Box box;
  for (Vec2 c : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)})
    box.Add(engine::CanvasToScreen(canvas, Vec2(it.world * glm::vec4(c, 0, 1)), screen));
  return box;
}

bool Shows(const DrawItem& it) {
  if (it.color.a < 0.02f) return false;
  if (it.kind == DrawItem::Kind::UIText) return !it.text.empty();
  return it.kind == DrawItem::Kind::UIImage && it.size.x > 0.5f && it.size.y > 0.5f;
}

struct Case {
  const char* name;
  GlobalGameData::TypeOfGame mode;
  int level;
  bool sideView;
};

struct Screen {
  int width, height;
};

class LayoutRender : public GameSceneTest, public ::testing::WithParamInterface<std::tuple<Screen, Case, Language>> {};

TEST_P(LayoutRender, TheBoardAndTheInterfaceNeverOverlap) {
  const auto [size, c, language] = GetParam();
  SettingsStore::SetStartLanguage(Language::Chinese, language);
  ASSERT_EQ(StartLevel(c.mode, c.level), "");
  engine::HeadlessBackend backend(Vec2(float(size.width), float(size.height)));
  engine::Engine eng(&backend);
  eng.RegisterScene(0, &BuildPuzzleScene);
  eng.LoadScene(0);
  eng.RunFrames(300);  // the intro has raised the board and faded the interface in
  if (c.sideView) {
    engine::Find("CameraButton")->GetComponent<engine::Button>()->onClick.Invoke();
    eng.RunFrames(60);
  }
  const Vec2 screen = backend.ScreenSize();
  const engine::DrawList& dl = backend.lastFrame();
  const Box board = BoardBox(dl, screen);
  ASSERT_LT(board.lo.x, board.hi.x) << "no board drawn";
  EXPECT_TRUE(board.Inside(screen)) << "the board leaves the screen";
  // A margin at each side: the board never touches the screen's edges.
  EXPECT_GT(board.lo.x, screen.x * 0.02f);
  EXPECT_LT(board.hi.x, screen.x * 0.98f);
  int shown = 0;
  for (const DrawItem& it : dl.ui) {
    if (!Shows(it)) continue;
    ++shown;
    const Box ui = UiBox(it, screen);
    const std::string name = it.object->name;
    EXPECT_FALSE(ui.Overlaps(board)) << name << " overlaps the board: [" << ui.lo.x << ", " << ui.lo.y << "]-["
                                     << ui.hi.x << ", " << ui.hi.y << "], board [" << board.lo.x << ", " << board.lo.y
                                     << "]-[" << board.hi.x << ", " << board.hi.y << "]";
    EXPECT_TRUE(ui.Inside(screen)) << name << " leaves the screen";
  }
  EXPECT_GT(shown, 10) << "the interface is not drawn";
}

// In the side view a column ten higher than the one behind it (one unit nearer the camera)
// still leaves all of that one's number in view: the number's lowest corner shows above the
// far edge of the raised top in front.
TEST_F(GameSceneTest, TheSideViewShowsEveryNumberBehindAColumnTenHigher) {
  ASSERT_EQ(StartLevel(GlobalGameData::TypeOfGame::NORMAL, 2), "");
  for (const Screen size : {Screen{540, 960}, Screen{540, 1170}, Screen{960, 540}}) {
    engine::HeadlessBackend backend(Vec2(float(size.width), float(size.height)));
    engine::Engine eng(&backend);
    eng.RegisterScene(0, &BuildPuzzleScene);
    eng.LoadScene(0);
    eng.RunFrames(300);
    engine::Find("CameraButton")->GetComponent<engine::Button>()->onClick.Invoke();
    eng.RunFrames(60);
    const Vec2 screen = backend.ScreenSize();
    const engine::Camera& cam = *engine::Camera::Main();
    for (const DrawItem& it : backend.lastFrame().world) {
      const std::string& name = it.object->name;
      if (name.rfind("TopNumber", 0) != 0 || name.size() != 12 || name[9] == '0') continue;
      const std::string front = "TopFrame" + std::string(1, char(name[9] - 1)) + name.substr(10);
      const Vec3 behind = engine::Find("TopFrame" + name.substr(9))->transform.position();
      // The front top raised to ten above the one behind: one unit nearer the camera.
      const Vec3 top = engine::Find(front)->transform.position() * Vec3(1, 1, 0) + Vec3(0, 0, behind.z - 1);
      float edge = std::numeric_limits<float>::lowest();
      for (float dx : {-1.0f, 1.0f}) edge = std::max(edge, cam.WorldToScreenPoint(top + Vec3(dx, 1, 0), screen).y);
      float number = std::numeric_limits<float>::max();
      for (Vec2 c : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f)})
        number = std::min(number, cam.WorldToScreenPoint(Vec3(it.world * glm::vec4(c * it.size, 0, 1)), screen).y);
      EXPECT_GT(number, edge) << name << " hidden by " << front << " at " << size.width << "x" << size.height;
    }
  }
}

// The screen box of an element's rect, whatever its colour.
Box RectBox(const std::string& name, Vec2 screen) {
  const engine::GameObject& obj = *engine::Find(name);
  Vec2 corners[4];
  obj.GetComponent<engine::RectTransform>()->WorldCorners(corners);
  Box box;
  for (Vec2 c : corners) box.Add(engine::CanvasToScreen(*engine::CanvasOf(obj), c, screen));
  return box;
}

// The result panel lies clear of the open target map, and the lost panel clear of the board,
// on every screen shape, portrait or landscape.
TEST_F(GameSceneTest, TheResultAndLostPanelsLeaveTheMapAndTheBoardInView) {
  ASSERT_EQ(StartLevel(GlobalGameData::TypeOfGame::FREESTYLE, 2), "");
  for (const Screen size :
       {Screen{540, 960}, Screen{540, 1170}, Screen{540, 1200}, Screen{600, 800}, Screen{960, 540}}) {
    engine::HeadlessBackend backend(Vec2(float(size.width), float(size.height)));
    engine::Engine eng(&backend);
    eng.RegisterScene(0, &BuildPuzzleScene);
    eng.LoadScene(0);
    eng.RunFrames(300);
    const Vec2 screen = backend.ScreenSize();
    const Box board = BoardBox(backend.lastFrame(), screen);
    puzzle_scene::GameResult(*engine::Find("CanvasImages"));
    puzzle_scene::GameLost(*engine::Find("CanvasImages"));
    const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
    const Box result = RectBox("GameResultHighlight", screen);
    for (const char* map : {"MapFrame", "MapHighlight"})
      EXPECT_FALSE(result.Overlaps(RectBox(map, screen))) << map << " " << at;
    EXPECT_TRUE(result.Inside(screen)) << at;
    EXPECT_FALSE(RectBox("GameLostHighlight", screen).Overlaps(board)) << at;
    EXPECT_TRUE(RectBox("GameLostHighlight", screen).Inside(screen)) << at;
  }
}

// A freestyle level at the layout's limits: the widest targets ("-19") and columns at 19, the
// nearest the camera, in the row farthest up the screen.
LevelSceneControllerRecords::Level WidestTargets() {
  LevelSceneControllerRecords::Level level;
  level.levelNumber = 75;
  level.columns = {19, 19, 19, -19, 0, 19, -5, 19, 19};
  level.mapNumbers = {-19, 19, -16, 12, 0, -1, 7, -12, -19};
  level.loseStarAt = {20, 30, 40};
  level.sequence = {0, 90, 180};
  return level;
}

// The box of a top's sprite in its own plane (x, y in world units).
Box PlaneBox(const engine::GameObject& obj, Vec2 fraction = Vec2(1)) {
  const auto& sr = *obj.GetComponent<engine::SpriteRenderer>();
  const engine::Mat4 world = obj.transform.WorldMatrix();
  const Vec2 scale(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])));
  const Vec2 half = sr.sprite->WorldSize() * scale * fraction * 0.5f;
  const Vec2 at(obj.transform.position());
  Box box;
  box.Add(at - half);
  box.Add(at + half);
  return box;
}

bool Within(const Box& inner, const Box& outer) {
  return inner.lo.x >= outer.lo.x - 0.5f && inner.lo.y >= outer.lo.y - 0.5f && inner.hi.x <= outer.hi.x + 0.5f &&
         inner.hi.y <= outer.hi.y + 0.5f;
}

Box Shrunk(Box b, float by) { return {b.lo + by, b.hi - by}; }

// The target map and the targets on the tops fit every phone shape, in both camera views and
// within the safe-area insets of a notched phone: the map's numbers lie inside its panel and
// apart, the panel clear of the board and of every other element, and each top's target on its
// own top, clear of the top's number.
TEST_F(GameSceneTest, TheTargetsFitOnEveryPhoneShape) {
  ASSERT_EQ(StartLevel(GlobalGameData::TypeOfGame::FREESTYLE, 2), "");
  GlobalGameData::ChooseLevel(WidestTargets());
  const engine::Insets none{}, notch{0, 24, 0, 65};  // pixels: left, bottom, right, top
  const struct {
    Screen size;
    engine::Insets insets;
  } phones[] = {{{540, 960}, none},  {{540, 1170}, none}, {{540, 1170}, notch}, {{540, 1200}, notch},
                {{600, 800}, none},  {{960, 540}, none},  {{720, 1280}, none},  {{1080, 2400}, notch}};
  for (const auto& phone : phones)
    for (const bool side : {false, true}) {
      engine::HeadlessBackend backend(Vec2(float(phone.size.width), float(phone.size.height)));
      engine::Engine eng(&backend);
      eng.SetSafeInsets(phone.insets);
      eng.RegisterScene(0, &BuildPuzzleScene);
      eng.LoadScene(0);
      eng.RunFrames(300);
      if (side) {
        engine::Find("CameraButton")->GetComponent<engine::Button>()->onClick.Invoke();
        eng.RunFrames(60);
      }
      const std::string at = std::to_string(phone.size.width) + "x" + std::to_string(phone.size.height) +
                             (phone.insets == none ? "" : " with insets") + (side ? ", side view" : ", top view");
      const Vec2 screen = backend.ScreenSize();
      const engine::DrawList& dl = backend.lastFrame();
      const Box board = BoardBox(dl, screen);
      const Box safe{Vec2(phone.insets.left, phone.insets.bottom),
                     screen - Vec2(phone.insets.right, phone.insets.top)};

      // The panel inside the safe area; its numbers inside the frame's border, shown and apart.
      const Box panel = RectBox("MapHighlight", screen);
      EXPECT_TRUE(Within(panel, safe)) << at;
      const Box inner = Shrunk(panel, (panel.hi.x - panel.lo.x) * 0.08f);
      std::vector<Box> numbers;
      for (const DrawItem& it : dl.ui) {
        if (it.object->name.rfind("MapNumber", 0) != 0) continue;
        EXPECT_TRUE(Shows(it)) << it.object->name << " " << at;
        numbers.push_back(UiBox(it, screen));
        EXPECT_TRUE(Within(numbers.back(), inner)) << it.object->name << " " << at;
      }
      ASSERT_EQ(numbers.size(), 9u) << at;
      for (std::size_t i = 0; i < numbers.size(); ++i)
        for (std::size_t j = i + 1; j < numbers.size(); ++j)
          EXPECT_FALSE(numbers[i].Overlaps(numbers[j])) << i << " and " << j << " " << at;
      // Nothing else that shows overlaps the panel, and the panel does not overlap the board.
      EXPECT_FALSE(panel.Overlaps(board)) << at;
      for (const DrawItem& it : dl.ui) {
        if (!Shows(it) || Under(it.object, "Map")) continue;
        EXPECT_FALSE(UiBox(it, screen).Overlaps(panel)) << it.object->name << " " << at;
      }

      // Each target on its own top's square, clear of the top's number (its digits fill at most
      // 92 % of the number image's width and 76 % of its height).
      int plates = 0;
      for (const DrawItem& it : dl.world) {
        if (it.object->name.rfind("TargetPlate", 0) != 0) continue;
        ++plates;
        const std::string tag = it.object->tag;
        const Box plate = PlaneBox(*it.object);
        const Vec2 centre(engine::Find(Constants::TOP_FRAME_S + tag)->transform.position());
        const Box cell{centre - Constants::SIZE * 0.5f, centre + Constants::SIZE * 0.5f};
        EXPECT_TRUE(Within(plate, cell)) << tag << " " << at;
        const Box digits = PlaneBox(*engine::Find(Constants::TOP_NUMBER_S + tag), Vec2(0.92f, 0.76f));
        EXPECT_FALSE(plate.Overlaps(digits)) << tag << " " << at;
        EXPECT_GT(it.color.a, 0.5f) << tag << " " << at;
      }
      EXPECT_EQ(plates, 9) << at;
    }
}

// Drawn, each of the map's widest numbers keeps to one line in its own place: every light
// pixel inside the panel's frame lies in a number's rect, and every rect holds some.
TEST_F(GameSceneTest, TheMapDrawsEachNumberOnOneLineInItsPlace) {
  ASSERT_EQ(StartLevel(GlobalGameData::TypeOfGame::FREESTYLE, 2), "");
  GlobalGameData::ChooseLevel(WidestTargets());
  RENDER_OPEN_OR_SKIP(h, 540, 960, &BuildPuzzleScene);
  h->Step(300);
  const engine::FrameImage& f = h->Frame();
  const PixelRect panel = ScreenRectOf(*engine::Find("MapHighlight"), h->Screen());
  const int border = panel.width() * 13 / 100;  // the frame's white rings
  std::vector<PixelRect> slots;
  for (const std::string& tag : Constants::COLUMN_ORDER)
    slots.push_back(ScreenRectOf(*engine::Find("MapNumber" + tag), h->Screen()));
  std::vector<int> ink(slots.size(), 0);
  int stray = 0;
  for (int y = panel.y0 + border; y < panel.y1 - border; ++y)
    for (int x = panel.x0 + border; x < panel.x1 - border; ++x) {
      const auto p = f.At(x, y);
      if ((p.r * 3 + p.g * 6 + p.b) / 10 < 120) continue;
      bool placed = false;
      for (std::size_t i = 0; i < slots.size(); ++i)
        if (x >= slots[i].x0 && x < slots[i].x1 && y >= slots[i].y0 && y < slots[i].y1) ink[i] += 1, placed = true;
      stray += !placed;
    }
  EXPECT_EQ(stray, 0) << "light pixels outside the numbers' places";
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_GT(ink[i], 20) << Constants::COLUMN_ORDER[i];
}

const Screen kScreens[] = {{540, 960}, {540, 1170}};
const Case kCases[] = {
    {"TopView", GlobalGameData::TypeOfGame::NORMAL, 2, false},
    {"SideView", GlobalGameData::TypeOfGame::NORMAL, 2, true},
    {"TutorialStep", GlobalGameData::TypeOfGame::NORMAL, 1, false},
    {"MapTopView", GlobalGameData::TypeOfGame::FREESTYLE, 2, false},
    {"MapSideView", GlobalGameData::TypeOfGame::FREESTYLE, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Phones, LayoutRender,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kCases),
                                            ::testing::Values(Language::Chinese, Language::English)),
                         [](const auto& p) {
                           const Screen s = std::get<0>(p.param);
                           const bool english = std::get<2>(p.param) == Language::English;
                           return std::string(std::get<1>(p.param).name) + "_" + std::to_string(s.width) + "x" +
                                  std::to_string(s.height) + (english ? "_en" : "");
                         });

}  // namespace
