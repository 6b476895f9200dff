// The browser page's frame loop: engine frames driven by animation frames, page hooks for tests.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
class SdlBackend;

// What the page asks of the game for its test hooks, as JSON text.
struct PageHooks {
  std::function<std::string()> dump;                     // the game's state, for pillarsDump()
  std::function<std::string(const std::string&)> locate;  // {"x","y"} screen pixels of a named target
};

class PageLoop {
 public:
  // Takes over the backend and engine and runs frames from the page's animation frames at the
  // engine's target rate. Returns at once; the page keeps the loop (and both objects) alive.
  static void Start(std::unique_ptr<SdlBackend> backend, std::unique_ptr<Engine> engine, PageHooks hooks);
};

}  // namespace engine
