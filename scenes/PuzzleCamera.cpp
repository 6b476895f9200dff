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
// Top view: the nine tops fill the middle of a portrait screen.
const Vec3 kTopPosition{0, -1.5f, -16.5f};
// Side view: low and tilted, so that the south faces of the columns show.
const Vec3 kSidePosition{0, -10.5f, -11.5f};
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
  const Quat side = LookAt(kSidePosition, {0, -1.2f, 0});
  const Quat introStart = LookAt(kIntroStart, {0, 0, 0});

  engine::GameObject& cam = scene.Create("Main Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = 60;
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
