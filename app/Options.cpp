// Flag parsing for the pillars program.
#include "app/Options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

// Turns the command line into a ParsedOptions value and holds the help text for its flags.
// ParseOptions walks the arguments once: a flag with a value fetches it through the need lambda,
// numbers go through ParseUnsigned, and the first error text ends the walk. Nothing is printed
// here and the program is not ended, so the caller has to look at error, help and version before
// it uses the options. When a flag is repeated, the later value wins.
const char* UsageText() {
  return "Usage: pillars [OPTIONS]\n"
         "A 3x3 column puzzle: tap a column to lower it and raise the neighbour the arrow names.\n"
         "\n"
         "  --help                 show this text and exit\n"
         "  --version              show the version and exit\n"
         "  --data-dir DIR         folder of the save files (default $XDG_DATA_HOME/pillars)\n"
         "  --resources DIR        folder of the shipped resources (default: ../share/pillars\n"
         "                         beside the program, or the build tree's source resources)\n"
         "  --seed N               seed of the random arrows\n"
         "  --font FILE            font for the texts (default: found by fontconfig)\n"
         "  --size WxH             window size (default 540x960)\n"
         "  --fullscreen           start in full screen (F11 toggles)\n"
         "  --msaa N               samples per pixel: 0 (none), 2, 4 or 8 (default: 4 on a GPU,\n"
         "                         none where GL is drawn in software; screenshots 4)\n"
         "  --language zh|en       the language of this run (default: as last chosen in the menu;\n"
         "                         scripts and screenshots: zh)\n"
         "  --locale NAME          the system's language for a first start (default: $LC_ALL,\n"
         "                         $LC_MESSAGES or $LANG; English unless it names Chinese or C)\n"
         "  --headless             run without a window (with --script)\n"
         "  --script FILE          run the commands of FILE ('-' for standard input)\n"
         "  --screenshot FILE      render, write a PNG after --frames N frames, and exit\n"
         "  --frames N             frames to run before the screenshot (default 1)\n"
         "  --print-save FILE      print a save file as JSON\n"
         "  --check-levels [FILE...] validate level catalogues (default: the shipped two)\n"
         "\n"
         "Script commands, one a line ('#' starts a comment):\n"
         "  level normal|freestyle N   scene N   frames N   seconds S\n"
         "  tap|press|release TAG (a cell such as 1:2)   click NAME   swipe left|right\n"
         "  key escape   text NAME   undo   language zh|en   dump (the game's state as one line of JSON)\n";
}

namespace {
// Digits only, and a value that fits: nothing is truncated or wrapped.
bool ParseUnsigned(std::string_view text, unsigned long& out) {
  // Twenty digits are enough for the largest 64-bit value. The digit test comes before strtoul
  // because that function accepts leading spaces and signs, and would turn "-1" into a huge
  // number.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  char* end = nullptr;
  std::string s(text);
  // strtoul reports overflow only through errno and does not reset it on success, so an old value
  // would make a good number look bad.
  errno = 0;
  out = std::strtoul(s.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}
}  // namespace

// On an error the options keep what was read before it: "--seed 7 --size 5x5" returns seed 7
// together with the --size message. --help and --version do not end the walk, so a later bad
// argument still sets the error beside them.
ParsedOptions ParseOptions(int argc, char** argv) {
  ParsedOptions p;
  Options& o = p.options;
  auto need = [&](int& i, std::string_view flag) -> const char* {
    if (i + 1 >= argc) {
      p.error = std::string(flag) + " needs a value";
      return nullptr;
    }
    // Takes the next argument whatever it looks like, so "--script --headless" makes "--headless"
    // the script's name. Because i is a reference, the loop goes on after the value.
    return argv[++i];
  };
  for (int i = 1; i < argc && p.error.empty(); ++i) {
    std::string_view a = argv[i];
    unsigned long n = 0;
    if (a == "--help" || a == "-h") {
      p.help = true;
    } else if (a == "--version") {
      p.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--data-dir") {
      if (auto v = need(i, a)) o.dataDir = v;
    } else if (a == "--resources") {
      if (auto v = need(i, a)) o.resources = v;
    } else if (a == "--font") {
      if (auto v = need(i, a)) o.font = v;
    } else if (a == "--script") {
      if (auto v = need(i, a)) o.script = v;
    } else if (a == "--screenshot") {
      if (auto v = need(i, a)) o.screenshot = v;
    } else if (a == "--language") {
      if (auto v = need(i, a)) {
        o.language = Texts::FromCode(v);
        if (!o.language) p.error = "--language needs zh or en";
      }
    } else if (a == "--locale") {
      if (auto v = need(i, a)) o.locale = v;
    } else if (a == "--print-save") {
      if (auto v = need(i, a)) p.printSave = v;
    } else if (a == "--seed") {
      if (auto v = need(i, a)) {
        // The range is tested before the cast: with a 32-bit unsigned, 4294967296 would otherwise
        // become seed 0.
        if (ParseUnsigned(v, n) && n <= std::numeric_limits<unsigned>::max()) o.seed = unsigned(n);
        else p.error = "--seed needs a whole number from 0 to " + std::to_string(std::numeric_limits<unsigned>::max());
      }
    } else if (a == "--frames") {
      if (auto v = need(i, a)) {
        if (ParseUnsigned(v, n) && n < 1000000) o.frames = int(n);
        else p.error = "--frames needs a whole number";
      }
    } else if (a == "--msaa") {
      if (auto v = need(i, a)) {
        if (ParseUnsigned(v, n) && (n == 0 || n == 2 || n == 4 || n == 8)) o.msaa = int(n);
        else p.error = "--msaa needs 0, 2, 4 or 8";
      }
    } else if (a == "--size") {
      if (auto v = need(i, a)) {
        std::string_view s = v;
        auto x = s.find('x');
        unsigned long w = 0, h = 0;
        // "540x960" splits at index 3 into "540" and "960"; "540x960x2" fails because "960x2" is
        // not all digits. A missing x must be ruled out first, since npos + 1 wraps to 0.
        if (x == std::string_view::npos || !ParseUnsigned(s.substr(0, x), w) || !ParseUnsigned(s.substr(x + 1), h) ||
            w < 100 || h < 100 || w > 10000 || h > 10000)
          p.error = "--size needs WIDTHxHEIGHT, e.g. 540x960";
        else
          o.width = int(w), o.height = int(h);
      }
    } else if (a == "--check-levels") {
      // Set even when no name follows: the empty list asks for the shipped catalogues, while an
      // unset one means the flag was not given. Names are taken up to the next argument that
      // starts with "--".
      p.checkLevels.emplace();
      while (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0) p.checkLevels->push_back(argv[++i]);
    } else {
      p.error = "unknown option '" + std::string(a) + "'";
    }
  }
  return p;
}
