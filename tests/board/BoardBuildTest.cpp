// Column and top builders: names, order, placement, tags, renderers and the frame collider.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/ColumnGenerator.h"
#include "board/TopGenerator.h"
#include "data/Constants.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/TopEventHandler.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Builds the nine-cell board in a small scene and compares the objects that ColumnGenerator and
// TopGenerator leave behind, then sends taps through the camera to the frame colliders. Both
// builders do their work while LoadScene runs, so parents and sprites must be in place within the
// scene callback. A tag is "row:column", and this list is the order of creation: the row changes
// fastest, so each column of the board is filled before the next. Names, child order and the
// generators' lists are all checked against it.
const std::vector<std::string> BUILD_ORDER{"0:0", "1:0", "2:0", "0:1", "1:1", "2:1", "0:2", "1:2", "2:2"};
// These names serve twice: as parents that must exist before the build, and as the stems to which
// a tag is added for each child, such as "TopFrame1:2".
const std::vector<std::string> TOP_PARENTS{"TopFrame", "TopNumber", "TopTexture", "TopShadow", "TopNumShadow"};

// Each call makes a separate sprite, so comparing pointers later shows that a cell got its own
// sprite and not one that merely looks the same.
engine::SpritePtr MakeSprite(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  s->width = s->height = 200;
  return s;
}

// Positions come out of float arithmetic and rotations, so they are compared within 1e-4 and not
// exactly.
void ExpectNear(const Vec3& got, const Vec3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

// A scene with just the builders' parents, the two builders and a camera looking along +z.
class BoardBuild : public ::testing::Test {
 protected:
  // The callback only creates parents and hands over sprites; the builders run later in the same
  // LoadScene. That is why the tests can read the finished lists at once.
  void SetUp() override {
    engine.RegisterScene(2, [this](engine::Scene& s) {
      GameObject& cam = s.Create("Main Camera");
      cam.transform.localPosition = {0, 0, -12};
      cam.AddComponent<engine::Camera>();
      s.Create("GameColumns");
      for (const auto& tag : BUILD_ORDER) s.Create("ColumnSides" + tag);
      for (const auto& name : TOP_PARENTS) s.Create(name);
      auto& columns = s.Create("Columns").AddComponent<ColumnGenerator>();
      auto& tops = s.Create("Tops").AddComponent<TopGenerator>();
      tops.frame = MakeSprite("frame");
      tops.tobNumberShadow = MakeSprite("numberShadow");
      for (const auto& tag : BUILD_ORDER) {
        sides[tag] = MakeSprite("side" + tag);
        textures[tag] = MakeSprite("top" + tag);
        columns.sideTextures.Add(tag, sides[tag]);
        tops.topTextures.Add(tag, textures[tag]);
      }
      // These pointers belong to components of the loaded scene and hold only as long as that
      // scene does.
      columnGen = &columns;
      topGen = &tops;
    });
    engine.LoadScene(2);
  }

  static std::vector<std::string> ChildNames(const std::string& parent) {
    std::vector<std::string> out;
    for (engine::Transform* c : engine::Find(parent)->transform.children()) out.push_back(c->gameObject().name);
    return out;
  }
  static std::vector<std::string> Names(const std::string& stem) {
    std::vector<std::string> out;
    for (const auto& tag : BUILD_ORDER) out.push_back(stem + tag);
    return out;
  }
  static std::vector<std::string> NamesOf(const std::vector<GameObject*>& list) {
    std::vector<std::string> out;
    for (GameObject* o : list) out.push_back(o->name);
    return out;
  }
  // Works out a cell's centre from its tag, with 2.2 between neighbours and "1:1" at the origin.
  // For "1:2" the row is 1 and the column 2, so x = 4.4 - 2.2 = 2.2 and y = 2.2 - 2.2 = 0.
  static Vec3 Centre(const std::string& tag, float z) {
    const int r = tag[0] - '0', c = tag[2] - '0';
    return {2.2f * c - 2.2f, 2.2f * r - 2.2f, z};
  }

  engine::Engine engine;
  ColumnGenerator* columnGen = nullptr;
  TopGenerator* topGen = nullptr;
  std::map<std::string, engine::SpritePtr> sides, textures;
};

TEST_F(BoardBuild, ColumnsAreNinePlacedBodiesWithoutCollider) {
  engine.Frame();  // the removed box colliders are gone after the frame
  EXPECT_EQ(ChildNames("GameColumns"), Names("Column"));
  EXPECT_EQ(NamesOf(columnGen->gameColumns), Names("Column"));
  for (GameObject* column : columnGen->gameColumns) {
    // "Column" has six letters, so what follows is the tag.
    const std::string tag = column->name.substr(6);
    EXPECT_EQ(column->tag, tag);
    ExpectNear(column->transform.position(), Centre(tag, 2.525f), column->name);
    ExpectNear(column->transform.localScale, {1.999f, 5, 1.999f}, column->name);
    EXPECT_EQ(column->GetComponent<engine::BoxCollider>(), nullptr) << column->name;
    auto* renderer = column->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->castShadows || renderer->receiveShadows || renderer->useLightProbes ||
                 renderer->useReflectionProbes || renderer->motionVectors || renderer->dynamicOcclusion);
  }
  // After the rotation the length of 5 lies along z: the top face is at z 0.025.
  const auto world = columnGen->gameColumns[0]->transform.WorldMatrix();
  // Takes the two ends of the body's local y axis into the world. With the centre at z 2.525 and
  // half the length 2.5, they land at 0.025 and 5.025. Min and max are used because the test does
  // not fix which end the rotation turns towards the viewer.
  const glm::vec4 upEnd = world * glm::vec4(0, 0.5f, 0, 1), downEnd = world * glm::vec4(0, -0.5f, 0, 1);
  EXPECT_NEAR(std::min(upEnd.z, downEnd.z), 0.025f, 1e-4);
  EXPECT_NEAR(std::max(upEnd.z, downEnd.z), 5.025f, 1e-4);
}

TEST_F(BoardBuild, SidesAreFourTintedSpritesPerCell) {
  // Nine cells with four sides each. The list is flat, so `i` runs on across the cells while `k`
  // starts again for each one.
  ASSERT_EQ(columnGen->gameColumnSides.size(), 36u);
  std::size_t i = 0;
  for (const auto& tag : BUILD_ORDER) {
    const std::vector<std::string> want{"NorthSide" + tag, "SouthSide" + tag, "WestSide" + tag, "EastSide" + tag};
    EXPECT_EQ(ChildNames("ColumnSides" + tag), want);
    const Vec3 c = Centre(tag, 2.5f);
    // In the same order as `want`: north, south, west, east. Changing one list without the other
    // would check the sides against the wrong places.
    const Vec3 offsets[] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int k = 0; k < 4; ++k, ++i) {
      GameObject* side = columnGen->gameColumnSides[i];
      EXPECT_EQ(side->name, want[std::size_t(k)]);
      EXPECT_EQ(side->tag, tag);
      ExpectNear(side->transform.position(), c + offsets[k], side->name);
      ExpectNear(side->transform.localScale, {1.001f, 1.001f, 1}, side->name);
      auto* sr = side->GetComponent<engine::SpriteRenderer>();
      ASSERT_NE(sr, nullptr);
      // The four sides of a cell share the one sprite registered for its tag.
      EXPECT_EQ(sr->sprite, sides[tag]);
      EXPECT_EQ(sr->color, ColumnGenerator::SIDE_TARGET_COLOR);
      EXPECT_EQ(sr->sortingOrder, 25);
    }
  }
  // North and south sprites lie in the x-z plane, west and east in the y-z plane.
  const auto& q1 = engine::Find("NorthSide1:1")->transform.rotation();
  const auto& q2 = engine::Find("WestSide1:1")->transform.rotation();
  // The local z axis is the sprite's normal. It must point along y for a north side and along x
  // for a west side; the absolute value accepts either direction.
  EXPECT_NEAR(std::abs((q1 * Vec3(0, 0, 1)).y), 1, 1e-4);
  EXPECT_NEAR(std::abs((q2 * Vec3(0, 0, 1)).x), 1, 1e-4);
}

TEST_F(BoardBuild, TopsAreFiveListsOfNineInBuildOrder) {
  struct Case {
    std::string stem;
    const std::vector<GameObject*>* list;
    float z;
    Vec3 scale;
    int order;
  };
  // The camera stands at z -12, so a smaller z is nearer to the viewer. From front to back this
  // gives the number at -0.01, the frame at 0.01, both shadows at 0.0195 and the texture at 0.02,
  // still in front of the column's top face at 0.025.
  const Case cases[] = {
      {"TopFrame", &topGen->topFrameList, 0.01f, {0.82f, 0.82f, 1}, 150},
      {"TopNumber", &topGen->topNumberList, -0.01f, {0.35f, 0.42f, 1}, 50},
      {"TopTexture", &topGen->topTextureList, 0.02f, {1, 1, 1}, 25},
      {"TopShadow", &topGen->topShadowList, 0.0195f, {1, 1, 1}, 25},
      {"TopNumShadow", &topGen->topNumberShadowList, 0.0195f, {0.4f, 0.4f, 0.4f}, 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChildNames(c.stem), Names(c.stem));
    EXPECT_EQ(NamesOf(*c.list), Names(c.stem));
    for (GameObject* obj : *c.list) {
      const std::string tag = obj->name.substr(c.stem.size());
      EXPECT_EQ(obj->tag, tag);
      ExpectNear(obj->transform.position(), Centre(tag, c.z), obj->name);
      ExpectNear(obj->transform.localScale, c.scale, obj->name);
      auto* sr = obj->GetComponent<engine::SpriteRenderer>();
      ASSERT_NE(sr, nullptr);
      EXPECT_EQ(sr->sortingOrder, c.order) << obj->name;
    }
  }
  for (std::size_t i = 0; i < 9; ++i) {
    const std::string& tag = BUILD_ORDER[i];
    // Looks up the renderer at index `i` of any of the five lists. This relies on the lists
    // running in parallel, one entry per cell in build order.
    auto sr = [&](const std::vector<GameObject*>& l) { return l[i]->GetComponent<engine::SpriteRenderer>(); };
    EXPECT_EQ(sr(topGen->topFrameList)->sprite, topGen->frame);
    EXPECT_EQ(sr(topGen->topFrameList)->color, Constants::TRANSPARENT_LIGHT);
    EXPECT_EQ(sr(topGen->topNumberList)->sprite, nullptr);  // the intro gives the numbers their sprites
    EXPECT_EQ(sr(topGen->topNumberList)->color, Constants::TRANSPARENT_LIGHT);
    EXPECT_EQ(sr(topGen->topTextureList)->sprite, textures[tag]);
    EXPECT_EQ(sr(topGen->topTextureList)->color, engine::Color::White());
    EXPECT_EQ(sr(topGen->topShadowList)->sprite, textures[tag]);
    // A shadow starts out fully transparent, though it already carries the texture of its cell.
    EXPECT_EQ(sr(topGen->topShadowList)->color, engine::Color::Clear());
    EXPECT_EQ(sr(topGen->topNumberShadowList)->sprite, topGen->tobNumberShadow);
    EXPECT_EQ(sr(topGen->topNumberShadowList)->color, engine::Color::Clear());
    // Only the frame takes taps; its handler reports the cell.
    auto* handler = topGen->topFrameList[i]->GetComponent<TopEventHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->Tag, tag);
    EXPECT_NE(topGen->topFrameList[i]->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(topGen->topNumberList[i]->GetComponent<engine::Collider>(), nullptr);
  }
  // A search by tag finds the cell's body, its four sides and its five top objects.
  EXPECT_EQ(engine::FindWithTag("1:2").size(), 10u);
}

TEST(TopGeneratorMesh, ColliderSquareFacesTheViewer) {
  engine::Engine engine;
  // MeshGenerator builds the mesh with a short-lived object named "Quad" plus the tag, so the test
  // gives it a loaded scene to work in.
  engine.RegisterScene(0, [](engine::Scene&) {});
  engine.LoadScene(0);
  engine::MeshPtr mesh = TopGenerator::MeshGenerator(1.1f, "1:1");
  ASSERT_NE(mesh, nullptr);
  // The argument is half the side: 1.1 gives a square 2.2 wide before the frame's own scale of
  // 0.82 is applied.
  const std::vector<Vec3> vertices{{-1.1f, -1.1f, 0}, {1.1f, -1.1f, 0}, {-1.1f, 1.1f, 0}, {1.1f, 1.1f, 0}};
  EXPECT_EQ(mesh->vertices, vertices);
  EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 2, 1, 2, 3, 1}));
  EXPECT_EQ(mesh->normals, std::vector<Vec3>(4, Vec3(0, 0, -1)));
  EXPECT_EQ(mesh->uv, (std::vector<engine::Vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  for (int t = 0; t < 2; ++t) {  // both triangles wind towards -z
    const Vec3 a = mesh->vertices[std::size_t(mesh->triangles[std::size_t(3 * t)])];
    const Vec3 b = mesh->vertices[std::size_t(mesh->triangles[std::size_t(3 * t + 1)])];
    const Vec3 c = mesh->vertices[std::size_t(mesh->triangles[std::size_t(3 * t + 2)])];
    // The z part of the cross product tells the winding. For the corners 0, 2, 1 the edges are (0,
    // 2.2) and (2.2, 0), which gives 0 - 2.2 * 2.2 = -4.84, so the face looks towards the camera.
    EXPECT_LT(glm::cross(b - a, c - a).z, 0);
  }
  EXPECT_EQ(engine::Find("Quad1:1"), nullptr);  // the holder is gone, the mesh lives on
}

TEST_F(BoardBuild, FrameColliderTakesTapsWithinItsSquareOnly) {
  std::vector<std::string> downs;
  // Each frame raises its own event, so a listener is added to all nine. They write to one list,
  // which also reveals a tap that reaches two cells.
  for (GameObject* frame : topGen->topFrameList) {
    frame->GetComponent<TopEventHandler>()->OnButtonDownOnTop.Add(
        engine::Delegate<std::string>::Action(frame, [&downs](std::string tag) { downs.push_back(tag); }));
  }
  engine.Frame();
  const engine::Camera* cam = engine::Camera::Main();
  ASSERT_NE(cam, nullptr);
  struct Case {
    float dx, dy;
    std::string hit;  // "" for none
  };
  // The frame is 0.902 wide on each side of the centre of "1:1"; the gap to "1:2" is 0.396 wide.
  const Case cases[] = {{0, 0, "1:1"},     {0.89f, 0.89f, "1:1"}, {-0.89f, 0.5f, "1:1"}, {0.92f, 0, ""},
                        {1.1f, 0, ""},     {1.28f, 0, ""},        {1.32f, 0, "1:2"},     {0, -1.1f, ""},
                        {0.5f, -0.915f, ""}};
  // The half width is 1.1 * 0.82 = 0.902, so 0.89 hits and 0.92 misses. The next frame begins at
  // 2.2 - 0.902 = 1.298, so 1.28 is still in the gap and 1.32 hits "1:2".
  for (const Case& c : cases) {
    downs.clear();
    // Projects a point at the frames' own depth. With a perspective camera, a point at another z
    // would put the pointer over a different spot of the board.
    const engine::Vec2 screen = cam->WorldToScreenPoint({c.dx, c.dy, 0.01f}, engine.ScreenSize());
    auto& in = engine.injectedInput();
    in.pointer = screen;
    in.buttonDown = in.buttonHeld = true;
    engine.Frame();
    // The release gets a frame of its own, so that the next case begins with a new press.
    in.buttonHeld = false;
    in.buttonUp = true;
    engine.Frame();
    if (c.hit.empty())
      EXPECT_TRUE(downs.empty()) << c.dx << "," << c.dy << " hit " << (downs.empty() ? "" : downs[0]);
    else
      EXPECT_EQ(downs, std::vector<std::string>{c.hit}) << c.dx << "," << c.dy;
  }
}

// Failures in a builder come out of LoadScene itself. The two exception types tell the causes
// apart: std::out_of_range is not a std::runtime_error, so neither check can pass on the other's
// error.
TEST(BoardBuildErrors, MissingParentOrTextureStopsTheBuild) {
  engine::Engine engine;
  engine.RegisterScene(0, [](engine::Scene& s) { s.Create("Columns").AddComponent<ColumnGenerator>(); });
  EXPECT_THROW(engine.LoadScene(0), std::runtime_error);  // no "GameColumns"
  engine.RegisterScene(1, [](engine::Scene& s) {
    // The parents are supplied here so that the build gets past finding them and fails on the
    // missing texture.
    for (const char* name : {"TopFrame", "TopNumber", "TopTexture", "TopShadow", "TopNumShadow"}) s.Create(name);
    s.Create("Tops").AddComponent<TopGenerator>();  // no textures handed in
  });
  EXPECT_THROW(engine.LoadScene(1), std::out_of_range);
}

}  // namespace
