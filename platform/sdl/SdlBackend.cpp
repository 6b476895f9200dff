// Window, GL context, event translation, frame pacing and presentation.
#include "platform/sdl/SdlBackend.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/FrameRecorder.h"
#include "platform/StartTrace.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/ImagesAhead.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureLimits.h"
#ifdef __ANDROID__
#include "platform/sdl/android/AndroidJni.h"
#endif

namespace engine {

namespace {

void AskForContext(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// With PILLARS_REPORT_FIRST_FRAME set, the first presented frame is reported on stderr as Unix
// time in nanoseconds, so the benchmark can time the start-up of the whole process.
void ReportFirstFrame() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  if (!std::getenv("PILLARS_REPORT_FIRST_FRAME")) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "first frame presented: %lld\n",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

// Mesa's llvmpipe and softpipe, and SwiftShader: GL drawn by the CPU.
#ifdef __EMSCRIPTEN__
// WebGL names no renderer; the page asked the browser's unmasked name.
EM_JS(int, PageDrawsInSoftware, (), {
  const s = Module.pillarsRenderScales && Module.pillarsRenderScales();
  return s && s.software ? 1 : 0;
});
#endif

bool SoftwareRenderer() {
#ifdef __EMSCRIPTEN__
  return PageDrawsInSoftware() != 0;
#else
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string r = name;
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (r.find(soft) != std::string::npos) return true;
  return false;
#endif
}

constexpr int kGpuSamples = 4;

// The font is found (fontconfig reads its cache) and opened while the window and its context
// are made; the page, without threads, does it when the renderer takes it.
std::future<std::unique_ptr<TextCache>> OpenFontAhead(const std::string& chosen) {
#ifdef __EMSCRIPTEN__
  constexpr auto launch = std::launch::deferred;
#else
  constexpr auto launch = std::launch::async;
#endif
  return std::async(launch, [chosen] {
    std::string error;
    const FontFile font = FontLocator::Find(chosen, error);
    if (font.path.empty()) throw WindowError(WindowError::Kind::Font, error);
    try {
      return std::make_unique<TextCache>(font);
    } catch (const FontError& e) {
      throw WindowError(WindowError::Kind::Font, e.what());
    }
  });
}

}  // namespace

bool SdlBackend::OpenWindow(int samples, unsigned flags) {
  AskForContext(samples);
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                             config_.height, flags);
  if (!window_) return false;
  context_ = SDL_GL_CreateContext(window_);
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    int got = 0;
    samples_ = SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got) == 0 ? std::max(0, got) : samples;
    return true;
  }
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  return false;
}

SdlBackend::SdlBackend(const WindowConfig& config) : config_(config), fullScreen_(config.fullScreen) {
#ifdef __ANDROID__
  InstallJniBridge();
#endif
  auto texts = OpenFontAhead(config.font);

  // The desktop matches the window to its menu entry (and icon) by this id; the environment
  // may still choose another.
  if (!config.appId.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
  }
  // Touches arrive as finger events; the mouse events SDL makes from them are skipped below.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const std::string why = SDL_GetError();
    texts.get();  // a missing font is told first
    throw WindowError(WindowError::Kind::Video, "cannot start the video system: " + why);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Smooth edges when the driver offers multisampling, a plain context otherwise. Left to
  // choose, a plain context is opened first: a GPU gets one with samples instead, software
  // keeps it.
  const bool automatic = config.samples == WindowConfig::kAutoSamples;
  for (int samples : {automatic ? 0 : config.samples, 0}) {
    if (OpenWindow(samples, flags)) break;
  }
  if (context_ && automatic && !SoftwareRenderer()) {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (!OpenWindow(kGpuSamples, flags)) OpenWindow(0, flags);
  }
  if (!context_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    texts.get();
    throw WindowError(WindowError::Kind::Video, "cannot open an OpenGL ES 3.0 window: " + why);
  }
  StartTrace::Mark("context");
  SDL_GL_SetSwapInterval(config.fixedStep ? 0 : 1);
  FrameRecorder::StartFromEnvironment();
  try {
    texts_ = texts.get();
  } catch (const WindowError&) {
    Close();
    throw;
  }
  audio_ = std::make_unique<SdlAudio>(config.audio);
  UpdateSizes();
}

SdlBackend::~SdlBackend() { Close(); }

GlRenderer& SdlBackend::Renderer() {
  if (renderer_) return *renderer_;
  try {
    // Software renderers shade every branch of a shader that picks a texture: one a draw.
    renderer_ = std::make_unique<GlRenderer>(std::move(texts_), SoftwareRenderer() ? 1 : 0);
  } catch (const std::exception& e) {
    throw WindowError(WindowError::Kind::Video, e.what());
  }
  StartTrace::Mark("renderer");
  if (ahead_) renderer_->DecodedBy(std::move(ahead_));
  // A copy of a single-sampled frame is cheap: frames in which only a little changed draw that
  // into it. The page's canvas is left as the browser keeps it (cleared after each frame).
  renderer_->KeepCopies(samples_ == 0);
#ifndef __EMSCRIPTEN__
  if (SoftwareRenderer() && !config_.fixedStep) TryKeepingBackBuffer();
#endif
  if (std::getenv("PILLARS_REPORT_TEXTURES") || std::getenv("PILLARS_DRAWN_SIZES")) renderer_->NoteDrawnSizes();
  return *renderer_;
}

bool SdlBackend::TryKeepingBackBuffer() {
  const bool kept = samples_ == 0 && Renderer().BackBufferKept([this] { SDL_GL_SwapWindow(window_); });
  renderer_->KeepBackBuffer(kept);
  presented_.Invalidate();
  return kept;
}

void SdlBackend::Close() {
  if (!window_) return;
  // With PILLARS_REPORT_TEXTURES set, the benchmark learns the image texture memory held at the end.
  if (std::getenv("PILLARS_REPORT_TEXTURES") && renderer_)
    std::fprintf(stderr,
                 "textures held: %zu bytes, at the size drawn %zu bytes, %ld image decodes (%ld in frames that "
                 "showed), %ld of %ld frames drawn in part\n",
                 renderer_->TextureBytes(), renderer_->DrawnTextureBytes(), renderer_->Decodes(),
                 renderer_->DecodesWhileShown(), partFrames_, presentedFrames_);
  // With PILLARS_DRAWN_SIZES=FILE, the largest size each image showed at is added to FILE.
  if (const char* file = std::getenv("PILLARS_DRAWN_SIZES"); file && renderer_)
    if (std::FILE* f = std::fopen(file, "a")) {
      std::fputs(renderer_->DrawnSizesTable().c_str(), f);
      std::fclose(f);
    }
  renderer_.reset();  // GL objects go while the context is current
  FrameRecorder::Stop();
  ahead_.reset();
  texts_.reset();
  audio_.reset();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  context_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::UpdateSizes() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  drawable_ = {float(dw), float(dh)};
  presented_.Invalidate();
  input_.SetSizes({float(ww), float(wh)}, drawable_);
}

double SdlBackend::NextFrameSeconds() {
  if (config_.fixedStep) return 1.0 / 30.0;
  const int rate = Engine::HasCurrent() && Engine::Current().targetFrameRate > 0 ? Engine::Current().targetFrameRate : 60;
#ifdef __EMSCRIPTEN__
  // The page's animation frames pace the loop; sleeping or waiting would block the browser.
  (void)rate;
  return pacer_.Next(0);
#else
  if (!idle_) return pacer_.Next(rate);
  // Nothing moved: sleep until the frame is due, or until input arrives.
  return pacer_.Next(rate, [](double seconds) {
    return SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000))) == 1;
  });
#endif
}

void SdlBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  presented_.Invalidate();
  if (audio_) audio_->SetPaused(paused);
  if (Engine::HasCurrent()) Engine::Current().SetPaused(paused);
}

bool SdlBackend::PollInput(InputState& state) {
  input_.BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSizes(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN: SetPaused(false); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: input_.CancelAll(); break;
          case SDL_WINDOWEVENT_EXPOSED: presented_.Invalidate(); break;
          case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input_.MouseMove({float(e.motion.x), float(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, {float(e.button.x), float(e.button.y)});
        break;
      case SDL_FINGERDOWN: input_.FingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}); break;
      case SDL_FINGERMOTION: input_.FingerMove(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}); break;
      case SDL_FINGERUP: input_.FingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}); break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input_.EscapeDown();
        else if (e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
        else if (e.key.keysym.sym == SDLK_BACKSPACE || (e.key.keysym.sym == SDLK_z && (e.key.keysym.mod & KMOD_CTRL)))
          input_.UndoDown();
        else if (e.key.keysym.sym == SDLK_h && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)))
          input_.HintDown();
        break;
      default: break;
    }
  }
  state = input_.state();
  return !quit_;
}

void SdlBackend::Render(Engine& engine) {
  if (audio_) audio_->Sync(engine);
  if (!drawFrames) return;
  if (paused_ && !captureFrames) return;  // nothing is seen while minimised
  DrawList list = CollectDrawList(engine);
  // What is on screen already shows this frame: nothing to draw or present.
  idle_ = !captureFrames && !drawEveryFrame && presented_.Unchanged(list);
  if (idle_) return;
  // Where only a few sprites and UI items changed (a pulsing line), only their rectangles are drawn again.
  const DrawList* last = presented_.last();
  const auto changed = last ? ChangedItems(list, *last) : std::nullopt;
  if (changed && Renderer().DrawChanged(list, *last, *changed, drawable_)) ++partFrames_;
  // A frame that moved more than sprites and UI items (the board, the camera) is drawn straight
  // to the window: its copy would rarely serve the next frame. So is the very first: the copy's
  // buffers and the pass that shows it would hold up the first picture (on a software renderer
  // by about as long as drawing it), and the next whole frame makes them.
  else Renderer().Draw(list, drawable_, last ? changed && renderer_->CopyWanted() : presentedFrames_ > 0);
  if (!presentedFrames_) StartTrace::Mark("drawn");
  if (auto* r = FrameRecorder::Active()) r->EndFrame();
  if (captureFrames) lastFrame_ = renderer_->ReadPixels(drawable_);
  SDL_GL_SwapWindow(window_);
  // Fixed-step runs (screenshots, tests) go faster than the GPU: waiting for each frame keeps
  // the driver from queueing frame after frame in memory.
  if (waitForGpu || config_.fixedStep) renderer_->Finish();
  ReportFirstFrame();
  renderer_->EndFrame();
  ++presentedFrames_;
  presented_.Presented(std::move(list));
}

void SdlBackend::DecodeAhead(Engine& engine) {
  const DrawList list = CollectDrawList(engine);
  std::vector<std::string> paths;
  const auto add = [&paths](const SpritePtr& sprite) {
    if (sprite && !sprite->path.empty() && std::find(paths.begin(), paths.end(), sprite->path) == paths.end())
      paths.push_back(sprite->path);
  };
  for (const SpritePreload& p : list.preloads) add(p.sprite);
  for (const auto* items : {&list.world, &list.ui})
    for (const DrawItem& item : *items) add(item.sprite);
  // The levels this screen draws, as a renderer that has not drawn larger keeps them.
  TextureLimits limits;
  limits.Follow();
  limits.SetScreen(drawable_);
  auto ahead = std::make_shared<ImagesAhead>(std::move(paths), limits);
  if (renderer_) renderer_->DecodedBy(std::move(ahead));
  else ahead_ = std::move(ahead);  // the renderer, made at the first frame, takes them
}

void SdlBackend::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  // Without a window manager SDL's desktop full screen changes SDL's idea of the size but not
  // the window: the window is resized to cover the display instead.
  if (fullScreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) && BareX11FullScreen::Needed(window_)) {
    bareFullScreen_.emplace().Enter(window_);
  } else if (!fullScreen_ && bareFullScreen_) {
    bareFullScreen_->Leave(window_);
    bareFullScreen_.reset();
  } else {
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  UpdateSizes();
}

void SdlBackend::SetFullScreen(bool on, int width, int height, int /*refreshHz*/) {
  // The frame rate is paced by the engine's target rate, so the refresh rate is not needed.
  if (!config_.followGameScreenMode) return;
  if (on != fullScreen_) ToggleFullScreen();
  if (!on && width > 0 && height > 0) {
    SDL_SetWindowSize(window_, width, height);
    UpdateSizes();
  }
}

std::size_t SdlBackend::textureBytes() const { return renderer_ ? renderer_->TextureBytes() : 0; }
std::size_t SdlBackend::drawnTextureBytes() const { return renderer_ ? renderer_->DrawnTextureBytes() : 0; }
void SdlBackend::noteDrawnSizes() { Renderer().NoteDrawnSizes(); }

AudioSink& SdlBackend::Audio() { return *audio_; }

}  // namespace engine
