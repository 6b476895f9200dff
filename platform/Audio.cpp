// Audio sources: playing state kept in game time; the backend's sink makes the sound.
#include "platform/Audio.h"

#include "platform/Engine.h"

namespace engine {

void AudioSource::Play() {
  if (!clip || !Engine::HasCurrent()) return;
  Engine& e = Engine::Current();
  playing_ = true;
  startedAt_ = e.time();
  e.audio().Play(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (Engine::HasCurrent()) Engine::Current().audio().Stop(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  return Engine::HasCurrent() && Engine::Current().time() + 1e-9 < startedAt_ + clip->length;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  playing_ = false;
  if (Engine::HasCurrent()) Engine::Current().audio().Forget(*this);
}

}  // namespace engine
