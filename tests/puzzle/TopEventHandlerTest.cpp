// Top pointer events through a real camera and mesh colliders, headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "puzzle/TopEventHandler.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Records every event of the tops it listens to.
struct Recorder {
  std::vector<std::string> log;
  void Down(std::string tag) { log.push_back("down " + tag); }
  void Held(std::string tag) { log.push_back("held " + tag); }
  void Up(std::string tag) { log.push_back("up " + tag); }
  void Released() { log.push_back("released"); }
};

// A camera looking along +z at two tops of half-width 0.902 centred 2.2 apart, as on the board.
class TopEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.RegisterScene(0, [this](engine::Scene& s) {
      auto& cam = s.Create("Camera");
      cam.transform.localPosition = {0, 0, -10};
      cam.AddComponent<engine::Camera>();
      left_ = &AddTop(s, "TopFrame1:0", -1.1f, "1:0");
      right_ = &AddTop(s, "TopFrame1:1", 1.1f, "1:1");
    });
    engine_.LoadScene(0);
  }

  TopEventHandler& AddTop(engine::Scene& s, const std::string& name, float x, const std::string& tag) {
    auto& top = s.Create(name);
    top.tag = tag;
    top.transform.localPosition = {x, 0, 0.01f};
    top.transform.localScale = {0.82f, 0.82f, 1};
    auto mesh = std::make_shared<engine::Mesh>();
    const float h = 1.1f;
    mesh->vertices = {{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}};
    mesh->triangles = {0, 2, 1, 2, 3, 1};
    top.AddComponent<engine::MeshCollider>().sharedMesh = mesh;
    auto& handler = top.AddComponent<TopEventHandler>();
    handler.Tag = tag;
    handler.OnButtonDownOnTop.Add(&rec_, &Recorder::Down);
    handler.OnButtonHeldOnTop.Add(&rec_, &Recorder::Held);
    handler.OnButtonUpOnTop.Add(&rec_, &Recorder::Up);
    handler.OnButtonUp.Add(&rec_, &Recorder::Released);
    return handler;
  }

  Vec2 ScreenOf(Vec3 world) {
    return engine::Camera::Main()->WorldToScreenPoint(world, engine_.ScreenSize());
  }
  // One frame with the pointer at `p` and the given button transitions.
  void Frame(Vec2 p, bool down, bool held, bool up, int touches = 0) {
    auto& in = engine_.injectedInput();
    in.pointer = p;
    in.buttonDown = down;
    in.buttonHeld = held;
    in.buttonUp = up;
    in.touches.assign(touches, engine::Touch{});
    engine_.Frame();
  }

  engine::Engine engine_;
  Recorder rec_;
  TopEventHandler* left_ = nullptr;
  TopEventHandler* right_ = nullptr;
};

TEST_F(TopEvents, PressHoldAndReleaseOnOneTopCarryItsTag) {
  const Vec2 p = ScreenOf({-1.1f, 0, 0.01f});
  Frame(p, true, true, false);
  Frame(p, false, true, false);
  Frame(p, false, false, true);
  EXPECT_EQ(rec_.log, (std::vector<std::string>{"down 1:0", "held 1:0", "held 1:0", "up 1:0", "released"}));
}

TEST_F(TopEvents, APressInTheGapBetweenTopsReachesNone) {
  const Vec2 gap = ScreenOf({0, 0, 0.01f});
  Frame(gap, true, true, false);
  Frame(gap, false, false, true);
  EXPECT_TRUE(rec_.log.empty());
  // Just inside the edge of a top (0.902 from its centre) still hits it.
  const Vec2 edge = ScreenOf({1.1f - 0.89f, 0.89f, 0.01f});
  Frame(edge, true, true, false);
  EXPECT_EQ(rec_.log, (std::vector<std::string>{"down 1:1", "held 1:1"}));
}

TEST_F(TopEvents, MoreThanOneTouchRaisesNoTaggedEvent) {
  const Vec2 p = ScreenOf({1.1f, 0, 0.01f});
  for (int touches : {0, 1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << touches << " touches");
    rec_.log.clear();
    Frame(p, true, true, false, touches);
    Frame(p, false, false, true, touches);
    // With more than one touch only the press-ended notice, which the touch rule does not cover.
    const std::vector<std::string> expected =
        touches > 1 ? std::vector<std::string>{"released"}
                    : std::vector<std::string>{"down 1:1", "held 1:1", "up 1:1", "released"};
    EXPECT_EQ(rec_.log, expected);
  }
}

TEST_F(TopEvents, PressOnOneTopReleaseOnAnother) {
  Frame(ScreenOf({-1.1f, 0, 0.01f}), true, true, false);
  Frame(ScreenOf({1.1f, 0, 0.01f}), false, false, true);
  // The release is "up" over the second top, and the first hears that its press ended.
  EXPECT_EQ(rec_.log, (std::vector<std::string>{"down 1:0", "held 1:0", "up 1:1", "released"}));
}

TEST_F(TopEvents, AnUnsetTagRaisesNoPressButHeldAndUpStillFire) {
  left_->Tag.reset();
  const Vec2 p = ScreenOf({-1.1f, 0, 0.01f});
  Frame(p, true, true, false);
  Frame(p, false, false, true);
  EXPECT_EQ(rec_.log, (std::vector<std::string>{"held ", "up ", "released"}));
}

TEST_F(TopEvents, EventsWithoutSubscribersAreSkipped) {
  left_->OnButtonDownOnTop.Clear();
  left_->OnButtonHeldOnTop.Clear();
  const Vec2 p = ScreenOf({-1.1f, 0, 0.01f});
  Frame(p, true, true, false);
  Frame(p, false, false, true);
  EXPECT_EQ(rec_.log, (std::vector<std::string>{"up 1:0", "released"}));
}

}  // namespace
