// Audio clips (WAV effects, streamed Ogg music) and the sources that play them; headless audio keeps time only.
#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"

namespace engine {

struct AudioClip {
  std::string name;
  std::string path;    // WAV or OGG file; "" for a clip made in code
  double length = 0;   // seconds
  bool streamed = false;  // music: played from the file as it goes, not decoded up front
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  // Playing from Play until the clip's length has passed in game time (or until Stop).
  bool isPlaying() const;

  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine
