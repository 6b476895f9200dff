// Keyframed moves of one object's transform (a camera move): play, stop, is-playing.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class GameObject;

class Timeline : public Component {
 public:
  struct Key {
    double time;  // seconds from the start
    Vec3 position;
    Quat rotation;
  };
  GameObject* target = nullptr;
  std::vector<Key> keys;  // ascending time
  bool smooth = true;     // ease in and out between keys

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  double duration() const { return keys.empty() ? 0 : keys.back().time; }
  // Places the target at time t of the move.
  void Evaluate(double t);

  void Update() override;

 private:
  bool playing_ = false;
  double elapsed_ = 0;
};

}  // namespace engine
