// The skip button's look: out of skips and with no advert service to ask (off Android) it is
// drawn out of use, while a held skip keeps it lit; on Android it stays lit, for the video.
#include <gtest/gtest.h>

#include <string>

#include "PuzzleHarness.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/JavaBridge.h"
#include "platform/Lookup.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"
#include "puzzle/SkipCounterHandler.h"

namespace {

using Mode = PuzzleHarness::Mode;

// The draw items of the button and of its label.
std::vector<engine::DrawItem> Drawn(engine::Engine& eng) {
  std::vector<engine::DrawItem> out;
  for (const engine::DrawItem& it : engine::CollectDrawList(eng).ui)
    if (it.object->name == "SkipButton" || it.object->name == "SkipText") out.push_back(it);
  return out;
}

TEST(SkipLook, OutOfSkipsWithoutAnAdvertServiceTheButtonIsDrawnOutOfUse) {
  ASSERT_FALSE(engine::Application::IsAndroid());
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 8));
  ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 30 * 12));
  ASSERT_EQ(h.skips().skipTens() * 10 + h.skips().skipOnes(), 1);
  auto items = Drawn(h.engine());
  ASSERT_EQ(items.size(), 2u);
  for (const auto& it : items) EXPECT_FALSE(it.dimmed) << it.object->name << " with a skip held";

  h.Click("SkipButton");
  EXPECT_EQ(h.TextOf("SkipText"), "广告");
  items = Drawn(h.engine());
  ASSERT_EQ(items.size(), 2u);
  for (const auto& it : items) EXPECT_TRUE(it.dimmed) << it.object->name << " out of skips";
  // A press still does what it did: nothing here, off Android.
  const auto arrows = h.Arrows();
  h.Click("SkipButton");
  EXPECT_EQ(h.Arrows(), arrows);
}

// On Android an empty skip button asks for a rewarded video, so it stays lit.
TEST(SkipLook, OnAndroidTheEmptyButtonStaysLit) {
  struct NoSdk : engine::JavaBridge {
    void CallOnInstance(const std::string&, const std::string&, const std::string&,
                        const std::vector<engine::JavaArg>&) override {}
  } bridge;
  engine::JavaBridge::Install(&bridge);
  {
    PuzzleHarness h;
    h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 8));
    EXPECT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 30 * 12));
    h.Click("SkipButton");
    EXPECT_EQ(h.TextOf("SkipText"), "广告");
    const auto items = Drawn(h.engine());
    EXPECT_EQ(items.size(), 2u);
    for (const auto& it : items) EXPECT_FALSE(it.dimmed) << it.object->name << " out of skips, on Android";
  }
  engine::JavaBridge::Install(nullptr);
}

}  // namespace
