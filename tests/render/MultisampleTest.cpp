// Multisampling: as asked for, or left to choose, none where GL is drawn in software.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/render/RenderHarness.h"

namespace {

// Opens a 64 x 64 window with the asked sample count and returns the count the backend reports, or
// -2 if the window fails, when `renderer` holds the error text instead of GL's renderer name.
int SamplesOf(int asked, std::string& renderer) {
  // The final 0 keeps a video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowConfig config;
  config.width = 64;
  config.height = 64;
  config.fixedStep = true;
  config.audio = false;
  config.samples = asked;
  try {
    engine::SdlBackend backend(config);
    // Needs the backend's context current; the string copy outlives it.
    renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return backend.samples();
  } catch (const engine::WindowError& e) {
    renderer = e.what();
    return -2;
  }
}

TEST(MultisampleTest, AskedSamplesAreKeptAndSoftwareChoosesNone) {
  std::string renderer;
  if (SamplesOf(0, renderer) == -2) GTEST_SKIP() << "no GL context: " << renderer;
  EXPECT_EQ(SamplesOf(0, renderer), 0);
  EXPECT_EQ(SamplesOf(4, renderer), 4);
  const int automatic = SamplesOf(engine::WindowConfig::kAutoSamples, renderer);
  // Mesa's software rasterizers, for which the automatic choice must be 0 samples, not 4.
  const bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
  EXPECT_EQ(automatic, software ? 0 : 4) << renderer;
}

}  // namespace
