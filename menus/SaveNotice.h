// The notice that progress could not be saved, and why: shown while a save has failed.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

class SaveNotice : public engine::Component {
 public:
  engine::GameObject* panel = nullptr;  // scene: the strip, shown only while a save has failed
  engine::Text* text = nullptr;         // scene: its text

  // Shows or hides the strip by the save store's state.
  void Start() override { Update(); }
  void Update() override;

 private:
  std::string shown_;
};
