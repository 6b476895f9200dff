// Shows a kept frame on the whole viewport, its colours times a factor (the frame under a fade).
#pragma once

#include <memory>

namespace engine {

class GlProgram;

class FadedCopy {
 public:
  FadedCopy();
  ~FadedCopy();
  FadedCopy(const FadedCopy&) = delete;
  FadedCopy& operator=(const FadedCopy&) = delete;

  // Draws `texture` (the viewport's size, texel for pixel) into the bound framebuffer, times `fade`.
  void Show(unsigned texture, float fade) const;

 private:
  std::unique_ptr<GlProgram> program_;
  int image_ = -1, fade_ = -1;
  unsigned vao_ = 0;
};

}  // namespace engine
