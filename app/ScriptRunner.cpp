// The interpreter of headless command scripts: scenes, levels, frames, taps, clicks, keys, texts, dumps.
#include "app/ScriptRunner.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/LevelStart.h"
#include "app/StateDump.h"
#include "app/StopSignal.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/LevelCatalogue.h"
#include "data/ProgressStore.h"
#include "data/SceneIndex.h"
#include "data/SettingsStore.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/UI.h"

namespace {

// Runs a command script against the game, one line at a time. Run reads a line of bounded length,
// RunLine cuts its comment and picks the command, and the input commands fill the engine's
// injected input and then run frames so that the game reacts. A mistake in the script is thrown as
// CommandError and ends the run with status 2, while another exception ends it with 1; lines
// already run keep their effect. A stop signal is looked for between lines and between the frames
// of a long wait.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The text after the first word, trimmed (object names may hold spaces).
std::string Rest(const std::string& line) {
  // A line of one word makes the second search give npos, which ends in an empty result. "click
  // My Button " gives "My Button", with the inner space kept and a Windows line end removed.
  std::size_t start = line.find_first_not_of(" \t");
  start = line.find_first_of(" \t", start);
  if (start == std::string::npos) return "";
  start = line.find_first_not_of(" \t", start);
  if (start == std::string::npos) return "";
  std::size_t end = line.find_last_not_of(" \t\r");
  return line.substr(start, end - start + 1);
}

// Plain decimal digits only: no sign, no spaces, no hexadecimal or exponent forms.
bool Digits(const std::string& text) { return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos; }

// Returns a number from 0 to max or throws with a text that names the value. n stays -1 for
// anything but digits, which also catches the empty text, where used equals its size of 0.
long WholeNumber(const std::string& text, long max, const char* what) {
  std::size_t used = 0;
  long n = -1;
  try {
    if (Digits(text)) n = std::stol(text, &used);
  } catch (const std::exception&) {
    // Digits too large for a long make stol throw; 0 then differs from the text's size, so the
    // test below refuses it.
    used = 0;
  }
  if (used != text.size() || n < 0 || n > max)
    throw ScriptRunner::CommandError(std::string(what) + " must be a whole number from 0 to " + std::to_string(max) +
                                     ", not \"" + text + "\"");
  return n;
}

bool IsCellTag(const std::string& tag) {
  for (const std::string& t : Constants::COLUMN_ORDER)
    if (t == tag) return true;
  return false;
}

// n counts the command word too: "frames 5" has 2 words.
void ExpectWords(const std::vector<std::string>& words, std::size_t n, const char* usage) {
  if (words.size() != n) throw ScriptRunner::CommandError(std::string("usage: ") + usage);
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

int ScriptRunner::Run(std::istream& script) {
  std::string line;
  // A stop signal ends the run with status 0, as the end of the script does.
  for (long number = 1; !StopSignal::Received(); ++number) {
    line.clear();
    bool more = false;
    // Reading byte by byte lets the length limit act before the whole line is in memory. The flag
    // more tells an empty line, which has its newline, from the end of the input, and lets a last
    // line without a newline still run.
    for (int c; (c = script.get()) != std::char_traits<char>::eof();) {
      more = true;
      if (c == '\n') break;
      // Tested before the append, so a line of exactly kMaxLineBytes passes; the newline is not
      // counted.
      if (line.size() == kMaxLineBytes) {
        err_ << "pillars: script line " << number << ": longer than " << kMaxLineBytes << " bytes\n";
        return 2;
      }
      line.push_back(char(c));
    }
    if (script.bad()) {
      err_ << "pillars: cannot read the script at line " << number << "\n";
      return 2;
    }
    if (!more) break;
    try {
      RunLine(line);
    } catch (const CommandError& e) {
      err_ << "pillars: script line " << number << ": " << engine::Printable(e.what()) << "\n";
      return 2;
    } catch (const std::exception& e) {
      err_ << "pillars: script line " << number << ": the game failed: " << engine::Printable(e.what()) << "\n";
      return 1;
    }
  }
  return 0;
}

void ScriptRunner::RunLine(const std::string& rawLine) {
  // The cut is made at the first # anywhere, so "click Name#2" looks for "Name". Without a # find
  // gives npos and substr keeps the whole line.
  const std::string line = rawLine.substr(0, rawLine.find('#'));
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return;
  const std::string& cmd = words[0];
  if (cmd == "level") {
    Level(words);
  } else if (cmd == "scene") {
    ExpectWords(words, 2, "scene N");
    const long index = WholeNumber(words[1], 2, "the scene index");
    // Scenes 1 and 2 read what the menus put into the global state.
    if (index == 1 && !(GlobalGameData::NormalPlayerDataList && GlobalGameData::BackgroundName))
      throw CommandError("scene 1 needs a mode chosen in the main menu (scene 0, then click GameMode1 or GameMode2)");
    // Level 0 stands for no level chosen yet.
    if (index == 2 && GlobalGameData::Level == 0) throw CommandError("scene 2 needs a chosen level (use \"level\")");
    engine_.LoadScene(int(index));
  } else if (cmd == "frames") {
    ExpectWords(words, 2, "frames N");
    Frames(WholeNumber(words[1], 10'000'000, "the frame count"));
  } else if (cmd == "seconds") {
    ExpectWords(words, 2, "seconds S");
    double s = -1;
    std::size_t used = 0;
    const std::string& w = words[1];
    const std::size_t point = w.find('.');
    // Digits are needed on both sides of a point, so "2.", ".5" and "1e3" are refused although
    // stod would accept them. Without a point, substr up to npos is the whole text.
    const bool plain = Digits(w.substr(0, point)) && (point == std::string::npos || Digits(w.substr(point + 1)));
    try {
      if (plain) s = std::stod(w, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // Written as a negated range so that a value that compares false, such as NaN, would be
    // refused too.
    if (used != words[1].size() || !(s >= 0 && s <= 300'000))
      throw CommandError("the seconds must be a number from 0 to 300000, not \"" + words[1] + "\"");
    // Thirty frames make a second, and a part of a frame counts as a whole one: 1.5 gives 45 and
    // 0.05 gives 2. The small subtraction keeps a rounding error just above a whole number from
    // adding a frame. The largest input, 300000, gives 9000000 frames.
    Frames(long(std::ceil(s * 30 - 1e-6)));
  } else if (cmd == "tap" || cmd == "press" || cmd == "release") {
    ExpectWords(words, 2, "tap|press|release TAG");
    // The point is worked out once, before the press, so the release of a tap lands on the same
    // spot even if the press moves the object. A tap takes two frames, press and release one each.
    const engine::Vec2 p = TopPoint(words[1]);
    if (cmd != "release") PressAt(p);
    if (cmd != "press") ReleaseAt(p);
  } else if (cmd == "click") {
    // Uses the rest of the line and not words[1], because a button's name may hold spaces.
    const engine::Vec2 p = ButtonPoint(Rest(line));
    PressAt(p);
    ReleaseAt(p);
  } else if (cmd == "swipe") {
    ExpectWords(words, 2, "swipe left|right");
    if (words[1] != "left" && words[1] != "right")
      throw CommandError("unknown swipe \"" + words[1] + "\" (left or right)");
    Swipe(words[1] == "left");
  } else if (cmd == "key") {
    ExpectWords(words, 2, "key escape");
    if (words[1] != "escape") throw CommandError("unknown key \"" + words[1] + "\" (known: escape)");
    engine_.injectedInput().escapeDown = true;
    engine_.Frame();
  } else if (cmd == "undo") {
    ExpectWords(words, 1, "undo");
    engine_.injectedInput().undoDown = true;
    engine_.Frame();
  } else if (cmd == "language") {
    ExpectWords(words, 2, "language zh|en");
    const std::optional<Language> language = Texts::FromCode(words[1]);
    if (!language) throw CommandError("unknown language \"" + words[1] + "\" (zh or en)");
    SettingsStore::SetLanguage(*language);
    engine_.Frame();  // the shown texts follow
  } else if (cmd == "hint") {
    ExpectWords(words, 1, "hint");
    engine_.injectedInput().hintDown = true;
    engine_.Frame();
  } else if (cmd == "text") {
    PrintText(Rest(line));
  } else if (cmd == "dump") {
    ExpectWords(words, 1, "dump");
    ProgressStore::Flush();  // the files on disk hold what the dump shows
    out_ << StateDump::Dump(engine_).dump() << std::endl;
  } else {
    throw CommandError("unknown command \"" + cmd + "\"");
  }
}

void ScriptRunner::Level(const std::vector<std::string>& words) {
  ExpectWords(words, 3, "level normal|freestyle N");
  const bool normal = words[1] == "normal";
  if (!normal && words[1] != "freestyle") throw CommandError("unknown mode \"" + words[1] + "\" (normal or freestyle)");
  // Only the range is checked here; whether that level exists is left to the error text of
  // StartLevel.
  const long number = WholeNumber(words[2], 255, "the level number");
  // StartLevel checks the catalogue and the level before it loads or creates anything, so a
  // bad line changes nothing.
  const auto mode = normal ? GlobalGameData::TypeOfGame::NORMAL : GlobalGameData::TypeOfGame::FREESTYLE;
  if (const std::string error = StartLevel(mode, int(number)); !error.empty()) throw CommandError(error);
  engine_.LoadScene(SceneIndex::PUZZLE);
}

void ScriptRunner::Frames(long count) {
  // The signal is checked before each frame, so even a wait of millions of frames can be ended
  // early.
  for (long i = 0; i < count && !StopSignal::Received(); ++i) engine_.Frame();
}

void ScriptRunner::PressAt(engine::Vec2 screen) {
  engine::InputState& in = engine_.injectedInput();
  in.pointer = screen;
  in.buttonDown = true;
  // Stays set until ReleaseAt clears it, so "press" followed by "frames 10" holds the button down
  // over those frames.
  in.buttonHeld = true;
  engine_.Frame();
}

void ScriptRunner::ReleaseAt(engine::Vec2 screen) {
  engine::InputState& in = engine_.injectedInput();
  in.pointer = screen;
  in.buttonHeld = false;
  in.buttonUp = true;
  engine_.Frame();
}

void ScriptRunner::Swipe(bool towardsLeft) {
  // One finger across half the screen's width at mid height: far past any page-turn distance.
  const engine::Vec2 size = engine_.ScreenSize();
  // On a 540x960 screen a left swipe runs from x 405 through 270 to 135 at y 480; a right swipe
  // runs the other way.
  const float y = size.y * 0.5f, start = size.x * (towardsLeft ? 0.75f : 0.25f), end = size.x - start;
  engine::InputState& in = engine_.injectedInput();
  const auto frame = [&](float x, engine::TouchPhase phase) {
    in.touches = {{0, {x, y}, phase}};
    engine_.Frame();
  };
  frame(start, engine::TouchPhase::Began);
  frame((start + end) * 0.5f, engine::TouchPhase::Moved);
  frame(end, engine::TouchPhase::Ended);
  // Without this the finished touch would still be in the input when a later command runs its
  // frame.
  in.touches.clear();
}

// Turns a cell tag into the screen position of that cell's top object, as the main camera shows it
// now. The tag is checked first, so a typing mistake gets its own message and not the one for a
// missing object.
engine::Vec2 ScriptRunner::TopPoint(const std::string& tag) const {
  if (!IsCellTag(tag)) throw CommandError("\"" + tag + "\" is not a cell tag (such as 1:2)");
  engine::GameObject* top = engine::Find(Constants::TOP_FRAME_S + tag);
  if (!top) throw CommandError("no active object named \"" + Constants::TOP_FRAME_S + tag + "\"");
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) throw CommandError("the scene has no camera");
  return cam->WorldToScreenPoint(top->transform.position(), engine_.ScreenSize());
}

engine::Vec2 ScriptRunner::ButtonPoint(const std::string& name) const {
  if (name.empty()) throw CommandError("usage: click NAME");
  engine::GameObject* obj = engine::Find(name);
  if (!obj) throw CommandError("no active object named \"" + name + "\"");
  auto* rect = obj->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = engine::CanvasOf(*obj);
  // All three are needed: the rectangle gives the corners, the canvas maps them to the screen, and
  // the Button component keeps a click from being aimed at a plain label or picture.
  if (!rect || !canvas || !obj->GetComponent<engine::Button>())
    throw CommandError("\"" + name + "\" is not a button of the interface");
  engine::Vec2 corners[4];
  rect->WorldCorners(corners);
  // The mean of the corners is the middle wherever the pivot lies: (0,0), (0,40), (100,40) and
  // (100,0) give (50,20).
  const engine::Vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  return engine::CanvasToScreen(*canvas, centre, engine_.ScreenSize());
}

void ScriptRunner::PrintText(const std::string& name) const {
  if (name.empty()) throw CommandError("usage: text NAME");
  // Inactive objects are searched as well, so a script can read a hidden text; the "active" field
  // below tells the two apart. The second search covers an object that the current scene's own
  // search does not find.
  engine::GameObject* obj = engine_.HasScene() ? engine_.scene().FindIncludingInactive(name) : nullptr;
  if (!obj) obj = engine::Find(name);
  if (!obj) throw CommandError("no object named \"" + name + "\"");
  auto* text = obj->GetComponent<engine::Text>();
  if (!text) throw CommandError("\"" + name + "\" has no text");
  nlohmann::ordered_json j;
  j["name"] = name;
  j["text"] = text->text;
  j["active"] = obj->activeInHierarchy();
  out_ << j.dump() << std::endl;
}
