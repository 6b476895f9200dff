// Opens an offscreen window, builds a scene in it and returns the rendered frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/GlobalGameData.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TempFolder.h"

namespace render_test {

struct Harness {
  std::unique_ptr<engine::SdlBackend> backend;  // declared first: the engine goes first
  std::unique_ptr<engine::Engine> engine;

  // Runs, draws and reads back one more frame and returns it.
  const engine::FrameImage& Frame() {
    backend->drawFrames = true;
    engine->Frame();
    backend->drawFrames = false;
    return backend->lastFrame();
  }
  // Runs `n` frames without drawing them: input, updates, routines and sound as ever.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  engine::Vec2 Screen() const { return backend->ScreenSize(); }
};

// A window of `width` x `height` with `build` loaded as scene 0. Null, with `skip` set, when
// this machine cannot make a GL context; a missing font is a failure, not a skip.
inline std::unique_ptr<Harness> Open(int width, int height, engine::SceneBuilder build, std::string& skip) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowConfig config;
  config.width = width;
  config.height = height;
  config.fixedStep = true;
  config.audio = false;
  auto h = std::make_unique<Harness>();
  try {
    h->backend = std::make_unique<engine::SdlBackend>(config);
  } catch (const engine::WindowError& e) {
    if (e.kind != engine::WindowError::Kind::Video) throw;
    // CI renders offscreen on Mesa, so there a missing GL context is a failure, not a skip.
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true") ADD_FAILURE() << "CI needs an offscreen GL context: " << e.what();
    skip = e.what();
    return nullptr;
  }
  h->backend->captureFrames = true;
  h->backend->drawFrames = false;  // only Frame() draws: the frames that a test reads
  h->engine = std::make_unique<engine::Engine>(h->backend.get());
  h->engine->RegisterScene(0, std::move(build));
  h->engine->LoadScene(0);
  return h;
}

// Opens `var` (a window of w x h with the scene builder given last) or skips the test.
#define RENDER_OPEN_OR_SKIP(var, w, h, ...)                          \
  std::string var##_skip;                                            \
  auto var = ::render_test::Open(w, h, __VA_ARGS__, var##_skip);     \
  if (!var) GTEST_SKIP() << "no GL context: " << var##_skip

// True when the pixel is within `tolerance` (0..255 per channel) of the colour's RGB.
inline bool Near(engine::FrameImage::Pixel p, engine::Color c, int tolerance = 6) {
  const auto d = [&](int v, float f) { return std::abs(v - int(f * 255 + 0.5f)) <= tolerance; };
  return d(p.r, c.r) && d(p.g, c.g) && d(p.b, c.b);
}

inline engine::Color Mix(engine::Color over, engine::Color under, float alpha) {
  return {over.r * alpha + under.r * (1 - alpha), over.g * alpha + under.g * (1 - alpha),
          over.b * alpha + under.b * (1 - alpha), 1};
}

// A screen rectangle in pixels, origin bottom-left.
struct PixelRect {
  int x0, y0, x1, y1;  // inclusive-exclusive
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

// The screen rect of a UI element, through the engine's own canvas mapping.
inline PixelRect ScreenRectOf(const engine::GameObject& obj, engine::Vec2 screen) {
  engine::Vec2 corners[4];
  obj.GetComponent<engine::RectTransform>()->WorldCorners(corners);
  const engine::Canvas& canvas = *engine::CanvasOf(obj);
  const engine::Vec2 lo = engine::CanvasToScreen(canvas, corners[0], screen);
  const engine::Vec2 hi = engine::CanvasToScreen(canvas, corners[2], screen);
  return {int(std::lround(lo.x)), int(std::lround(lo.y)), int(std::lround(hi.x)), int(std::lround(hi.y))};
}

// Writes a 2 x 2 PNG into `folder`: top row red, green; bottom row blue, white. Returns its
// sprite at one pixel per world unit, so two world units square.
inline engine::SpritePtr QuadSprite(const std::string& folder) {
  engine::FrameImage img;
  img.width = img.height = 2;
  img.rgba = {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255};  // bottom row first
  const std::string png = folder + "/quad.png";
  EXPECT_EQ(img.SavePng(png), "");
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "quad";
  sprite->path = png;
  sprite->width = sprite->height = 2;
  sprite->pixelsPerUnit = 1;
  return sprite;
}

// A test of the game's own scenes: the shipped resources, a fresh data folder, and the
// global game state cleared before and after.
class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(std::string(PILLARS_SOURCE_DIR) + "/resources");
    engine::Storage::SetDataFolder(data_.str());
    GlobalGameData::ResetForTests();
  }
  void TearDown() override { GlobalGameData::ResetForTests(); }

  TempFolder data_{"render"};
};

}  // namespace render_test
