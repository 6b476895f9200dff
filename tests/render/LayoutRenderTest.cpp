// The puzzle screen's layout on phones of 16:9 and 19.5:9, in each language, read from the draw list that the
// headless backend records: the board as the camera projects it and every interface element
// that shows never overlap, and nothing leaves the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "data/GlobalGameData.h"
#include "data/LevelStart.h"
#include "data/SettingsStore.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Mesh.h"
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
