// The window backend: an SDL2 window with an OpenGL ES 3 context, input, pacing and sound.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Backend.h"
#include "platform/PresentedFrame.h"
#include "platform/sdl/BareX11FullScreen.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrameImage.h"
#include "platform/sdl/SdlInput.h"

struct SDL_Window;

namespace engine {

class GlRenderer;
class ImagesAhead;
class SdlAudio;
class TextCache;

struct WindowConfig {
  int width = 540, height = 960;  // window size in points, portrait
  bool fullScreen = false;
  std::string title = "Pillars";
  std::string appId = "org.pillars.Pillars";  // the desktop entry's id: the X11 window class, Wayland's app id
  std::string font;               // font file; "" finds one with fontconfig
  bool fixedStep = false;         // 1/30 s frames without waiting (screenshots, tests, benchmarks)
  bool audio = true;              // false: silent without opening a device
  // Multisampling for smooth edges; 0 for none; kAutoSamples: 4 on a GPU, none where GL is
  // drawn in software (there it costs more than the rest of the frame).
  static constexpr int kAutoSamples = -1;
  int samples = kAutoSamples;
  // Whether the game's own full-screen requests change the window. On the desktop the window
  // mode is the user's (--fullscreen, F11), so they are off there; a phone follows the game.
#ifdef __ANDROID__
  bool followGameScreenMode = true;
#else
  bool followGameScreenMode = false;
#endif
};

// Why the window could not be opened: no video or GL context, or no usable font.
struct WindowError : std::runtime_error {
  enum class Kind { Video, Font };
  WindowError(Kind k, const std::string& what) : std::runtime_error(what), kind(k) {}
  Kind kind;
};

class SdlBackend : public Backend {
 public:
  // Opens the window and its context; throws WindowError.
  explicit SdlBackend(const WindowConfig& config = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  double NextFrameSeconds() override;
  // Turns pending window events into the snapshot; false once the window is closed.
  bool PollInput(InputState& state) override;
  // Draws the current scene, reads it back when capturing, and presents it.
  void Render(Engine& engine) override;
  // Drawable size in pixels (larger than the window's points on high-DPI screens).
  Vec2 ScreenSize() const override { return drawable_; }
  void SetFullScreen(bool on, int width, int height, int refreshHz) override;
  AudioSink& Audio() override;

  // Switches between a window and desktop full screen (F11).
  void ToggleFullScreen();
  // When set, every rendered frame is read back into lastFrame().
  bool captureFrames = false;
  // When cleared, frames keep their sound in step but draw nothing (tests draw only what they read).
  bool drawFrames = true;
  const FrameImage& lastFrame() const { return lastFrame_; }
  // When set, each frame waits until the GPU has drawn it (benchmarks count the drawing).
  bool waitForGpu = false;
  // When set, frames that show nothing new are drawn and presented all the same (benchmarks).
  bool drawEveryFrame = false;
  // True while the window is hidden or minimised (the engine is told it is paused).
  bool paused() const { return paused_; }
  // Frames drawn and presented so far; frames that showed nothing new are not.
  long presentedFrames() const { return presentedFrames_; }
  // Of those, the frames in which only the rectangle of the UI items that changed was drawn.
  long partFrames() const { return partFrames_; }
  // Memory held by the textures of image files.
  std::size_t textureBytes() const;
  // What the images drawn would hold at the largest size they showed (noted only when the
  // renderer was asked to: PILLARS_REPORT_TEXTURES, or noteDrawnSizes()).
  std::size_t drawnTextureBytes() const;
  void noteDrawnSizes();
  // A software renderer copies its back buffer to the window, which then still holds the frame
  // shown: a frame in which only some items changed need only show their rectangles. Tried with
  // three near-black frames (on software renderers at start); true when the buffer keeps them.
  bool TryKeepingBackBuffer();
  // Decodes the images the engine's next frame draws on worker threads while it runs up to
  // that frame (the start-up's first scene).
  void DecodeAhead(Engine& engine);
  // The samples per pixel of the window's context (0: no multisampling).
  int samples() const { return samples_; }

 private:
  void Close();
  void UpdateSizes();
  void SetPaused(bool paused);
  bool OpenWindow(int samples, unsigned flags);
  // The renderer, made at its first use: its shaders compile while the first scene's images
  // decode.
  GlRenderer& Renderer();

  WindowConfig config_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<TextCache> texts_;       // the opened font, until the renderer takes it
  std::shared_ptr<ImagesAhead> ahead_;     // images decoding, until the renderer takes them
  std::unique_ptr<SdlAudio> audio_;
  SdlInput input_;
  FramePacer pacer_;
  Vec2 drawable_{0, 0};
  bool paused_ = false;
  bool fullScreen_ = false;
  std::optional<BareX11FullScreen> bareFullScreen_;  // full screen without a window manager
  bool quit_ = false;
  FrameImage lastFrame_;
  PresentedFrame presented_;
  bool idle_ = false;  // the last frame showed nothing new and was not presented
  long presentedFrames_ = 0;
  long partFrames_ = 0;
  int samples_ = 0;
};

}  // namespace engine
