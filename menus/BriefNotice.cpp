// The brief notice: said by name through the scene, faded frame by frame.
#include "menus/BriefNotice.h"

#include <algorithm>

#include "data/SceneNames.h"
#include "platform/Lookup.h"

namespace {

// Finds the notice by name on each use, so no pointer outlives a scene. Show stores the panel's
// and text's own colours and starts the count; Update then advances it, and Apply fades both until
// it hides the panel.
BriefNotice* Current() {
  engine::GameObject* obj = engine::Find(SceneNames::BriefNotice);
  return obj ? obj->GetComponent<BriefNotice>() : nullptr;
}

engine::Color Faded(engine::Color c, float strength) { return {c.r, c.g, c.b, c.a * strength}; }

}  // namespace

void BriefNotice::Say(const std::string& message) {
  if (BriefNotice* notice = Current()) notice->Show(message);
}

std::string BriefNotice::Shown() {
  const BriefNotice* notice = Current();
  return notice && notice->frame_ >= 0 ? notice->text->text : "";
}

void BriefNotice::Show(const std::string& message) {
  // A message said during a fade keeps the stored colours, since those on screen are already
  // weakened.
  if (frame_ < 0) {
    panelColor_ = panel->color;
    textColor_ = text->color;
  }
  text->text = message;
  frame_ = 0;
  panel->gameObject().SetActive(true);
  Apply(0);
}

void BriefNotice::Update() {
  if (frame_ >= 0) Apply(frame_++);
}

// Frame 0 gives 1/5 strength, frame 4 full, frame 65 11/12, and frame 76 nothing, which ends the
// show.
void BriefNotice::Apply(int f) {
  float strength = 1;
  if (f < FADE_IN_FRAMES)
    strength = float(f + 1) / float(FADE_IN_FRAMES);
  else if (f >= FADE_IN_FRAMES + SHOWN_FRAMES)
    strength = 1 - float(f + 1 - FADE_IN_FRAMES - SHOWN_FRAMES) / float(FADE_OUT_FRAMES);
  strength = std::clamp(strength, 0.0f, 1.0f);
  panel->color = Faded(panelColor_, strength);
  text->color = Faded(textColor_, strength);
  if (f + 1 >= FADE_IN_FRAMES + SHOWN_FRAMES + FADE_OUT_FRAMES) {
    // Restored for the next Show to store.
    panel->color = panelColor_;
    text->color = textColor_;
    panel->gameObject().SetActive(false);
    frame_ = -1;
  }
}
