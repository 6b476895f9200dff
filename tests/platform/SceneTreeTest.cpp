// Scene tree: lookups see active objects only, descendant order, re-parenting, Euler angles.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Mesh.h"

using namespace engine;

namespace {

// Checks the object tree, the lookups that read it, and the rotation and cube geometry under it.
// The fixture loads an empty scene, so each of its tests builds the objects it needs and then
// changes them step by step. Later expectations in a test depend on the state left by earlier
// lines, so the order of statements matters. The math tests need no engine and compare against
// values worked out by hand, within small tolerances.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// A quaternion and its negation turn a vector the same way, so the sign of the dot product is
// dropped. Both arguments must have unit length for 1 to mean equal.
void ExpectSameRotation(const Quat& a, const Quat& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// The load in the constructor gives scene() a scene to return before any test body runs.
struct SceneTreeTest : ::testing::Test {
  SceneTreeTest() {
    engine.RegisterScene(0, [](Scene&) {});
    engine.LoadScene(0);
  }
  Scene& scene() { return engine.scene(); }
  Engine engine;
};

TEST_F(SceneTreeTest, FindAndFindWithTagSeeActiveObjectsOnly) {
  GameObject& a = scene().Create("Cell");
  GameObject& hiddenParent = scene().Create("Parent");
  GameObject& b = scene().Create("Cell", &hiddenParent);
  a.tag = b.tag = "1:2";
  a.SetActive(false);
  // The first Cell is switched off itself, so the search passes over it and reaches the second.
  EXPECT_EQ(engine.Find("Cell"), &b);
  // The second Cell's own flag stays on; its parent alone now hides it, from the lookup by name
  // and by tag.
  hiddenParent.SetActive(false);
  EXPECT_EQ(engine.Find("Cell"), nullptr);
  EXPECT_TRUE(engine.FindWithTag("1:2").empty());
  EXPECT_EQ(scene().FindIncludingInactive("Cell"), &a);
  a.SetActive(true);
  hiddenParent.SetActive(true);
  EXPECT_EQ(engine.FindWithTag("1:2"), (std::vector<GameObject*>{&a, &b}));
  EXPECT_EQ(engine.Find("cell"), nullptr);  // exact names only
  scene().Destroy(a);
  EXPECT_EQ(engine.Find("Cell"), &b);
}

TEST_F(SceneTreeTest, DescendantsAreActiveObjectsBelowInDepthFirstSiblingOrder) {
  GameObject& root = scene().Create("Root");
  GameObject& x = scene().Create("X", &root);
  GameObject& x1 = scene().Create("X1", &x);
  GameObject& y = scene().Create("Y", &root);
  GameObject& off = scene().Create("Off", &root);
  scene().Create("UnderOff", &off);
  // Created after Y, yet expected before it: the walk finishes everything under X first, and
  // creation order counts only among siblings.
  GameObject& x2 = scene().Create("X2", &x);
  off.SetActive(false);
  // Moving an object to another parent puts it last among its new siblings.
  GameObject& z = scene().Create("Z");
  z.transform.SetParent(&x1.transform);
  EXPECT_EQ(root.Descendants(), (std::vector<GameObject*>{&x, &x1, &z, &x2, &y}));
  // Unlike Descendants, FindChild also reaches an object below an inactive one.
  EXPECT_EQ(root.FindChild("UnderOff")->name, "UnderOff");
}

TEST_F(SceneTreeTest, SetParentKeepsWorldOrLocalPlacement) {
  GameObject& parent = scene().Create("P");
  parent.transform.localPosition = {10, 0, 0};
  parent.transform.localRotation = EulerDegrees(0, 0, 90);
  parent.transform.localScale = {2, 2, 2};
  GameObject& child = scene().Create("C");
  child.transform.localPosition = {1, 2, 3};

  // Keeping the world placement means undoing the parent's: an offset of (-9, 2, 3), turned back
  // by 90° about z, is (2, 9, 3), and halved gives a local position of (1, 4.5, 1.5). The local
  // scale becomes 1 / 2 = 0.5.
  child.transform.SetParent(&parent.transform, true);
  ExpectNear(child.transform.position(), {1, 2, 3});
  ExpectNear(child.transform.localScale, {0.5f, 0.5f, 0.5f});
  ExpectSameRotation(child.transform.rotation(), Quat(1, 0, 0, 0));

  GameObject& other = scene().Create("O");
  other.transform.localPosition = {1, 0, 0};
  other.transform.SetParent(&parent.transform, false);
  ExpectNear(other.transform.localPosition, {1, 0, 0});
  ExpectNear(other.transform.position(), {10, 2, 0});  // rotated by 90° about z, scaled by 2

  other.transform.SetPosition({0, 0, 5});
  ExpectNear(other.transform.position(), {0, 0, 5});
  // The second object is already a child of the first, so this move would close a loop in the tree
  // and must be refused.
  EXPECT_THROW(parent.transform.SetParent(&other.transform), std::logic_error);
}

// Active state, component lookups and the main camera are cached; each must follow every kind
// of change made after it was read.
TEST_F(SceneTreeTest, CachedStateFollowsEveryChange) {
  GameObject& root = scene().Create("Root");
  GameObject& child = scene().Create("Child", &root);
  GameObject& other = scene().Create("Other");
  EXPECT_TRUE(child.activeInHierarchy());
  root.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag was never touched: leaving the inactive root for an active parent is
  // enough to make it active again.
  child.transform.SetParent(&other.transform);
  EXPECT_TRUE(child.activeInHierarchy());
  other.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  other.SetActive(true);

  // The miss is read before the component is added, so a remembered "none" has to be dropped as
  // well as a remembered hit.
  EXPECT_EQ(child.GetComponent<MeshFilter>(), nullptr);
  MeshFilter& first = child.AddComponent<MeshFilter>();
  MeshFilter& second = child.AddComponent<MeshFilter>();
  EXPECT_EQ(child.GetComponent<MeshFilter>(), &first);
  EXPECT_EQ(child.GetComponents<MeshFilter>(), (std::vector<MeshFilter*>{&first, &second}));
  EXPECT_EQ(child.GetComponent<Component>(), &first);  // a base type finds derived ones
  child.DestroyComponent(first);
  EXPECT_EQ(child.GetComponent<MeshFilter>(), &second);

  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& late = scene().Create("Late").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &late);
  Camera& early = root.AddComponent<Camera>();  // on an inactive object: not main
  EXPECT_EQ(Camera::Main(), &late);
  root.SetActive(true);  // created first, so it comes first
  EXPECT_EQ(Camera::Main(), &early);
  // Disables only the component while its object stays active; the next step instead deactivates
  // the object and leaves its camera enabled.
  early.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &late);
  late.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

// Expected quaternions list w first. For -90° about x, w is cos(-45°) = s and x is sin(-45°) = -s.
// Components are compared with their signs, so a negated quaternion would fail here although it is
// the same rotation.
TEST(MathTest, EulerAnglesTurnAboutZThenXThenY) {
  const float s = std::sqrt(2.0f) / 2;
  const struct { Vec3 euler; Quat xyzw; } cases[] = {
      {{-90, 0, 0}, {s, -s, 0, 0}},
      {{90, 0, 0}, {s, s, 0, 0}},
      {{0, -90, -90}, {0.5f, 0.5f, -0.5f, -0.5f}},
      {{0, 0, 0}, {1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const Quat q = EulerDegrees(c.euler.x, c.euler.y, c.euler.z);
    EXPECT_NEAR(q.w, c.xyzw.w, 1e-6f);
    EXPECT_NEAR(q.x, c.xyzw.x, 1e-6f);
    EXPECT_NEAR(q.y, c.xyzw.y, 1e-6f);
    EXPECT_NEAR(q.z, c.xyzw.z, 1e-6f);
  }
  // z first: (1,0,0) turned 90° about z is (0,1,0), then 90° about x is (0,0,1).
  ExpectNear(EulerDegrees(90, 0, 90) * Vec3(1, 0, 0), {0, 0, 1});
}

// Six faces with four corners each make 24 vertices, since a corner needs a different normal on
// each face it touches; two triangles a face make 6 * 2 * 3 = 36 indices.
TEST(MathTest, CubeIsAUnitBoxWoundClockwiseSeenFromOutside) {
  auto cube = Mesh::Cube();
  ASSERT_EQ(cube->vertices.size(), 24u);
  ASSERT_EQ(cube->triangles.size(), 36u);
  for (std::size_t i = 0; i < cube->triangles.size(); i += 3) {
    const Vec3 a = cube->vertices[cube->triangles[i]], b = cube->vertices[cube->triangles[i + 1]],
               c = cube->vertices[cube->triangles[i + 2]];
    const Vec3 n = cube->normals[cube->triangles[i]];
    // The cross product must point the same way as the stored normal, which in left-handed axes
    // means clockwise from outside. Swapping two indices of a triangle flips its sign.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0);
    // Each face lies half a unit from the origin along its normal, so the box is centred there.
    EXPECT_NEAR(glm::dot(a, n), 0.5f, 1e-6f);
  }
}

}  // namespace
