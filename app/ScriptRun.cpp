// The scripted headless run: reads a command script and drives the game frame by frame.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "scenes/Scenes.h"

int RunScript(const Options& options) {
  if (!options.script) {
    std::fprintf(stderr, "pillars: --headless needs --script FILE ('-' for standard input)\n");
    return 2;
  }
  std::ifstream file;
  std::istream* in = &std::cin;
  if (*options.script != "-") {
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(*options.script, ec);
    if (!folder) file.open(*options.script, std::ios::binary);
    if (folder || !file) {
      std::fprintf(stderr, "pillars: cannot read the script %s: %s\n", options.script->c_str(),
                   folder ? "it is a folder" : std::strerror(errno));
      return 2;
    }
    in = &file;
  }
  std::unique_ptr<ScreenshotTarget> target;
  if (options.screenshot) {
    std::string error;
    target = OpenScreenshotTarget(options, error);
    if (!target) {
      std::fprintf(stderr, "pillars: screenshot: %s\n", error.c_str());
      return 1;
    }
  }
  // Headless: fixed 1/30 s frames and injected input; with a screenshot the same frames are
  // rendered, the input still coming from the script.
  engine::Engine engine(target ? &target->backend() : nullptr);
  engine.useInjectedInput = true;
  if (options.seed) engine.Seed(*options.seed);
  RegisterScenes(engine);
  ScriptRunner runner(engine, std::cout, std::cerr);
  const int status = runner.Run(*in);
  if (status != 0 || !target) return status;
  target->CaptureNextFrame();
  engine.Frame();
  if (const std::string error = target->Save(*options.screenshot); !error.empty()) {
    std::fprintf(stderr, "pillars: screenshot: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
