// What a backend (window or headless) provides to the engine's frame loop.
#pragma once

#include "platform/Input.h"
#include "platform/Math.h"

namespace engine {

class Engine;
class AudioSource;

// Plays sounds for audio sources; the engine keeps the playing state itself.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void Play(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  // The source goes away; release anything held for it.
  virtual void Forget(AudioSource& source) { Stop(source); }
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Seconds that the coming frame advances game time by.
  virtual double NextFrameSeconds() = 0;
  // Fills the input snapshot of the coming frame; returns false when the user closed the app.
  virtual bool PollInput(InputState& state) = 0;
  // Draws (or records) the current scene.
  virtual void Render(Engine& engine) = 0;
  // Screen size in pixels.
  virtual Vec2 ScreenSize() const = 0;
  virtual void SetFullScreen(bool /*on*/, int /*width*/, int /*height*/, int /*refreshHz*/) {}
  virtual AudioSink& Audio() = 0;
};

}  // namespace engine
