// Runs the engine from requestAnimationFrame, pauses with the tab, maps the browser's back
// gesture to the back key, holds scene loads until their later downloads have arrived, hands
// the safe-area insets on, keeps the data folder's IndexedDB copy in step with every save, and
// lowers the canvas's render scale while drawn frames miss their time.
#include "platform/web/PageLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/RenderScale.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SyntheticEvents.h"

namespace engine {

namespace {

// What the page's loop owns; it lives as long as the page.
struct Page {
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Engine> engine;
  PageHooks hooks;
  std::string lastAnswer;
  double due = 0;  // animation-frame time (ms) at which the next engine frame is due
  double busyMs = 0;  // time spent in frames since the last pillars_busy_ms()
  int busyFrames = 0;
  bool drawn = false;
  int arrived = 0;  // the later downloads that have arrived: scene n needs n of them
  std::optional<RenderScale> scale;  // none: the page keeps its ratio
  double drawnAt = -1;  // when the last frame that drew began (ms); -1: the last frame drew nothing
};

Page* page = nullptr;

// Frames closer together than this (ms) still count as due, so a 60 Hz display gives exactly
// every second frame at 30 fps despite jitter in the frame times.
constexpr double kEarlyMs = 3;

// Hands the data folder's changes to IndexedDB when a file in it changed since the last look.
EM_JS(void, SyncSavesIfChanged, (), { if (Module.pillarsSyncSaves) Module.pillarsSyncSaves(); });
// Notes when the first frame was drawn (ms since navigation), for the page's load figures.
EM_JS(void, NoteFirstFrame, (), { if (Module.pillarsNoteFirstFrame) Module.pillarsNoteFirstFrame(); });
// The game asked to quit (the back key at the main menu): the page goes back in the
// browser's history where it can, and otherwise stays on the menu.
EM_JS(void, LeavePage, (), { if (Module.pillarsLeave) Module.pillarsLeave(); });
// A scene waits for a later download: the page shows its progress until it has arrived.
EM_JS(void, NoteWaiting, (int scene), { if (Module.pillarsWaiting) Module.pillarsWaiting(scene); });
// The device's pixel ratio when the page lets the render scale follow the frames, else 0; and
// the scale the page starts at.
EM_JS(double, AdaptiveRatio, (), {
  const s = Module.pillarsRenderScales && Module.pillarsRenderScales();
  return s && s.adaptive ? s.device : 0;
});
EM_JS(double, StartScale, (), { return Module.pillarsRenderScales ? Module.pillarsRenderScales().scale : 1; });
// Draws the canvas at `scale` canvas pixels a CSS pixel from the next frame on.
EM_JS(void, SetRenderScale, (double scale), { if (Module.pillarsSetRenderScale) Module.pillarsSetRenderScale(scale); });

// Judges the frame that drew before this one by the time until this one began.
void JudgeFrames(double start, bool drew, double periodMs) {
  if (page->scale && page->drawnAt >= 0 && page->scale->Frame(start - page->drawnAt, periodMs))
    SetRenderScale(page->scale->scale());
  page->drawnAt = drew ? start : -1;
}

void RunFrame(double periodMs) {
  const double start = emscripten_get_now();
  const long presented = page->backend->presentedFrames();
  page->engine->Frame();
  JudgeFrames(start, page->backend->presentedFrames() != presented, periodMs);
  page->busyMs += emscripten_get_now() - start;
  ++page->busyFrames;
  if (!page->drawn) {
    page->drawn = true;
    NoteFirstFrame();
  }
  SyncSavesIfChanged();
  if (page->engine->quitRequested()) {
    page->engine->CancelQuit();
    LeavePage();
  }
}

// The files of the later downloads (one path under the resources folder a line), which the
// first download lists in /late-files.txt.
std::vector<std::string> LateFiles() {
  std::vector<std::string> files;
  std::ifstream in("/late-files.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) files.push_back(line);
  return files;
}

EM_BOOL OnAnimationFrame(double time, void*) {
  const int rate = page->engine->targetFrameRate > 0 ? page->engine->targetFrameRate : 60;
  const double period = 1000.0 / rate;
  if (time < page->due - kEarlyMs) return EM_TRUE;
  // Keep to the rate's grid; after a stall (a hidden tab, a slow frame) start afresh.
  page->due = page->due + period < time ? time + period : page->due + period;
  RunFrame(period);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  // A hidden tab gets no animation frames; one frame now delivers the pause (sound stops) at once.
  if (e->hidden) RunFrame(0);
  return EM_FALSE;
}

}  // namespace

void PageLoop::Start(std::unique_ptr<SdlBackend> backend, std::unique_ptr<Engine> engine, PageHooks hooks) {
  page = new Page{std::move(backend), std::move(engine), std::move(hooks)};
  Resources::ExpectLater(LateFiles());
  if (const double ratio = AdaptiveRatio(); ratio > 1) page->scale.emplace(ratio, 1.0, StartScale());
  page->engine->sceneReady = [](int scene) {
    if (scene <= page->arrived) return true;
    NoteWaiting(scene);
    return false;
  };
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

}  // namespace engine

extern "C" {

// The game's state as JSON text, as a scripted run's `dump` prints it.
EMSCRIPTEN_KEEPALIVE const char* pillars_dump() {
  if (!engine::page) return "";
  engine::page->lastAnswer = engine::page->hooks.dump();
  return engine::page->lastAnswer.c_str();
}

// The screen point of a cell's top ("1:2") or a button (by name), as {"x","y"} in canvas
// pixels with y up, or {"error"}; lets a test touch what it means to.
EMSCRIPTEN_KEEPALIVE const char* pillars_locate(const char* name) {
  if (!engine::page) return R"({"error": "the game does not run"})";
  engine::page->lastAnswer = engine::page->hooks.locate(name);
  return engine::page->lastAnswer.c_str();
}

// The browser's back gesture: the same as the back key.
EMSCRIPTEN_KEEPALIVE void pillars_back() { engine::synthetic::BackKey(); }

// The mean time (ms) that a frame took in the program since the last call; for the budgets.
EMSCRIPTEN_KEEPALIVE double pillars_busy_ms() {
  if (!engine::page || engine::page->busyFrames == 0) return 0;
  const double mean = engine::page->busyMs / engine::page->busyFrames;
  engine::page->busyMs = 0;
  engine::page->busyFrames = 0;
  return mean;
}

// Frames drawn and presented so far (frames that showed nothing new are not); for the budgets.
EMSCRIPTEN_KEEPALIVE double pillars_drawn_frames() {
  return engine::page ? double(engine::page->backend->presentedFrames()) : 0;
}

// Frames of those that drew only the rectangle of what changed; for the budgets.
EMSCRIPTEN_KEEPALIVE double pillars_part_frames() {
  return engine::page ? double(engine::page->backend->partFrames()) : 0;
}

// `count` later downloads have arrived: the scenes that need them can load.
EMSCRIPTEN_KEEPALIVE void pillars_downloads_arrived(int count) {
  if (engine::page) engine::page->arrived = count;
}

// The page's safe-area insets in canvas pixels (a notch, the system's bars).
EMSCRIPTEN_KEEPALIVE void pillars_set_insets(float left, float bottom, float right, float top) {
  if (engine::page) engine::page->engine->SetSafeInsets({left, bottom, right, top});
}
}
