// Command-line options of the pillars program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Texts.h"

struct Options {
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> resources;
  std::optional<unsigned> seed;
  std::optional<std::string> script;      // "-" for standard input
  std::optional<std::string> screenshot;  // PNG to write
  int frames = 0;                         // frames to run before a screenshot
  std::optional<std::string> font;
  int width = 540, height = 960;
  bool fullscreen = false;
  std::optional<int> msaa;  // samples per pixel; unset: the backend chooses
  std::optional<Language> language;  // this run's language, whatever the settings say
  std::optional<std::string> locale;  // the system's language for a first start (the page's)
};

// Parses argv into options; on a bad argument returns the error text instead.
struct ParsedOptions {
  Options options;
  std::string error;
  bool help = false, version = false;
  std::optional<std::string> printSave;
  std::optional<std::vector<std::string>> checkLevels;
};
ParsedOptions ParseOptions(int argc, char** argv);
// The --help text.
const char* UsageText();
