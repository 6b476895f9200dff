// Keyframed transform moves, advanced by frame time and evaluated by interpolation.
#include "platform/Timeline.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {

// Moves the target through its keys by frame time. Play rewinds and poses the target at once;
// while playing, each Update adds the frame time and passes the total to Evaluate, until the total
// reaches the last key's time. Stop leaves the target where it is.
void Timeline::Play() {
  playing_ = true;
  elapsed_ = 0;
  Evaluate(0);
}

void Timeline::Stop() { playing_ = false; }

void Timeline::Evaluate(double t) {
  if (!target || keys.empty()) return;
  t = std::clamp(t, 0.0, duration());
  const Key* a = &keys.front();
  const Key* b = a;
  if (t > a->time) {
    std::size_t i = 1;
    while (i + 1 < keys.size() && keys[i].time < t) ++i;
    a = &keys[i - 1];
    b = &keys[std::min(i, keys.size() - 1)];
  }
  const double span = b->time - a->time;
  // Keys with equal times, or a single key, give 1, so the target takes b's pose without a
  // division by zero.
  float u = span > 0 ? float(std::clamp((t - a->time) / span, 0.0, 1.0)) : 1.0f;
  if (smooth) u = u * u * (3 - 2 * u);
  const Vec3 pos = glm::mix(a->position, b->position, u);
  const Quat rot = glm::slerp(a->rotation, b->rotation, u);
  target->transform.SetPosition(pos);
  target->transform.SetRotation(rot);
}

void Timeline::Update() {
  if (!playing_) return;
  elapsed_ += Time::deltaTime();
  Evaluate(elapsed_);
  if (elapsed_ + 1e-9 >= duration()) playing_ = false;  // frame times add up with rounding
}

}  // namespace engine
