// A simple particle effect: play, emission on and off, particles simulated per frame.
#pragma once

#include <random>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position;  // world
    Vec3 velocity;
    float age = 0, lifetime = 1, size = 0.2f;
  };

  // Settings.
  bool emissionEnabled = true;
  float rate = 40;           // particles a second while emitting
  int burst = 0;             // particles emitted at once by Play
  float lifetime = 0.8f;
  float speed = 2;
  float spread = 1;          // 0 straight along the local -z (towards the viewer), 1 a full hemisphere
  float startSize = 0.2f;
  float gravity = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  SpritePtr sprite;
  int sortingOrder = 200;
  bool inCanvas = false;     // position and size in canvas units

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Update() override;

 private:
  void Emit(int n);
  bool playing_ = false;
  float carry_ = 0;
  std::vector<Particle> particles_;
  std::minstd_rand rng_{7};
};

}  // namespace engine
