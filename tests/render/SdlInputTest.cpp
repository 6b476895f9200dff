// Window input translation: pixel conversion, taps within one frame, touch phases, primary finger.
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"

namespace {

using engine::SdlInput;
using engine::TouchPhase;
using engine::Vec2;

// Window points of a high-DPI window map to drawable pixels with the origin bottom-left.
TEST(SdlInputTest, PositionsBecomeDrawablePixelsFromTheBottomLeft) {
  SdlInput in;
  in.SetSizes({540, 960}, {1080, 1920});
  in.BeginFrame();
  in.MouseMove({0, 0});
  EXPECT_EQ(in.state().pointer, Vec2(1, 1919));
  in.MouseMove({539, 959});
  EXPECT_EQ(in.state().pointer, Vec2(1079, 1));
  in.FingerDown(7, {0.25f, 0.75f});
  EXPECT_EQ(in.state().touches.at(0).position, Vec2(270, 480));
  EXPECT_EQ(in.state().pointer, Vec2(270, 480));
}

// A click whose press and release arrive between two frames shows as down in one frame and
// up in the next, so the press is seen before the release.
TEST(SdlInputTest, PressAndReleaseInOneFrameSpreadOverTwo) {
  SdlInput in;
  in.SetSizes({100, 100}, {100, 100});
  in.BeginFrame();
  in.MouseButton(true, {10, 10});
  in.MouseButton(false, {10, 10});
  EXPECT_TRUE(in.state().buttonDown);
  EXPECT_TRUE(in.state().buttonHeld);
  EXPECT_FALSE(in.state().buttonUp);
  in.BeginFrame();
  EXPECT_FALSE(in.state().buttonDown);
  EXPECT_FALSE(in.state().buttonHeld);
  EXPECT_TRUE(in.state().buttonUp);
  in.BeginFrame();
  EXPECT_FALSE(in.state().buttonUp);
}

// Touch phases across frames; the first finger drives the button, a second finger does not,
// and the mouse is ignored while a finger holds the button.
TEST(SdlInputTest, TouchPhasesAndThePrimaryFinger) {
  SdlInput in;
  in.SetSizes({80, 80}, {80, 80});
  in.BeginFrame();
  in.FingerDown(1001, {0.125f, 0.875f});
  ASSERT_EQ(in.state().touches.size(), 1u);
  EXPECT_EQ(in.state().touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.state().touches[0].fingerId, 0);
  EXPECT_TRUE(in.state().buttonDown);

  in.BeginFrame();
  EXPECT_EQ(in.state().touches[0].phase, TouchPhase::Stationary);
  EXPECT_TRUE(in.state().buttonHeld);
  in.FingerDown(2002, {0.75f, 0.25f});
  in.MouseButton(false, {50, 50});
  EXPECT_FALSE(in.state().buttonUp);
  ASSERT_EQ(in.state().touches.size(), 2u);
  EXPECT_EQ(in.state().touches[1].fingerId, 1);
  EXPECT_EQ(in.state().pointer, Vec2(10, 10));  // still the first finger

  in.BeginFrame();
  in.FingerMove(1001, {0.375f, 0.875f});
  in.FingerUp(2002, {0.75f, 0.25f});
  EXPECT_EQ(in.state().touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(in.state().touches[1].phase, TouchPhase::Ended);
  EXPECT_TRUE(in.state().buttonHeld);
  EXPECT_EQ(in.state().pointer, Vec2(30, 10));

  in.BeginFrame();
  ASSERT_EQ(in.state().touches.size(), 1u);
  in.FingerUp(1001, {0.375f, 0.875f});
  EXPECT_EQ(in.state().touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(in.state().buttonUp);
  EXPECT_FALSE(in.state().buttonHeld);

  in.BeginFrame();
  EXPECT_TRUE(in.state().touches.empty());
  in.FingerDown(3003, {0.5f, 0.5f});  // numbers are reused once free
  EXPECT_EQ(in.state().touches[0].fingerId, 0);
}

// A tap that begins and ends between two frames shows as began, then ended.
TEST(SdlInputTest, QuickTouchShowsBeganThenEnded) {
  SdlInput in;
  in.SetSizes({100, 100}, {100, 100});
  in.BeginFrame();
  in.FingerDown(5, {0.5f, 0.5f});
  in.FingerUp(5, {0.5f, 0.5f});
  EXPECT_EQ(in.state().touches.at(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.state().buttonDown);
  in.BeginFrame();
  EXPECT_EQ(in.state().touches.at(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.state().buttonUp);
  in.BeginFrame();
  EXPECT_TRUE(in.state().touches.empty());
}

// A drag with the left button held is one touch, so the level pages swipe with the mouse;
// moving without the button makes no touch.
TEST(SdlInputTest, MouseDragIsOneTouch) {
  SdlInput in;
  in.SetSizes({100, 100}, {100, 100});
  in.BeginFrame();
  in.MouseMove({80, 50});
  EXPECT_TRUE(in.state().touches.empty());
  in.MouseButton(true, {80, 50});
  ASSERT_EQ(in.state().touches.size(), 1u);
  EXPECT_EQ(in.state().touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.state().touches[0].fingerId, 0);
  in.BeginFrame();
  in.MouseMove({40, 50});
  EXPECT_EQ(in.state().touches.at(0).phase, TouchPhase::Moved);
  in.BeginFrame();
  in.MouseMove({10, 50});
  in.MouseButton(false, {10, 50});
  EXPECT_EQ(in.state().touches.at(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.state().touches.at(0).position, Vec2(10.5f, 49.5f));
  EXPECT_TRUE(in.state().buttonUp);
  in.BeginFrame();
  EXPECT_TRUE(in.state().touches.empty());
}

}  // namespace
