// A short notice that fades in, stays a moment and fades out: what a control cannot do here.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/UI.h"

class BriefNotice : public engine::Component {
 public:
  static constexpr int FADE_IN_FRAMES = 5;
  static constexpr int SHOWN_FRAMES = 60;  // at full strength, two seconds at 30 frames a second
  static constexpr int FADE_OUT_FRAMES = 12;

  engine::Image* panel = nullptr;  // scene: the plate, hidden while nothing is said
  engine::Text* text = nullptr;    // scene: its text

  // Says `message` on the notice of the current scene, from the start of its fade; nothing
  // where the scene has no notice.
  static void Say(const std::string& message);
  // The message on show, or "".
  static std::string Shown();

  void Show(const std::string& message);
  // Fades the notice by the frames since it was said; hides it at the end.
  void Update() override;

 private:
  // Colours the notice for frame `f` of its show; hides it after the last.
  void Apply(int f);
  int frame_ = -1;  // frames since the message was said; -1 while hidden
  engine::Color panelColor_, textColor_;
};
