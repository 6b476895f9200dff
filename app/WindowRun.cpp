// Opens the game in a window, or renders a number of frames offscreen into a screenshot.
#include <cstdio>

#include "app/Commands.h"

#if PILLARS_HAVE_SDL

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/StopSignal.h"
#include "data/SceneIndex.h"
#include "platform/Engine.h"
#include "platform/StartTrace.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/Scenes.h"
#ifdef __EMSCRIPTEN__
#include <sstream>

#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/web/PageHaptics.h"
#include "platform/web/PageLoop.h"
#endif

namespace {

// The scene the window opens with: the main menu, which loads the game's data itself.
constexpr int kStartScene = SceneIndex::MAIN_MENU;

engine::WindowConfig ConfigFor(const Options& options) {
  engine::WindowConfig config;
  config.width = options.width;
  config.height = options.height;
  config.fullScreen = options.fullscreen;
  if (options.font) config.font = *options.font;
  // Screenshots keep the smooth edges of the documented pictures, whatever draws them.
  if (options.screenshot) config.samples = 4;
  if (options.msaa) config.samples = *options.msaa;
#ifdef __EMSCRIPTEN__
  // The canvas follows its CSS size (the viewport) once the window's own size differs from it.
  config.width = config.height = 1;
  // No multisampling: at a phone's pixel ratio edges look smooth without it, and WebGL drawn in
  // software (a desktop without a GPU, the browser test) runs at half the frame rate with it.
  config.samples = 0;
#endif
  // A screenshot is rendered at fixed 1/30 s steps, silently, so it does not depend on timing.
  config.fixedStep = options.screenshot.has_value();
  config.audio = !options.screenshot;
  return config;
}

#ifdef __EMSCRIPTEN__
// The page's test hooks: the scripted run's dump, and where a cell's top or a button is.
engine::PageHooks HooksFor(engine::Engine& engine) {
  engine::PageHooks hooks;
  hooks.dump = [&engine] { return StateDump::Dump(engine).dump(); };
  hooks.locate = [&engine](const std::string& name) {
    std::ostringstream unused;
    const ScriptRunner runner(engine, unused, unused);
    try {
      const bool cell = name.size() == 3 && name[1] == ':';
      const engine::Vec2 p = cell ? runner.TopPoint(name) : runner.ButtonPoint(name);
      return nlohmann::json{{"x", p.x}, {"y", p.y}}.dump();
    } catch (const ScriptRunner::CommandError& e) {
      return nlohmann::json{{"error", e.what()}}.dump();
    }
  };
  return hooks;
}
#endif

class SdlScreenshotTarget : public ScreenshotTarget {
 public:
  // The script's frames keep their state and sound in step but draw nothing; only the captured
  // frame is drawn (the same pixels, at a fraction of the cost). PILLARS_DRAW_EVERY_FRAME draws
  // them all, for the benchmark that times them.
  explicit SdlScreenshotTarget(const engine::WindowConfig& config) : backend_(config) {
    backend_.drawFrames = std::getenv("PILLARS_DRAW_EVERY_FRAME") != nullptr;
  }
  engine::Backend& backend() override { return backend_; }
  void CaptureNextFrame() override {
    backend_.drawFrames = true;
    backend_.captureFrames = true;
  }
  std::string Save(const std::string& file) override { return backend_.lastFrame().SavePng(file); }

 private:
  engine::SdlBackend backend_;
};

int Run(const Options& options) {
  const engine::WindowConfig config = ConfigFor(options);
  std::unique_ptr<engine::SdlBackend> backend;
  try {
    backend = std::make_unique<engine::SdlBackend>(config);
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "pillars: %s\n", e.what());
    return 1;
  }
  auto owned = std::make_unique<engine::Engine>(backend.get());
  engine::Engine& engine = *owned;
  if (options.seed) engine.Seed(*options.seed);
  RegisterScenes(engine);
#ifdef __EMSCRIPTEN__
  engine::PageHaptics::Install();  // before the menu is built: it shows the switch only where it works
#endif
  engine.LoadScene(kStartScene);
  backend->DecodeAhead(engine);
  engine::StartTrace::Mark("scene built");

  if (options.screenshot) {
    const int frames = std::max(1, options.frames);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
      backend->captureFrames = i == frames - 1;
      engine.Frame();
    }
    if (const std::string error = backend->lastFrame().SavePng(*options.screenshot); !error.empty()) {
      std::fprintf(stderr, "pillars: screenshot: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: frames run from its animation frames after main returns.
  engine::PageLoop::Start(std::move(backend), std::move(owned), HooksFor(engine));
#else
  while (!engine.quitRequested() && !StopSignal::Received()) engine.Frame();
#endif
  return 0;
}

}  // namespace

std::unique_ptr<ScreenshotTarget> OpenScreenshotTarget(const Options& options, std::string& error) {
  try {
    return std::make_unique<SdlScreenshotTarget>(ConfigFor(options));
  } catch (const engine::WindowError& e) {
    error = e.what();
    return nullptr;
  }
}

int RunWindow(const Options& options) {
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pillars: %s\n", e.what());
    return 1;
  }
}

#else

std::unique_ptr<ScreenshotTarget> OpenScreenshotTarget(const Options&, std::string& error) {
  error = "this build has no window backend (configure with -DPILLARS_SDL=ON)";
  return nullptr;
}

int RunWindow(const Options&) {
  std::fprintf(stderr, "pillars: this build has no window backend (configure with -DPILLARS_SDL=ON)\n");
  return 1;
}

#endif
