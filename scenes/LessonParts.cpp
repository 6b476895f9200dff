// The lesson line: a dark strip with a cream text across the middle of the screen.
#include "scenes/LessonParts.h"

#include "puzzle/LessonLine.h"
#include "scenes/Art.h"
#include "scenes/UiFactory.h"

// Builds a strip with its text on an overlay canvas and hands both to a LessonLine on the canvas
// root. Only the strip is hidden at the start: the root stays active with its component, and the
// text, a child of the strip, hides along with it.
void BuildLessonLine(engine::Scene& scene) {
  constexpr int kUnderTheCurtain = 80;
  engine::GameObject& root = UiFactory::Overlay(scene, "LessonLine", kUnderTheCurtain);
  engine::Image& strip = UiFactory::Image(scene, "LessonPanel", &root, {0, 0}, {1080, 120},
                                          engine::Color::Bytes(20, 16, 10, 210), Art::Sprite("UI/Curtain", 16));
  engine::Text& text = UiFactory::Text(scene, "LessonText", &strip.gameObject(), {0, 0}, {1020, 90}, "", 44,
                                       engine::Color::Bytes(250, 236, 205, 255));
  auto& line = root.AddComponent<LessonLine>();
  line.panel = &strip.gameObject();
  line.text = &text;
  strip.gameObject().SetActive(false);
}
