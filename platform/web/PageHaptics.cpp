// navigator.vibrate as the engine's Haptics.
#include "platform/web/PageHaptics.h"

#include <emscripten.h>

#include "platform/Haptics.h"

namespace {

// Lets the game vibrate through the browser. Install checks for navigator.vibrate first and
// registers the callback only if it exists; an exception from the call is swallowed.
EM_JS(int, PageCanVibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });
EM_JS(void, PageVibrate, (int milliseconds), {
  try {
    navigator.vibrate(milliseconds);
  } catch (e) {
  }
  if (Module.pillarsVibrated) Module.pillarsVibrated(milliseconds);
});

}  // namespace

namespace engine {

void PageHaptics::Install() {
  if (PageCanVibrate()) Haptics::Install([](int milliseconds) { PageVibrate(milliseconds); });
}

}  // namespace engine
