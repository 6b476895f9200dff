// The interpreter of headless command scripts: scenes, levels, frames, taps, clicks, swipes, keys, texts, dumps.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"

class ScriptRunner {
 public:
  // Drives `engine` (headless, its scenes registered); dumps go to `out`, errors to `err`.
  ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err);

  // The longest script line taken in.
  static constexpr std::size_t kMaxLineBytes = 4096;

  // Runs the script line by line. Returns 0 when every line ran, 2 at the first line that
  // cannot run (nothing of it is applied) or is longer than kMaxLineBytes and when the script
  // cannot be read, 1 when the game itself failed.
  int Run(std::istream& script);
  // Runs one line; throws CommandError when it cannot run.
  void RunLine(const std::string& line);

  // Screen point (pixels, y up) of the top frame of a cell, through the main camera; the page's
  // test hook uses it too. Throws CommandError for an unknown cell.
  engine::Vec2 TopPoint(const std::string& tag) const;
  // Screen point of the centre of a UI button's rect; throws CommandError for a non-button.
  engine::Vec2 ButtonPoint(const std::string& name) const;

  // A command that cannot run: unknown, malformed, or naming what does not exist.
  struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

 private:
  void Level(const std::vector<std::string>& words);
  void Frames(long count);
  // One frame with the button going down (or up) at a screen point.
  void PressAt(engine::Vec2 screen);
  void ReleaseAt(engine::Vec2 screen);
  // Three frames of one finger sliding across the screen, towards the left or the right.
  void Swipe(bool towardsLeft);
  void PrintText(const std::string& name) const;

  engine::Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
};
