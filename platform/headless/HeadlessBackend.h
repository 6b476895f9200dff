// The headless backend: fixed 1/30 s frames, no input of its own, silent audio, recorded frames.
#pragma once

#include "platform/Backend.h"
#include "platform/DrawList.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Vec2 screen = {1080, 1920}) : screen_(screen) {}

  double NextFrameSeconds() override { return 1.0 / 30.0; }
  bool PollInput(InputState& state) override;
  void Render(Engine& engine) override;
  Vec2 ScreenSize() const override { return screen_; }
  AudioSink& Audio() override { return audio_; }

  // What the last rendered frame showed.
  const DrawList& lastFrame() const { return last_; }
  bool recordFrames = true;

 private:
  struct SilentAudio : AudioSink {
    void Play(AudioSource&) override {}
    void Stop(AudioSource&) override {}
  } audio_;
  Vec2 screen_;
  DrawList last_;
};

}  // namespace engine
