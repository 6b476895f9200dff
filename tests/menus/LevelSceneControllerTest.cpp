// Level selection: page counts and arrows, playable and locked buttons, page changes,
// choosing a level, the back key.
#include <gtest/gtest.h>

#include <cmath>

#include "MenuFixture.h"
#include "data/Constants.h"
#include "menus/LevelSceneController.h"
#include "menus/SceneChanger.h"

namespace {

using engine::Color;
using C = LevelSceneController;

class LevelSceneControllerTest : public MenuFixture {
 protected:
  // Opens the level selection on a catalogue made by UseCatalogue, after its fade-in.
  C& Open(int count, int open, int page) {
    UseCatalogue(count, open, page);
    engine().LoadScene(1);
    PassFade();
    return On<C>("LevelSceneController");
  }
  static engine::GameObject& ButtonAt(int slot) { return engine::Named("Button" + std::to_string(slot / 3) + ":" + std::to_string(slot % 3)); }
  template <class T>
  static T& PartOf(int slot, const std::string& part) {
    return engine::ComponentOf<T>(*ButtonAt(slot).FindChild(part));
  }
  static std::string Number(int slot) { return PartOf<engine::Text>(slot, C::NUMBER).text; }
  static bool Playable(int slot) { return engine::ComponentOf<engine::Button>(ButtonAt(slot)).onClick.HasSubscribers(); }
  // Runs a page change to its end.
  void Turn(bool next) {
    Click(next ? "NextButton" : "PreviousButton");
    Frames(40);
  }
  static bool ArrowShown(const char* name) { return engine::Named("Icons").FindChild(name)->activeSelf(); }
};

TEST_F(LevelSceneControllerTest, PageCountAndArrowsByCatalogueSize) {
  struct Case {
    int levels, page, maxPage;
    bool next, previous, moreLevels;
  };
  for (Case c : {Case{14, 1, 0, true, false, false}, Case{20, 1, 1, false, false, true}, Case{45, 1, 3, true, false, false},
                 Case{45, 2, 3, true, true, false}, Case{45, 3, 3, false, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels, page " << c.page);
    C& levels = Open(c.levels, c.levels, c.page);
    EXPECT_EQ(levels.maxPageNumber, c.maxPage);
    EXPECT_EQ(ArrowShown("NextButton"), c.next);
    EXPECT_EQ(ArrowShown("PreviousButton"), c.previous);
    EXPECT_EQ(TextOf("MoreLevelsText"), c.moreLevels ? "更多关卡\n敬请期待" : "");
    EXPECT_EQ(On<engine::Image>("MoreLevelsBack").color,
              c.moreLevels ? Color::Bytes(60, 50, 0, 225) : Color::Clear());
    EXPECT_EQ(levels.levelCounter, c.page * 15);
    EXPECT_EQ(Number(0), std::to_string(c.page * 15 - 14));
  }
}

TEST_F(LevelSceneControllerTest, ShortCatalogueLocksThePlacesPastItsEndAndKeepsPageOne) {
  C& levels = Open(14, 14, 1);
  for (int slot = 0; slot < 15; ++slot) {
    EXPECT_EQ(Number(slot), std::to_string(slot + 1));
    EXPECT_EQ(Playable(slot), slot < 14) << slot;
  }
  Click("NextButton");  // visible, but there is no page 2 to go to
  Frames(40);
  EXPECT_EQ(GlobalGameData::Page, 1);
  EXPECT_FALSE(levels.whoosh->isPlaying());
  EXPECT_EQ(Number(0), "1");
}

TEST_F(LevelSceneControllerTest, PlayableAndLockedLooks) {
  UseCatalogue(45, 3, 1);
  auto& entries = GlobalGameData::NormalPlayerDataList->playerData;
  entries[0] = {1, Stars::TWO, 17};
  entries[1] = {2, Stars::ZERO, 40};  // won, but without a star
  engine().LoadScene(1);
  PassFade();

  EXPECT_EQ(On<C>("LevelSceneController").levelNumberAccessible, 3);
  // Level 1: two earned stars and its best moves.
  EXPECT_TRUE(Playable(0));
  EXPECT_EQ(PartOf<engine::Text>(0, C::MOVES).text, "17");
  EXPECT_EQ(PartOf<engine::Image>(0, C::STAR1).color, Constants::YELLOW_STAR);
  EXPECT_EQ(PartOf<engine::Image>(0, C::STAR2).color, Constants::YELLOW_STAR);
  EXPECT_EQ(PartOf<engine::Image>(0, C::STAR3).color, Constants::BLACK_STAR);
  EXPECT_EQ(PartOf<engine::Image>(0, C::FRAME).color, Constants::BRIGHT_FRAME);
  EXPECT_EQ(PartOf<engine::Text>(0, C::NUMBER).color, Constants::BRIGHT_FONT);
  // Level 3: playable, never won.
  EXPECT_TRUE(Playable(2));
  EXPECT_EQ(PartOf<engine::Text>(2, C::MOVES).text, "-");
  // Level 4 on: locked.
  for (int slot = 3; slot < 15; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(Playable(slot));
    EXPECT_EQ(Number(slot), std::to_string(slot + 1));
    EXPECT_EQ(PartOf<engine::Text>(slot, C::MOVES).text, "");
    EXPECT_EQ(PartOf<engine::Text>(slot, C::NUMBER).color, Constants::COMMON_COLOR_1);
    EXPECT_EQ(PartOf<engine::Text>(slot, C::LEVEL).color, Constants::COMMON_COLOR_1);
    EXPECT_EQ(PartOf<engine::Image>(slot, C::FRAME).color, Constants::GREY_FRAME);
    EXPECT_EQ(PartOf<engine::Image>(slot, C::MOVES_ICON_S).color, Color::Clear());
    EXPECT_EQ(PartOf<engine::Image>(slot, C::STAR2).color, Constants::GREY_STAR);
  }
  // Placed in rows of three under "LineFit1" .. "LineFit5".
  EXPECT_EQ(ButtonAt(7).parent()->name, "LineFit3");
  EXPECT_EQ(ButtonAt(7).transform.localPosition, engine::Vec3(0, -15, 0));
  EXPECT_EQ(ButtonAt(5).transform.localPosition, engine::Vec3(320, -15, 0));

  // After a page change and back, the same looks; the starless win shows three dark stars.
  Turn(true);
  Turn(false);
  EXPECT_EQ(PartOf<engine::Text>(1, C::MOVES).text, "40");
  for (const std::string* star : {&C::STAR1, &C::STAR2, &C::STAR3})
    EXPECT_EQ(PartOf<engine::Image>(1, *star).color, Constants::BLACK_STAR);
  EXPECT_EQ(PartOf<engine::Image>(0, C::STAR2).color, Constants::YELLOW_STAR);
  EXPECT_EQ(PartOf<engine::Image>(5, C::FRAME).color, Constants::GREY_FRAME);
  EXPECT_TRUE(Playable(2));
  EXPECT_FALSE(Playable(3));
}

TEST_F(LevelSceneControllerTest, ArrowsTurnThePagesAndTheButtonsSlideBack) {
  C& levels = Open(45, 45, 1);
  const engine::Vec3 home = ButtonAt(4).transform.position();
  Click("NextButton");
  EXPECT_TRUE(levels.isButtonUpdating);
  EXPECT_TRUE(levels.whoosh->isPlaying());
  Click("NextButton");  // during the change: nothing
  Frames(40);
  EXPECT_FALSE(levels.isButtonUpdating);
  EXPECT_EQ(GlobalGameData::Page, 2);
  EXPECT_EQ(Number(0), "16");
  EXPECT_EQ(Number(14), "30");
  EXPECT_TRUE(Playable(14));
  EXPECT_TRUE(ArrowShown("PreviousButton"));
  EXPECT_EQ(ButtonAt(4).transform.position(), home);

  Turn(true);
  EXPECT_EQ(GlobalGameData::Page, 3);
  EXPECT_EQ(Number(14), "45");
  EXPECT_FALSE(ArrowShown("NextButton"));
  EXPECT_EQ(TextOf("MoreLevelsText"), "更多关卡\n敬请期待");
  levels.OnRightArrowClicked();  // a swipe past the last page
  Frames(40);
  EXPECT_EQ(GlobalGameData::Page, 3);

  Turn(false);
  EXPECT_EQ(GlobalGameData::Page, 2);
  EXPECT_EQ(Number(0), "16");
  EXPECT_TRUE(ArrowShown("NextButton"));
  EXPECT_EQ(TextOf("MoreLevelsText"), "");
  EXPECT_EQ(On<engine::Image>("MoreLevelsBack").color, Color::Clear());
  Turn(false);
  EXPECT_EQ(GlobalGameData::Page, 1);
  EXPECT_FALSE(ArrowShown("PreviousButton"));
  EXPECT_EQ(levels.levelCounter, 15);
}

// The music starts 0.75 s after the screen, the whoosh plays with a page change, and both stay
// silent with the sound off; a page change fades for 15 frames, pauses 0.15 s, slides for 15.
TEST_F(LevelSceneControllerTest, MusicWhooshAndThePageChangesPause) {
  for (const bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    UseCatalogue(45, 45, 1);
    GlobalGameData::PlayerStatus->isSoundOn = sound;
    engine().LoadScene(1);
    C& levels = On<C>("LevelSceneController");
    int musicAt = -1;
    for (int frame = 1; frame <= 60; ++frame) {  // the curtain is up after 33
      Frames(1);
      if (musicAt < 0 && levels.LevelMusic->isPlaying()) musicAt = frame;
    }
    // The start step runs in the first frame; its wait of 0.75 s lasts 23 frames.
    EXPECT_EQ(musicAt, sound ? 1 + 23 : -1);

    const float before = ButtonAt(4).transform.position().x;
    Click("NextButton");  // the click's second frame ran the page change's first step
    EXPECT_EQ(levels.whoosh->isPlaying(), sound);
    int pageAt = -1, jumpAt = -1, doneAt = -1;
    for (int frame = 1; frame <= 60 && doneAt < 0; ++frame) {
      const float x = ButtonAt(4).transform.position().x;
      Frames(1);
      if (pageAt < 0 && GlobalGameData::Page == 2) pageAt = frame;
      if (jumpAt < 0 && std::abs(ButtonAt(4).transform.position().x - x) > 50) jumpAt = frame;
      if (!levels.isButtonUpdating) doneAt = frame;
    }
    EXPECT_EQ(pageAt, 15);               // the fade's 15 steps, the first in the click's frame
    EXPECT_EQ(jumpAt - pageAt, 5);       // 0.15 s
    EXPECT_EQ(doneAt - jumpAt, 15);      // the slide back
    EXPECT_NEAR(ButtonAt(4).transform.position().x, before, 1e-3);
  }
}

TEST_F(LevelSceneControllerTest, EveryLevelOfAnUnlockedCatalogueIsPlayable) {
  Open(20, 20, 2);  // page 2 reached from the puzzle's menu icon; levels 16 .. 20 and locked places
  for (int slot = 0; slot < 15; ++slot) EXPECT_EQ(Playable(slot), slot < 5) << slot;
}

TEST_F(LevelSceneControllerTest, ChoosingALevelStoresItAndFadesToThePuzzle) {
  Open(45, 5, 1);
  Click("Button1:1");  // level 5
  const auto& level = GlobalGameData::NormalLevelList->levels[4];
  EXPECT_EQ(GlobalGameData::Level, 5);
  EXPECT_EQ(GlobalGameData::columns, level.columns);
  EXPECT_EQ(GlobalGameData::sequence, level.sequence);
  EXPECT_EQ(GlobalGameData::loseStar, level.loseStarAt);
  EXPECT_EQ(GlobalGameData::MapNumbers, level.mapNumbers);
  EXPECT_EQ(On<SceneChanger>("SceneChanger").levelToLoad, 2);

  Click("Button1:2");  // locked level 6: the curtain is already down over it anyway
  EXPECT_EQ(GlobalGameData::Level, 5);
}

TEST_F(LevelSceneControllerTest, LockedButtonDoesNothing) {
  Open(45, 1, 1);
  Click("Button0:1");
  Frames(40);
  EXPECT_EQ(GlobalGameData::Level, 0);
  EXPECT_EQ(engine().scene().index(), 1);
}

TEST_F(LevelSceneControllerTest, BackKeyFadesToTheMenu) {
  Open(45, 1, 1);
  engine().injectedInput().escapeDown = true;
  Frames(1);
  EXPECT_EQ(On<SceneChanger>("SceneChanger").levelToLoad, 0);
  EXPECT_GT(On<engine::Image>("SceneChanger").color.a, 0);
}

}  // namespace
