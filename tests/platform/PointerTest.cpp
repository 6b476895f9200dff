// Pointer input: collider hits through the main camera, collider callbacks, UI presses and clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Probe.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/UI.h"
#include "platform/headless/HeadlessBackend.h"

using namespace engine;
using enginetest::Log;
using enginetest::Only;
using V = std::vector<std::string>;

namespace {

// The game's square collider mesh: both triangles face −z.
MeshPtr Square(float h) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}};
  m->triangles = {0, 2, 1, 2, 3, 1};
  return m;
}

struct PointerTest : ::testing::Test {
  PointerTest() {
    Log().clear();
    engine.RegisterScene(0, [this](Scene& s) {
      GameObject& cam = s.Create("Camera");
      cam.transform.localPosition = {0, 0, -10};
      camera = &cam.AddComponent<Camera>();
      for (float x : {-1.1f, 1.1f}) {
        GameObject& q = s.Create(x < 0 ? "Left" : "Right");
        q.transform.localPosition = {x, 0, 0};
        q.AddComponent<MeshCollider>().sharedMesh = Square(0.9f);
        q.AddComponent<enginetest::Probe>();
      }
    });
    engine.LoadScene(0);
  }
  Vec2 ScreenOf(Vec3 world) { return camera->WorldToScreenPoint(world, engine.ScreenSize()); }
  void Press(Vec2 at) { Step(at, true, true, false); }
  void Hold(Vec2 at) { Step(at, false, true, false); }
  void Release(Vec2 at) { Step(at, false, false, true); }
  void Step(Vec2 at, bool down, bool held, bool up) {
    auto& in = engine.injectedInput();
    in.pointer = at;
    in.buttonDown = down;
    in.buttonHeld = held;
    in.buttonUp = up;
    engine.Frame();
  }
  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(PointerTest, ScreenPointToRayAndWorldToScreenPointAreInverse) {
  camera->transform().localRotation = EulerDegrees(20, -30, 10);
  const Vec2 screen = engine.ScreenSize();
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(1.5f, -2, 3), Vec3(-4, 4, 1)}) {
    const Vec2 s = camera->WorldToScreenPoint(p, screen);
    const Ray r = camera->ScreenPointToRay(s, screen);
    const Vec3 toP = glm::normalize(p - r.origin);
    EXPECT_NEAR(glm::dot(toP, r.direction), 1.0f, 1e-6f);
  }
  camera->transform().localRotation = Quat(1, 0, 0, 0);
  const Vec2 centre = ScreenOf({0, 0, 0});
  EXPECT_NEAR(centre.x, 540, 1e-3f);
  EXPECT_NEAR(centre.y, 960, 1e-3f);
  EXPECT_GT(ScreenOf({1, 1, 0}).x, 540);  // x right, y up on screen
  EXPECT_GT(ScreenOf({1, 1, 0}).y, 960);
}

TEST_F(PointerTest, RayHitsTheColliderUnderThePointerAndMissesTheGap) {
  const Vec2 screen = engine.ScreenSize();
  const struct { Vec3 world; const char* hit; } cases[] = {
      {{-1.1f, 0, 0}, "Left"}, {{1.1f, 0, 0}, "Right"}, {{0, 0, 0}, nullptr},
      {{1.1f + 0.89f, 0.89f, 0}, "Right"}, {{1.1f + 0.91f, 0, 0}, nullptr},
  };
  for (const auto& c : cases) {
    auto hit = Physics::Raycast(engine.scene(), camera->ScreenPointToRay(ScreenOf(c.world), screen));
    if (!c.hit) {
      EXPECT_FALSE(hit) << c.world.x;
      continue;
    }
    ASSERT_TRUE(hit) << c.world.x;
    EXPECT_EQ(hit->collider->gameObject().name, c.hit);
    EXPECT_NEAR(hit->distance, glm::length(c.world - Vec3(0, 0, -10)), 1e-3f);
  }
}

TEST_F(PointerTest, UpAsButtonOnlyWhenReleasedOverThePressedCollider) {
  const Vec2 left = ScreenOf({-1.1f, 0, 0}), right = ScreenOf({1.1f, 0, 0}), gap = ScreenOf({0, 0, 0});
  Press(left);
  Hold(left);
  Release(left);
  EXPECT_EQ(Only("Left:OnMouse"), (V{"Left:OnMouseDown", "Left:OnMouseOver", "Left:OnMouseOver",
                                    "Left:OnMouseOver", "Left:OnMouseUpAsButton"}));
  Log().clear();
  Press(left);
  Release(right);  // ends on the other collider
  Press(left);
  Release(gap);
  EXPECT_TRUE(Only("UpAsButton").empty());
  Log().clear();
  Step(right, true, true, true);  // down and up in one frame
  EXPECT_EQ(Only("OnMouse"), (V{"Right:OnMouseDown", "Right:OnMouseOver", "Right:OnMouseUpAsButton"}));
}

// Rays are cast only for a button event: hovering calls nothing, while a press held over the
// collider still calls OnMouseOver in each frame it is over it.
TEST_F(PointerTest, OverCallbacksNeedTheButton) {
  const Vec2 left = ScreenOf({-1.1f, 0, 0}), gap = ScreenOf({0, 0, 0});
  Step(left, false, false, false);
  Step(left, false, false, false);
  EXPECT_TRUE(Only("OnMouse").empty());
  Press(left);
  Hold(left);
  Hold(gap);
  Step(gap, false, false, false);
  Release(gap);
  EXPECT_EQ(Only("OnMouse"), (V{"Left:OnMouseDown", "Left:OnMouseOver", "Left:OnMouseOver"}));
}

struct Clicks {
  int count = 0;
  void On() { ++count; }
};

struct UiTest : PointerTest {
  UiTest() {
    GameObject& canvas = engine.scene().Create("Canvas");
    canvasC = &canvas.AddComponent<Canvas>();
    GameObject& panel = engine.scene().Create("Panel", &canvas);
    panel.AddComponent<RectTransform>().size = {600, 600};
    panel.transform.localPosition = {0, 300, 0};
    button = &engine.scene().Create("Button", &panel);
    button->AddComponent<RectTransform>().size = {200, 100};
    button->transform.localPosition = {100, 0, 0};
    button->AddComponent<Image>();
    button->AddComponent<Button>().onClick.Add(&clicks, &Clicks::On);
    label = &engine.scene().Create("Label", button);
    label->AddComponent<RectTransform>().stretch = true;
    label->AddComponent<Text>().raycastTarget = true;
  }
  Vec2 Screen(Vec2 canvasPoint) { return CanvasToScreen(*canvasC, canvasPoint, engine.ScreenSize()); }
  void Tap(Vec2 canvasPoint) {
    Press(Screen(canvasPoint));
    Release(Screen(canvasPoint));
  }
  Canvas* canvasC = nullptr;
  GameObject* button = nullptr;
  GameObject* label = nullptr;
  Clicks clicks;
};

TEST_F(UiTest, ClickThroughThePointerOnTheButtonOrItsChild) {
  Tap({100, 300});
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), button);
  Tap({100 + 99, 300 + 49});  // the child label resolves to its button
  EXPECT_EQ(clicks.count, 2);
  Tap({100 + 101, 300});  // just outside
  EXPECT_EQ(clicks.count, 2);
  Press(Screen({100, 300}));
  Release(Screen({-300, 300}));  // released elsewhere
  EXPECT_EQ(clicks.count, 2);
}

TEST_F(UiTest, ScaleAndRotationOfParentsApply) {
  GameObject& panel = *engine.scene().Find("Panel");
  panel.transform.localScale = {2, 2, 1};
  Tap({200 + 190, 300});  // the button now spans 400 canvas units about x = 200
  EXPECT_EQ(clicks.count, 1);
  panel.transform.localScale = {1, 1, 1};
  panel.transform.localRotation = RotationZ(90);  // (100, 0) turns to (0, 100)
  Tap({0, 400});
  EXPECT_EQ(clicks.count, 2);
  // A flat element (z scale 0, as the folded map panel) still takes the pointer.
  panel.transform.localRotation = Quat(1, 0, 0, 0);
  button->transform.localScale = {0.63f, 0.49f, 0};
  Tap({100 + 60, 300 + 20});
  EXPECT_EQ(clicks.count, 3);
}

TEST_F(UiTest, RaycastTargetOnTopBlocksAndNonInteractableDoesNotClick) {
  GameObject& curtain = engine.scene().Create("Curtain", engine.scene().Find("Canvas"));
  curtain.AddComponent<RectTransform>().stretch = true;
  Image& img = curtain.AddComponent<Image>();
  Tap({100, 300});
  EXPECT_EQ(clicks.count, 0);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &curtain);
  img.raycastTarget = false;
  Tap({100, 300});
  EXPECT_EQ(clicks.count, 1);
  button->GetComponent<Button>()->interactable = false;
  Tap({100, 300});
  EXPECT_EQ(clicks.count, 1);
}

TEST_F(UiTest, WorldCollidersAreNotBlockedByTheUi) {
  GameObject& curtain = engine.scene().Create("Curtain", engine.scene().Find("Canvas"));
  curtain.AddComponent<RectTransform>().stretch = true;
  curtain.AddComponent<Image>();
  Press(ScreenOf({-1.1f, 0, 0}));
  EXPECT_EQ(Only("OnMouseDown"), (V{"Left:OnMouseDown"}));
}

// A curtain on a world-shielding canvas hides the colliders while it catches the pointer.
TEST_F(UiTest, AWorldShieldingCanvasHidesTheCollidersUnderItsCurtain) {
  GameObject& root = engine.scene().Create("CurtainCanvas");
  root.AddComponent<Canvas>().shieldsWorld = true;
  GameObject& curtain = engine.scene().Create("Curtain", &root);
  curtain.AddComponent<RectTransform>().stretch = true;
  Image& image = curtain.AddComponent<Image>();
  Press(ScreenOf({-1.1f, 0, 0}));
  Release(ScreenOf({-1.1f, 0, 0}));
  EXPECT_TRUE(Only("OnMouse").empty());
  image.raycastTarget = false;  // a curtain at rest lets presses through
  Press(ScreenOf({-1.1f, 0, 0}));
  EXPECT_EQ(Only("OnMouseDown"), (V{"Left:OnMouseDown"}));
}

TEST(CanvasTest, FitsTheScreenAndCentres) {
  HeadlessBackend wide(Vec2(2160, 1920));
  Engine engine(&wide);
  Canvas c;
  EXPECT_FLOAT_EQ(c.ScaleFor(wide.ScreenSize()), 1.0f);
  const Vec2 centre = ScreenToCanvas(c, {1080, 960}, wide.ScreenSize());
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  EXPECT_NEAR(centre.y, 0, 1e-4f);
  const Vec2 small = Vec2(540, 960);
  EXPECT_FLOAT_EQ(c.ScaleFor(small), 0.5f);
  const Vec2 corner = CanvasToScreen(c, {540, 960}, small);
  EXPECT_NEAR(corner.x, 540, 1e-4f);
  EXPECT_NEAR(corner.y, 960, 1e-4f);
}

// On a screen taller than the reference the canvas rect grows to the screen's shape, and an
// element pinned to the top edge follows that edge; a centred one stays at the centre.
TEST(CanvasTest, ATallScreenWidensTheRectAndEdgeAnchorsFollowIt) {
  HeadlessBackend tall(Vec2(540, 1170));
  Engine engine(&tall);
  engine.RegisterScene(0, [](Scene& s) {
    GameObject& canvas = s.Create("Canvas");
    canvas.AddComponent<Canvas>();
    for (float anchorY : {1.0f, 0.5f, 0.0f}) {
      GameObject& e = s.Create("Element" + std::to_string(int(anchorY * 2)), &canvas);
      e.AddComponent<RectTransform>().anchor = {0.5f, anchorY};
    }
  });
  engine.LoadScene(0);
  const Canvas& c = *engine.Find("Canvas")->GetComponent<Canvas>();
  EXPECT_EQ(c.Rect(), Vec2(1080, 2340));
  const struct {
    const char* name;
    float screenY;  // where local (0, 0) lands
  } cases[] = {{"Element2", 1170}, {"Element1", 585}, {"Element0", 0}};
  for (const auto& k : cases) {
    const UIFrame f = UIFrameOf(*engine.Find(k.name));
    EXPECT_NEAR(CanvasToScreen(c, Vec2(f.matrix[3]), tall.ScreenSize()).y, k.screenY, 1e-3f) << k.name;
  }
}

// Safe-area insets (a notch above, a bar below) move what is anchored to an edge in by the
// inset, through children that span their parent; centred elements, stretched ones and the
// children of a sized element stay where they were.
TEST(CanvasTest, EdgeAnchorsKeepInsideTheSafeInsets) {
  HeadlessBackend tall(Vec2(540, 1170));
  Engine engine(&tall);
  engine.SetSafeInsets({10, 20, 0, 47});
  engine.RegisterScene(0, [](Scene& s) {
    GameObject& canvas = s.Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& spanning = s.Create("Spanning", &canvas);
    spanning.AddComponent<RectTransform>().stretch = true;
    GameObject& sized = s.Create("Sized", &canvas);
    sized.AddComponent<RectTransform>().size = {400, 400};
    const struct {
      const char* name;
      GameObject* parent;
      Vec2 anchor;
    } elements[] = {{"Top", &canvas, {0.5f, 1}},          {"Bottom", &canvas, {0.5f, 0}},
                    {"Left", &canvas, {0, 0.5f}},         {"Centre", &canvas, {0.5f, 0.5f}},
                    {"TopThrough", &spanning, {0.5f, 1}}, {"TopOfSized", &sized, {0.5f, 1}}};
    for (const auto& e : elements) s.Create(e.name, e.parent).AddComponent<RectTransform>().anchor = e.anchor;
  });
  engine.LoadScene(0);
  const Canvas& c = *engine.Find("Canvas")->GetComponent<Canvas>();
  const struct {
    const char* name;
    Vec2 screen;  // where local (0, 0) lands, in pixels from the lower left
  } cases[] = {{"Top", {270, 1170 - 47}},       {"Bottom", {270, 20}},     {"Left", {10, 585}},
               {"Centre", {270, 585}},          {"Spanning", {270, 585}},  {"TopThrough", {270, 1170 - 47}},
               {"TopOfSized", {270, 585 + 100}}};
  for (const auto& k : cases) {
    const Vec2 at = CanvasToScreen(c, Vec2(UIFrameOf(*engine.Find(k.name)).matrix[3]), tall.ScreenSize());
    EXPECT_NEAR(at.x, k.screen.x, 1e-3f) << k.name;
    EXPECT_NEAR(at.y, k.screen.y, 1e-3f) << k.name;
  }
  EXPECT_EQ(UIFrameOf(*engine.Find("Spanning")).size, c.Rect()) << "a stretched element still reaches the edges";
}

// Narrower than its fit aspect, the camera widens its vertical view so that the width it sees
// stays that of the fit aspect; at that aspect or wider it keeps its field of view.
TEST(CameraTest, AFitAspectKeepsTheWidthSeenOnNarrowerScreens) {
  Camera cam;
  cam.fieldOfView = 60;
  cam.fitAspect = 9.0f / 16.0f;
  const float halfWidth = std::tan(glm::radians(30.0f)) * 9.0f / 16.0f;
  for (float aspect : {540.0f / 1170.0f, 540.0f / 1200.0f, 0.3f}) {
    const float fov = cam.FieldOfViewFor(aspect);
    EXPECT_GT(fov, 60);
    EXPECT_NEAR(std::tan(glm::radians(fov) * 0.5f) * aspect, halfWidth, 1e-5f) << aspect;
  }
  for (float aspect : {9.0f / 16.0f, 0.75f, 16.0f / 9.0f}) EXPECT_FLOAT_EQ(cam.FieldOfViewFor(aspect), 60) << aspect;
  cam.fitAspect = 0;
  EXPECT_FLOAT_EQ(cam.FieldOfViewFor(0.3f), 60);
}

}  // namespace

// A ray through any point of a quad's seam (the edge its two triangles share) hits it, for
// quads placed, turned and scaled as the tops are, seen straight on and at a slant.
TEST_F(PointerTest, RaysThroughTheSeamOfTwoTrianglesHit) {
  struct Placement {
    Vec3 at;
    Vec3 scale;
    Vec3 euler;
  };
  const Placement placements[] = {
      {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
      {{2.2f, -2.2f, -0.4f}, {1.64f, 1.64f, 1}, {0, 0, 0}},
      {{-2.2f, 2.2f, -1.3f}, {1.64f, 1.64f, 1}, {0, 0, 90}},
      {{0.37f, -1.9f, 0.2f}, {0.82f, 0.82f, 1}, {-90, 0, 0}},
      {{1.3f, 0.7f, -2.1f}, {2.05f, 1.3f, 1}, {35, 20, 10}},
  };
  const Vec3 eyes[] = {{0, 0, -10}, {3, -7, -9}, {-0.5f, 12, -1}};
  GameObject& quad = *engine.Find("Left");
  const auto& collider = *quad.GetComponent<MeshCollider>();
  int rays = 0, misses = 0;
  for (const Placement& p : placements)
    for (const Vec3& eye : eyes) {
      quad.transform.localPosition = p.at;
      quad.transform.localScale = p.scale;
      quad.transform.localRotation = EulerDegrees(p.euler.x, p.euler.y, p.euler.z);
      const Mat4 m = quad.transform.WorldMatrix();
      for (int i = 1; i < 200; ++i) {
        const float s = -0.9f + 1.8f * float(i) / 200;  // along the seam from (-h, h) to (h, -h)
        const Vec3 target(m * glm::vec4(-s, s, 0, 1));
        ++rays;
        if (!collider.Raycast(Ray{eye, glm::normalize(target - eye)})) ++misses;
      }
    }
  EXPECT_EQ(misses, 0) << "of " << rays << " rays through the seam";
}
