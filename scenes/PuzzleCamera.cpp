// The puzzle scene's camera: its resting views and the three prepared moves between them.
#include <cmath>

#include "platform/Camera.h"
#include "scenes/PuzzleParts.h"

namespace puzzle_scene {

namespace {

using engine::Quat;
using engine::Timeline;
using engine::Vec3;

// The rotation that makes the camera's +z look from `from` towards `at`.
Quat LookAt(Vec3 from, Vec3 at) {
  const Vec3 d = at - from;
  const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z));
  const float yaw = std::atan2(d.x, d.z);
  return engine::EulerDegrees(pitch * 57.29578f, yaw * 57.29578f, 0);
}

// The risen tops lie about 2.1 in front of the ground plane.
const Vec3 kBoardCentre{0, 0, -2};
// Top view: the nine tops fill the middle of a portrait screen, clear of the rows above and
// below it.
const Vec3 kTopPosition{0, -1.5f, -17.2f};
// Side view: tilted so that the south faces of the columns show, yet steep enough (about 66
// degrees) that a column ten higher than the one behind it hides none of that one's number.
const Vec3 kSideTarget{0, -0.6f, -2};
const Vec3 kSidePosition{0, -7.1f, -16.6f};
// The opening move starts far, low and aside and swings into the top view.
const Vec3 kIntroStart{1.5f, -13, -25};

Timeline& MakeMove(engine::Scene& scene, const char* name, engine::GameObject& parent, engine::GameObject& camera) {
  engine::GameObject& obj = scene.Create(name, &parent);
  Timeline& t = obj.AddComponent<Timeline>();
  t.target = &camera;
  return t;
}

}  // namespace

CameraRig BuildCamera(engine::Scene& scene, engine::Color background) {
  CameraRig rig;
  const Quat top = LookAt(kTopPosition, kBoardCentre);
  const Quat side = LookAt(kSidePosition, kSideTarget);
  const Quat introStart = LookAt(kIntroStart, {0, 0, 0});

  engine::GameObject& cam = scene.Create("Main Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = 60;
  // A phone taller than 16:9 sees more above and below the board, not a wider board.
  camera.fitAspect = 9.0f / 16.0f;
  camera.background = background;
  cam.transform.localPosition = kIntroStart;
  cam.transform.localRotation = introStart;
  rig.camera = &cam;

  engine::GameObject& moves = scene.Create("CameraMoves");
  rig.intro = &MakeMove(scene, "CameraIntro", moves, cam);
  rig.intro->keys = {{0, kIntroStart, introStart}, {2.6, kTopPosition, top}};
  rig.toSideView = &MakeMove(scene, "ToSideView", moves, cam);
  rig.toSideView->keys = {{0, kTopPosition, top}, {0.9, kSidePosition, side}};
  rig.toTopView = &MakeMove(scene, "ToTopView", moves, cam);
  rig.toTopView->keys = {{0, kSidePosition, side}, {0.9, kTopPosition, top}};
  return rig;
}

}  // namespace puzzle_scene
