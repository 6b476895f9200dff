// The program's modes; each returns the process exit status.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"

// Sets the resource root and the data folder from the options (or their defaults); returns
// "" or the message that no resource folder was found (naming where it looked).
std::string ApplyFolders(const Options& options);
// Opens the game in a window (or renders a screenshot with --screenshot).
int RunWindow(const Options& options);
// Runs a command script headless and prints its output; with --screenshot it renders
// offscreen and writes the last frame.
int RunScript(const Options& options);

namespace engine {
class Backend;
}
// A rendering backend whose next frame can be written as a PNG (scripted screenshots).
class ScreenshotTarget {
 public:
  virtual ~ScreenshotTarget() = default;
  virtual engine::Backend& backend() = 0;
  // The next rendered frame is kept for Save.
  virtual void CaptureNextFrame() = 0;
  // Writes the kept frame; returns "" or what failed.
  virtual std::string Save(const std::string& file) = 0;
};
// Opens a fixed-step, silent window backend for screenshots; null with `error` set when this
// build or machine has none.
std::unique_ptr<ScreenshotTarget> OpenScreenshotTarget(const Options& options, std::string& error);
// Prints a save file as JSON; exit status 1 when it cannot be read.
int PrintSave(const std::string& file);
// Validates level catalogues (the shipped two when none are given).
int CheckLevels(const std::vector<std::string>& files);
