// Keeps a text element showing its key's text in the current language.
#pragma once

#include "data/Texts.h"
#include "platform/Component.h"
#include "platform/UI.h"

class LocalText : public engine::Component {
 public:
  TextId id = TextId::Count;      // scene: the key shown
  engine::Text* text = nullptr;  // scene: the element on the same object

  // Shows the key's text at the first frame, and again after each change of language.
  void Update() override {
    if (shown_ != Texts::Version()) Show();
  }
  // Shows another key from now on, in whatever language is current.
  void Show(TextId key) {
    id = key;
    Show();
  }

 private:
  void Show() {
    text->text = Texts::Get(id);
    shown_ = Texts::Version();
  }
  unsigned shown_ = ~0u;
};
