// A small deterministic particle simulation: emission by rate and burst, motion, ageing.
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace engine {

// Play clears the carry and emits the burst; Update adds particles by rate, then ages and moves
// them, new ones included, and drops the expired. Stop ends the emission by rate only, and living
// particles run out their lifetime.
void ParticleSystem::Play() {
  playing_ = true;
  carry_ = 0;
  Emit(burst);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int n) {
  if (n <= 0) return;
  Vec3 origin = transform().position();
  Vec3 axis = transform().rotation() * Vec3(0, 0, -1);
  if (inCanvas) {
    origin = Vec3(UIFrameOf(gameObject()).matrix[3]);
    axis = {0, 1, 0};
  }
  std::uniform_real_distribution<float> uni(-1, 1);
  for (int i = 0; i < n; ++i) {
    Vec3 r;
    // Drawing again until the point is inside the unit ball favours no direction; near-zero
    // vectors are refused because they normalise badly.
    do r = {uni(rng_), uni(rng_), uni(rng_)};
    while (glm::dot(r, r) > 1 || glm::dot(r, r) < 1e-6f);
    r = glm::normalize(r);
    if (glm::dot(r, axis) < 0) r = -r;
    Vec3 dir = axis * (1 - spread) + r * spread;
    dir = glm::dot(dir, dir) < 1e-12f ? axis : glm::normalize(dir);
    particles_.push_back({origin, dir * speed, 0, lifetime, startSize});
  }
}

void ParticleSystem::Update() {
  const float dt = float(Time::deltaTime());
  if (playing_ && emissionEnabled) {
    // The fraction carries over: at rate 40 and dt 0.016, two frames reach 1.28, emit one and keep
    // 0.28.
    carry_ += rate * dt;
    const int n = int(std::floor(carry_));
    carry_ -= float(n);
    Emit(n);
  }
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
