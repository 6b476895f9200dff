// World drawing: sprites where the camera maths puts them, lit meshes, order, blending, tiling.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/SpriteRenderer.h"
#include "tests/render/RenderHarness.h"
#include "tests/support/RenderTestScene.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using namespace render_test;

engine::Camera& MainCamera() { return *engine::Camera::Main(); }

// The render test scene's camera alone: at z = -10 looking along +z.
void AddCamera(engine::Scene& s) {
  auto& cam = s.Create("Main Camera");
  cam.transform.localPosition = {0, 0, -10};
  cam.AddComponent<engine::Camera>().background = kBackground;
}

engine::FrameImage::Pixel PixelAt(const engine::FrameImage& f, Vec2 p) { return f.At(int(p.x), int(p.y)); }

struct View {
  const char* name;
  int width, height;
  Vec3 cameraPosition;
  Vec3 cameraEuler;
};
void PrintTo(const View& c, std::ostream* os) { *os << c.name; }

class TopsTest : public ::testing::TestWithParam<View> {};

// Every top is drawn where WorldToScreenPoint (and so the tap ray) puts it: its colour inside
// its edges, the background in the gaps beside it, for several window shapes and views.
TEST_P(TopsTest, TopsAppearWhereTheCameraProjectsThem) {
  const View v = GetParam();
  RENDER_OPEN_OR_SKIP(h, v.width, v.height, BuildScene);
  auto& cam = MainCamera();
  cam.transform().localPosition = v.cameraPosition;
  cam.transform().localRotation = engine::EulerDegrees(v.cameraEuler.x, v.cameraEuler.y, v.cameraEuler.z);
  const engine::FrameImage& f = h->Frame();
  const Vec2 screen = h->Screen();
  ASSERT_EQ(f.width, v.width);
  const float inside = kTopSize * 0.42f, gap = kTopSize * 0.5f + 0.3f;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const Vec3 c = TopCentre(row, col);
      SCOPED_TRACE(std::to_string(row) + ":" + std::to_string(col));
      for (Vec3 d : {Vec3(0), Vec3(inside, 0, 0), Vec3(-inside, 0, 0), Vec3(0, inside, 0), Vec3(0, -inside, 0),
                     Vec3(inside, inside, 0), Vec3(-inside, -inside, 0)})
        EXPECT_TRUE(Near(PixelAt(f, cam.WorldToScreenPoint(c + d, screen)), TopColor(row, col)))
            << "at offset " << d.x << "," << d.y;
      // The gap to the right of the top and below it (the board's outer gaps too).
      for (Vec3 d : {Vec3(gap, 0, 0), Vec3(0, -gap, 0)}) {
        const Vec2 p = cam.WorldToScreenPoint(c + d, screen);
        if (p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y) {
          EXPECT_TRUE(Near(PixelAt(f, p), kBackground)) << "gap at offset " << d.x << "," << d.y;
        }
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, TopsTest,
                         ::testing::Values(View{"Portrait", 540, 960, {0, 0, -10}, {0, 0, 0}},
                                           View{"Landscape", 960, 540, {0, 0, -10}, {0, 0, 0}},
                                           View{"Tilted", 600, 600, {1.5f, -6, -8}, {-35, -10, 5}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The cube is lit (darker than its colour, brighter than the ambient share), hides a sprite
// behind it and is covered by a sprite in front of it.
TEST(WorldRenderTest, MeshesAreLitAndDepthTestedAgainstSprites) {
  RENDER_OPEN_OR_SKIP(h, 540, 960, [](engine::Scene& s) {
    BuildScene(s);
    for (float z : {3.0f, -3.0f}) {
      auto& o = s.Create(z > 0 ? "Behind" : "Front");
      // On a camera ray through the cube, 3 units behind or in front of its centre.
      const float k = (z + 10) / 10, dx = z > 0 ? -0.25f : 0.3f;
      o.transform.localPosition = {(-2.2f + dx) * k, -4.3f * k, z};
      auto& sr = o.AddComponent<engine::SpriteRenderer>();
      sr.sprite = MadeSprite(z > 0 ? 40 : 20);
      sr.color = z > 0 ? Color{0, 1, 0, 1} : Color{1, 1, 1, 1};
      sr.sortingOrder = z > 0 ? 10 : 0;  // order does not let a sprite through a mesh
    }
  });
  const engine::FrameImage& f = h->Frame();
  auto& cam = MainCamera();
  const auto front = PixelAt(f, cam.WorldToScreenPoint(h->engine->Find("Front")->transform.position(), h->Screen()));
  EXPECT_TRUE(Near(front, Color::White()));
  const auto behind = PixelAt(f, cam.WorldToScreenPoint(h->engine->Find("Behind")->transform.position(), h->Screen()));
  EXPECT_FALSE(Near(behind, Color{0, 1, 0, 1}, 40));
  EXPECT_GT(behind.r, behind.g);  // the orange cube, lit
  EXPECT_LE(behind.r, int(kCubeColor.r * 255) + 2);
  EXPECT_GE(behind.r, int(kCubeColor.r * 255 * 0.4f) - 2);
}

// An opaque backdrop over the whole screen paints over the ground behind it, whose depth still
// hides a sprite below it, while a sprite between the two shows; a backdrop that leaves part of
// the screen, or lets light through, shows the lit ground there. A flat ground parallel to the
// backdrop (as the game's) is not drawn at all: the backdrop, drawn first, takes its depth.
TEST(WorldRenderTest, AGroundBehindABackdropShowsOnlyWhereTheBackdropLetsIt) {
  const Color grey{0.5f, 0.5f, 0.5f, 1}, red{1, 0, 0, 1};
  struct Case {
    const char* name;
    float left, right, alpha;  // the backdrop's extent in x at z = 0, its opacity
    bool flat;                 // a flat square for the ground, else a slab
  } cases[] = {{"whole screen", -15, 15, 1, false}, {"left half", -15, 0, 1, false}, {"translucent", -15, 15, 0.5f, false},
               {"flat ground", -15, 15, 1, true},   {"flat, left half", -15, 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RENDER_OPEN_OR_SKIP(h, 270, 480, [&](engine::Scene& s) {
      AddCamera(s);
      engine::GameObject* ground = nullptr;
      if (c.flat) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = {{-30, -30, 0}, {30, -30, 0}, {-30, 30, 0}, {30, 30, 0}};
        mesh->triangles = {0, 2, 1, 2, 3, 1};
        mesh->normals.assign(4, {0, 0, -1});
        ground = &s.Create("Ground");
        ground->AddComponent<engine::MeshFilter>().mesh = mesh;
        ground->AddComponent<engine::MeshRenderer>();
        ground->transform.localPosition = {0, 0, 0.5f};
      } else {
        ground = &s.CreatePrimitiveCube("Ground");
        ground->transform.localPosition = {0, 0, 0.5f};
        ground->transform.localScale = {60, 60, 0.1f};
      }
      ground->GetComponent<engine::MeshRenderer>()->color = red;
      const auto sprite = [&](const char* name, Vec3 at, Vec2 scale, Color color, int order) {
        auto& o = s.Create(name);
        o.transform.localPosition = at;
        o.transform.localScale = {scale.x, scale.y, 1};
        auto& sr = o.AddComponent<engine::SpriteRenderer>();
        sr.sprite = MadeSprite(100);
        sr.color = color;
        sr.sortingOrder = order;
      };
      sprite("Backdrop", {(c.left + c.right) / 2, 0, 0}, {c.right - c.left, 30}, {0.5f, 0.5f, 0.5f, c.alpha}, -100);
      sprite("BelowTheGround", {-1, 0, 2}, {1, 1}, {0, 1, 0, 1}, 0);
      sprite("BetweenTheTwo", {-1, 2, 0.25f}, {1, 1}, {0, 0, 1, 1}, 0);
    });
    const engine::FrameImage& f = h->Frame();
    auto& cam = MainCamera();
    const auto at = [&](Vec3 p) { return PixelAt(f, cam.WorldToScreenPoint(p, h->Screen())); };
    const auto left = at({-1, 0, 2}), right = at({1, 0, 0}), between = at({-1, 2, 0.25f});
    if (c.alpha < 1) {
      EXPECT_GT(left.r, left.g + 30) << "the lit ground through the backdrop";
      continue;
    }
    EXPECT_TRUE(Near(left, grey)) << "the sprite below the ground, or the ground, shows through";
    EXPECT_TRUE(between.b > 200 && between.r < 10) << "the sprite between backdrop and ground: " << int(between.r) << ","
                                                   << int(between.g) << "," << int(between.b);
    if (c.right > 0) EXPECT_TRUE(Near(right, grey));
    else EXPECT_TRUE(right.r > 90 && right.g < 10) << "the ground beside the backdrop: " << int(right.r) << "," << int(right.g);
  }
}

// Sprites blend in list order: sorting order first, then back to front; alpha mixes.
TEST(WorldRenderTest, SpritesBlendBySortingOrderThenDepth) {
  RENDER_OPEN_OR_SKIP(h, 540, 960, [](engine::Scene& s) {
    BuildScene(s);
    const auto add = [&](const char* name, Vec3 pos, Color color, int order) {
      auto& o = s.Create(name);
      o.transform.localPosition = pos;
      auto& sr = o.AddComponent<engine::SpriteRenderer>();
      sr.sprite = MadeSprite(60);
      sr.color = color;
      sr.sortingOrder = order;
    };
    add("FarButLater", {2.2f, 2.2f, 1}, {0, 0, 1, 1}, 5);        // covers the nearer one: higher order
    add("NearButEarlier", {2.2f, 2.2f, -1}, {1, 0, 0, 1}, 4);
    add("HalfWhite", {0, 2.2f, -1}, {1, 1, 1, 0.5f}, 0);          // over the grey top
  });
  const engine::FrameImage& f = h->Frame();
  auto& cam = MainCamera();
  EXPECT_TRUE(Near(PixelAt(f, cam.WorldToScreenPoint({2.2f, 2.2f, 1}, h->Screen())), Color{0, 0, 1, 1}));
  EXPECT_TRUE(Near(PixelAt(f, cam.WorldToScreenPoint({0, 2.2f, -1}, h->Screen())),
                   Mix(Color::White(), TopColor(2, 1), 0.5f), 3));
}

// An image file's top row is drawn at the top and its left column on the left; tiled drawing
// repeats whole tiles of the sprite's size with one tile centred on the object.
TEST(WorldRenderTest, TexturesKeepTheirOrientationAndTile) {
  TempFolder dir{"render"};
  const engine::SpritePtr sprite = QuadSprite(dir.str());
  RENDER_OPEN_OR_SKIP(h, 540, 960, [&](engine::Scene& s) {
    AddCamera(s);
    auto& simple = s.Create("Simple");
    simple.transform.localPosition = {0, 2.5f, 0};
    simple.AddComponent<engine::SpriteRenderer>().sprite = sprite;
    auto& tiled = s.Create("Tiled");
    tiled.transform.localPosition = {0, -2.5f, 0};
    auto& sr = tiled.AddComponent<engine::SpriteRenderer>();
    sr.sprite = sprite;
    sr.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
    sr.size = {4, 2};
  });
  const engine::FrameImage& f = h->Frame();
  auto& cam = MainCamera();
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white = Color::White();
  const auto at = [&](Vec3 p) { return PixelAt(f, cam.WorldToScreenPoint(p, h->Screen())); };
  EXPECT_TRUE(Near(at({-0.5f, 3, 0}), red));
  EXPECT_TRUE(Near(at({0.5f, 3, 0}), green));
  EXPECT_TRUE(Near(at({-0.5f, 2, 0}), blue));
  EXPECT_TRUE(Near(at({0.5f, 2, 0}), white));
  // Tiles at x in [-1, 1] whole, halves beside it: columns right, left | left, right.
  const float xs[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
  const Color top[4] = {green, red, green, red}, bottom[4] = {white, blue, white, blue};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(at({xs[i], -2, 0}), top[i])) << "tile column " << i;
    EXPECT_TRUE(Near(at({xs[i], -3, 0}), bottom[i])) << "tile column " << i;
  }
}

}  // namespace
