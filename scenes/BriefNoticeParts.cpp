// The brief notice: a dark plate with a cream text.
#include "scenes/BriefNoticeParts.h"

#include "data/SceneNames.h"
#include "menus/BriefNotice.h"
#include "scenes/Art.h"
#include "scenes/UiFactory.h"

void BuildBriefNotice(engine::Scene& scene, float y, bool pinned) {
  constexpr int kOverTheInterface = 80;  // over the tutorial canvas, under the failed-save strip and the curtain
  engine::GameObject& root = UiFactory::Overlay(scene, SceneNames::BriefNotice, kOverTheInterface);
  engine::Image& plate = UiFactory::Image(scene, "BriefNoticePanel", &root, {0, y}, {960, 100},
                                          engine::Color::Bytes(0, 0, 0, 200), Art::Sprite("UI/Highlight", 256));
  if (pinned) UiFactory::Pin(plate.gameObject(), 0);
  engine::Text& text = UiFactory::Text(scene, "BriefNoticeText", &plate.gameObject(), {0, 0}, {920, 70}, "", 38,
                                       engine::Color::Bytes(250, 236, 205, 255));
  auto& notice = root.AddComponent<BriefNotice>();
  notice.panel = &plate;
  notice.text = &text;
  plate.gameObject().SetActive(false);
}
