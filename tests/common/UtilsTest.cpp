// Colour ramps: the step fraction, clamping, all four channels, and the lists.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "common/Utils.h"

namespace {

using engine::Color;

// Starting from all zeros makes each channel equal the fraction times its target. Multiplier 5
// gives t = 5 * 0.02 = 0.1, so red is 0.1, green 0.05 and alpha 0.1. Green's different target
// would show a mix-up with red.
TEST(Utils, StepCoversTheFractionDeltaTimesMultiplier) {
  engine::Engine engine;
  const Color from{0, 0, 0, 0}, to{1, 0.5f, 0, 1};
  struct Case {
    int multiplier;
    float t;
  };
  // Δ = 0.02: multiplier 5 steps 10 %, 50 or more reaches the target, 0 and below stay put.
  const Case cases[] = {{5, 0.1f}, {1, 0.02f}, {50, 1}, {200, 1}, {0, 0}, {-3, 0}};
  for (const Case& c : cases) {
    Color got = Utils::Step(from, to, c.multiplier);
    EXPECT_NEAR(got.r, c.t * 1, 1e-6) << c.multiplier;
    EXPECT_NEAR(got.g, c.t * 0.5f, 1e-6) << c.multiplier;
    EXPECT_NEAR(got.a, c.t * 1, 1e-6) << c.multiplier;
  }
}

TEST(Utils, RampTowardsClearAlsoDarkens) {
  engine::Engine engine;
  engine::Image image;
  image.color = Color::White();
  // 20 * 0.02 covers 0.4 of the way from 1 to 0, which leaves 0.6 in red as well as alpha.
  Utils::ColorizeMaskableGraphic(Color::Clear(), &image, 20);
  EXPECT_NEAR(image.color.r, 0.6f, 1e-6);
  EXPECT_NEAR(image.color.a, 0.6f, 1e-6);
}

TEST(Utils, OpacityPassesNinetyPercentAfterTheExpectedSteps) {
  engine::Engine engine;
  for (int m : {1, 2, 5}) {
    engine::Text text;
    text.color = Color::Clear();
    int steps = 0;
    // The loop ends only because every m is above 0; a multiplier of 0 would leave alpha where it
    // is.
    while (text.color.a <= 0.9f) {
      Utils::ColorizeMaskableGraphic(Color::White(), &text, m);
      ++steps;
    }
    // Each step keeps 1 - 0.02m of the distance to 1, so n steps leave that factor to the power n.
    // For m = 5, 0.9^n drops to 0.1 at n = 21.85, rounded up to 22.
    const int expected = int(std::ceil(std::log(0.1) / std::log(1 - m * 0.02)));
    EXPECT_NEAR(steps, expected, 1) << m;
  }
}

TEST(Utils, ListsAreSteppedAndSetInOrder) {
  engine::Engine engine;
  engine::Image a, b;
  std::vector<engine::Graphic*> list{&a, &b};
  // 50 * 0.02 is a full step, so exact equality holds here.
  Utils::ColorizeMaskableGraphics(Color::Clear(), list, 50);
  EXPECT_EQ(a.color, Color::Clear());
  EXPECT_EQ(b.color, Color::Clear());
  Utils::SetFinalColor(Color::Bytes(1, 2, 3, 4), list);
  EXPECT_EQ(b.color, Color::Bytes(1, 2, 3, 4));
  EXPECT_NO_THROW(Utils::ColorizeMaskableGraphics(Color::White(), {}, 5));  // an empty list is fine
  EXPECT_NO_THROW(Utils::SetFinalColor(Color::White(), {}));
  EXPECT_EQ(a.color, Color::Bytes(1, 2, 3, 4));  // nothing listed, nothing changed
  // Only b is listed and goes half way; a must keep its bytes.
  Utils::ColorizeMaskableGraphics(Color::White(), {&b}, 25);
  EXPECT_EQ(a.color, Color::Bytes(1, 2, 3, 4));
  EXPECT_EQ(b.color, Utils::Step(Color::Bytes(1, 2, 3, 4), Color::White(), 25));
  engine::SpriteRenderer sprite;
  sprite.color = Color::Black();
  Utils::ColorizeSprite(Color::White(), &sprite, 25);
  EXPECT_NEAR(sprite.color.r, 0.5f, 1e-6);
}

}  // namespace
