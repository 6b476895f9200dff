// Display settings.
#include "menus/Settings.h"

#include "platform/Engine.h"

// Keeps the current pixel size and passes 30 as refresh rate too.
void Settings::Awake() {
  engine::Application::SetTargetFrameRate(30);
  engine::Screen::SetResolution(engine::Screen::width(), engine::Screen::height(), true, 30);
}
