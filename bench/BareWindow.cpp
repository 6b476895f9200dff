// The reference beside the game: an SDL2 window with an OpenGL ES 3 context that only clears and swaps.
// Prints when its first frame was presented (Unix time, ns) so a caller can time the start-up.
#include <SDL.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/GlesWindow.h"

namespace {

long long UnixNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 1, samples = 0, width = 540, height = 960, fps = 0;  // fps 0: as fast as it goes
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--samples")) samples = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--fps")) fps = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
  }
  SDL_GLContext context = nullptr;
  SDL_Window* window = OpenGlesWindow("bare_window", width, height, samples, SDL_WINDOW_RESIZABLE, context);
  if (!window) return 1;
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();  // as the game's fixed-step runs, each frame is drawn before the next begins
    if (i == 0) std::fprintf(stderr, "first frame presented: %lld\n", UnixNanoseconds());
    if (fps > 0) SDL_Delay(Uint32(1000 / fps));  // a window that presents its frames at a frame rate
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
