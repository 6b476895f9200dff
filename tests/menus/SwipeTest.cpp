// Swipe on the level selection: the threshold of 9 % of the screen height, the direction,
// one finger only.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menus/Swipe.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Checks when a drag on the level selection turns the page. The fixture loads scene 1 on page 2
// and plays touches frame by frame, and the tests read the resulting page from the global state.
// The threshold is checked separately on bare scenes with different screen heights.
class SwipeTest : public MenuFixture {};

TEST_F(SwipeTest, TurnsThePageOnlyPastTheDragDistanceWithOneFinger) {
  struct Case {
    float dx;
    int fingers;
    int page;  // after the swipe, from page 2
  };
  // The drag must exceed 172 pixels: exactly 172 stays on page 2, 173 to the left gives page 3 and
  // to the right page 1.
  for (Case c : {Case{-172, 1, 2}, Case{172, 1, 2}, Case{-173, 1, 3}, Case{173, 1, 1}, Case{-600, 2, 2},
                 Case{600, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.dx << " px, " << c.fingers << " finger(s)");
    UseCatalogue(45, 45, 2);
    engine().LoadScene(1);
    PassFade();
    EXPECT_EQ(On<Swipe>("Swipe").dragDistance, 172);
    // Vertical movement does not matter.
    SwipeTouch({500, 900}, {500 + c.dx, 1300}, c.fingers);
    Frames(40);
    EXPECT_EQ(GlobalGameData::Page, c.page);
  }
}

TEST_F(SwipeTest, SecondFingerDownAtTheEndCancelsTheSwipe) {
  UseCatalogue(45, 45, 2);
  engine().LoadScene(1);
  PassFade();
  engine::InputState& in = engine().injectedInput();
  in.touches = {{0, {800, 900}, engine::TouchPhase::Began}};
  Frames(1);
  in.touches = {{0, {100, 900}, engine::TouchPhase::Moved}};
  Frames(1);
  // Finger 0 has moved 700 pixels, far enough to turn the page, so only the resting second finger
  // can prevent it.
  in.touches = {{0, {100, 900}, engine::TouchPhase::Ended}, {1, {600, 400}, engine::TouchPhase::Stationary}};
  Frames(1);
  in.touches.clear();
  Frames(40);
  EXPECT_EQ(GlobalGameData::Page, 2);
}

TEST(SwipeDistance, IsNinePercentOfTheScreenHeightInWholePixels) {
  // The fraction is dropped, not rounded: 9 % of 1920 is 172.8 and gives 172.
  for (auto [height, distance] : {std::pair{1920, 172.0f}, std::pair{960, 86.0f}, std::pair{1000, 90.0f}}) {
    // Declared before the engine, the backend outlives the engine that holds its pointer.
    engine::HeadlessBackend backend({float(height) * 9 / 16, float(height)});
    engine::Engine engine(&backend);
    engine.RegisterScene(0, [](engine::Scene& s) { s.Create("Swipe").AddComponent<Swipe>(); });
    engine.LoadScene(0);
    engine.Frame();
    EXPECT_EQ(engine::Find("Swipe")->GetComponent<Swipe>()->dragDistance, distance) << height;
  }
}

}  // namespace
