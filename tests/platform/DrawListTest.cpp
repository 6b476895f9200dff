// The frame comparison: a frame that differs from the one presented last in any one thing it
// draws (an item's field, the camera, a canvas, the background, the screen) is presented.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/DrawList.h"
#include "platform/PresentedFrame.h"

namespace {

using engine::DrawItem;
using engine::DrawList;

// Builds one reference frame with a world sprite, a UI text, a camera and a canvas, then checks
// that the frame comparison notices each listed edit to it. The reference is presented once, each
// edit is applied to a fresh copy, and both the free function and the object that remembers the
// presented frame must report a difference. The order of the checks matters: a frame counts as
// changed before the first presentation, as unchanged when an equal copy follows, and as changed
// again after invalidation.
DrawList Frame() {
  DrawList list;
  DrawItem sprite;
  sprite.kind = DrawItem::Kind::Sprite;
  sprite.sprite = std::make_shared<engine::Sprite>();
  sprite.color = engine::Color::Bytes(200, 100, 50, 255);
  list.world.push_back(sprite);
  DrawItem text;
  text.kind = DrawItem::Kind::UIText;
  text.text = "步数用尽";
  text.fontSize = 40;
  text.color = engine::Color::White();
  list.ui.push_back(text);
  list.background = engine::Color::Bytes(20, 20, 30, 255);
  list.hasCamera = true;
  list.fieldOfView = 60;
  list.nearClip = 0.3f;
  list.farClip = 1000;
  list.canvases.push_back({nullptr, 1, {0, 0}, {1080, 1920}});
  list.screen = {540, 960};
  return list;
}

TEST(DrawList, AFrameThatDiffersInAnyOneThingIsPresented) {
  struct Case {
    const char* change;
    std::function<void(DrawList&)> apply;
  };
  // These lambdas capture nothing, so they convert to plain function pointers, and the [=] cases
  // below copy only a pointer. Each looks up the item in whichever list it is handed, so an edit
  // lands in the copy under test.
  DrawItem& (*ui)(DrawList&) = [](DrawList& l) -> DrawItem& { return l.ui[0]; };
  DrawItem& (*world)(DrawList&) = [](DrawList& l) -> DrawItem& { return l.world[0]; };
  // Each edit must set a value that Frame() does not already have, or its case fails: the font
  // size goes from 40 to 41, the far clip from 1000 to 999.
  const Case cases[] = {
      {"text", [=](DrawList& l) { ui(l).text = "你已经触及地面"; }},
      {"dimmed look", [=](DrawList& l) { ui(l).dimmed = true; }},
      {"size",
       [=](DrawList& l) {
         world(l).size = {2, 1};
       }},
      {"sprite", [=](DrawList& l) { world(l).sprite = std::make_shared<engine::Sprite>(); }},
      {"opacity", [=](DrawList& l) { world(l).color.a = 0.5f; }},
      {"colour", [=](DrawList& l) { world(l).color.g = 0.5f; }},
      {"background", [](DrawList& l) { l.background = engine::Color::Black(); }},
      {"kind", [=](DrawList& l) { world(l).kind = DrawItem::Kind::Particle; }},
      {"font size", [=](DrawList& l) { ui(l).fontSize = 41; }},
      {"alignment", [=](DrawList& l) { ui(l).align = 0; }},
      {"bold", [=](DrawList& l) { ui(l).bold = true; }},
      {"place", [=](DrawList& l) { world(l).world[3][0] = 1; }},
      {"pivot",
       [=](DrawList& l) {
         ui(l).pivot = {0, 0};
       }},
      {"tiling", [=](DrawList& l) { world(l).tiled = true; }},
      {"aspect", [=](DrawList& l) { ui(l).preserveAspect = true; }},
      {"sorting order", [=](DrawList& l) { world(l).sortingOrder = 1; }},
      {"depth", [=](DrawList& l) { world(l).depth = 1; }},
      {"one item more", [=](DrawList& l) { l.ui.push_back(ui(l)); }},
      {"camera pose", [](DrawList& l) { l.cameraPose[3][1] = 1; }},
      {"field of view", [](DrawList& l) { l.fieldOfView = 61; }},
      {"far clip", [](DrawList& l) { l.farClip = 999; }},
      {"canvas scale", [](DrawList& l) { l.canvases[0].scale = 0.5f; }},
      {"canvas origin",
       [](DrawList& l) {
         l.canvases[0].origin = {0, 10};
       }},
      {"screen",
       [](DrawList& l) {
         l.screen = {540, 1170};
       }},
      {"no camera", [](DrawList& l) { l.hasCamera = false; }},
  };
  const DrawList first = Frame();
  engine::PresentedFrame presented;
  EXPECT_FALSE(presented.Unchanged(first));  // nothing was presented yet
  presented.Presented(first);
  // The copy shares the sprite pointer with the original. The "sprite" case puts in a new Sprite,
  // also default-made, so a different object must count as a change even when its contents match.
  const DrawList same = first;  // the same items, sprites and all
  EXPECT_TRUE(presented.Unchanged(same));
  for (const Case& c : cases) {
    // Starting again from the reference keeps the edits apart, so one case cannot hide another
    // that goes unnoticed.
    DrawList next = first;
    c.apply(next);
    EXPECT_FALSE(engine::SameFrame(next, first)) << c.change;
    EXPECT_FALSE(presented.Unchanged(next)) << c.change;
  }
  presented.Invalidate();
  EXPECT_FALSE(presented.Unchanged(first));
}

}  // namespace
