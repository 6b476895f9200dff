// Test helpers: a component that records its lifecycle calls into a shared log.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace enginetest {

// Gathers lifecycle calls in one vector shared by the whole program, so tests can compare their
// order across objects. The component's overrides hand their own name to Note, which puts the
// label or object name in front and appends the entry; Only filters the result. The vector
// outlives each test, so a test clears it before relying on exact contents.
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class Probe : public engine::Component {
 public:
  explicit Probe(std::string label = "") : label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnMouseDown() override { Note("OnMouseDown"); }
  void OnMouseOver() override { Note("OnMouseOver"); }
  void OnMouseUpAsButton() override { Note("OnMouseUpAsButton"); }
  void OnMessage(const std::string& method, const std::string& arg) override { Note("OnMessage " + method + " " + arg); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 private:
  void Note(const std::string& what) {
    // The object's name is read at each call, not at construction: without a label, an object
    // named A logs "A:Start".
    Log().push_back((label_.empty() ? gameObject().name : label_) + ":" + what);
  }
  std::string label_;
};

// Log entries that contain `part`, in order.
inline std::vector<std::string> Only(const std::string& part) {
  std::vector<std::string> out;
  for (auto& s : Log())
    if (s.find(part) != std::string::npos) out.push_back(s);
  return out;
}

}  // namespace enginetest
