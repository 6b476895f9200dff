// Full screen by the window's own geometry on an X server without a window manager.
#include "platform/sdl/BareX11FullScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define PILLARS_BARE_X11 1
#endif

namespace engine {

bool BareX11FullScreen::Needed(SDL_Window* window) {
#ifdef PILLARS_BARE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // SDL's X11 driver has loaded Xlib already; without it there is nothing to ask.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return false;
  auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(xlib, "XInternAtom"));
  auto getProperty = reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(xlib, "XGetWindowProperty"));
  auto xFree = reinterpret_cast<decltype(&XFree)>(dlsym(xlib, "XFree"));
  bool none = false;
  if (internAtom && getProperty && xFree) {
    Display* display = info.info.x11.display;
    // An EWMH window manager names its check window on the root window.
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    none = check == None ||
           getProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format,
                       &items, &after, &data) != Success ||
           items == 0;
    if (data) xFree(data);
  }
  dlclose(xlib);
  return none;
#else
  (void)window;
  return false;
#endif
}

void BareX11FullScreen::Enter(SDL_Window* window) {
  SDL_GetWindowPosition(window, &x_, &y_);
  SDL_GetWindowSize(window, &width_, &height_);
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_RaiseWindow(window);
}

void BareX11FullScreen::Leave(SDL_Window* window) {
  if (width_ <= 0 || height_ <= 0) return;
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowSize(window, width_, height_);
  SDL_SetWindowPosition(window, x_, y_);
}

}  // namespace engine
