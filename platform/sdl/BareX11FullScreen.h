// Full screen on an X server without a window manager, where SDL's desktop full screen asks a
// window manager that is not there: the window itself is resized to cover its display.
#pragma once

struct SDL_Window;

namespace engine {

class BareX11FullScreen {
 public:
  // True on X11 when no window manager runs (the root window names no supporting WM).
  static bool Needed(SDL_Window* window);
  // Covers the window's display, borderless, keeping the window's place to restore.
  void Enter(SDL_Window* window);
  void Leave(SDL_Window* window);

 private:
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace engine
