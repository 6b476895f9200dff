// The failed-save notice: a dark strip with a cream text at the top of the screen.
#include "scenes/SaveNoticeParts.h"

#include "menus/SaveNotice.h"
#include "scenes/Art.h"
#include "scenes/UiFactory.h"

// Builds the failed-save strip on its own canvas and gives the notice component on the root the
// strip and text it works on.
void BuildSaveNotice(engine::Scene& scene) {
  constexpr int kUnderTheCurtain = 90;
  engine::GameObject& root = UiFactory::Overlay(scene, "SaveNotice", kUnderTheCurtain);
  engine::Image& strip = UiFactory::Image(scene, "SaveNoticePanel", &root, {0, 960 - 28}, {1080, 56},
                                          engine::Color::Bytes(120, 30, 24, 230), Art::Sprite("UI/Curtain", 16));
  // The strip's centre, 932, becomes -28 from the top edge, so its 56 units still touch that edge
  // on taller screens.
  UiFactory::Pin(strip.gameObject(), 1);
  engine::Text& text = UiFactory::Text(scene, "SaveNoticeText", &strip.gameObject(), {0, 0}, {1040, 48}, "", 32,
                                       engine::Color::Bytes(250, 236, 205, 255));
  auto& notice = root.AddComponent<SaveNotice>();
  notice.panel = &strip.gameObject();
  notice.text = &text;
  strip.gameObject().SetActive(false);
}
