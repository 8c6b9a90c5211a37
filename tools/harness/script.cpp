// The harness's command line and script parsing.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shell/screens.h"
#include "tools/harness/harness.h"

namespace harness {
namespace {

// Reads a whole decimal integer. Since strtol stops at the first character it cannot use, "12x"
// leaves `end` on the x and is refused, while a leading sign or blanks are accepted. The bounds
// keep the result inside an int, and an overflowing number, which strtol clamps to the limit of
// long, falls outside them too. `value` is written only on success.
bool ParseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || n < -1000000000L || n > 1000000000L) return false;
  value = int(n);
  return true;
}

bool ParseButton(const std::string& name, int& button) {
  if (name == "left")
    button = 1;
  else if (name == "middle")
    button = 2;
  else if (name == "right")
    button = 3;
  else
    return false;
  return true;
}

// The run ends before the earliest quitting frame; captures named later come from the frame before.
void NoteQuit(Options& options, int frame) {
  // A negative quitFrame means no quit has been asked for yet. Quits at 50, then 30, then 40 leave
  // 30.
  if (options.quitFrame < 0 || frame < options.quitFrame) options.quitFrame = frame;
}

// Turns one key name into a press and a release on the same frame. An "alt+" prefix is cut off
// before the lookup and kept as a flag on both events.
bool AddKey(Options& options, int frame, std::string name) {
  app::ScriptEvent e;
  e.frame = frame;
  if (name.rfind("alt+", 0) == 0) {
    e.alt = true;
    name.erase(0, 4);
  }
  e.key = app::KeyFromName(name);
  // Refused before anything is noted or queued, so a bad name leaves `options` as it was.
  if (e.key == app::Key::Unknown) return false;
  // The game quits on Alt+F4 before the frame it is named for, like a scripted quit.
  if (e.alt && e.key == app::Key::F4) NoteQuit(options, frame);
  e.kind = app::ScriptEvent::KeyDown;
  options.script.push_back(e);
  e.kind = app::ScriptEvent::KeyUp;
  options.script.push_back(e);
  return true;
}

// One script line after its frame number; false when it is malformed.
bool ParseEvent(Options& options, int frame, std::istringstream& in, const std::string& line) {
  // `in` stands just past the frame field. `line` is passed as well because the text event needs
  // its spacing intact, which reading word by word would lose.
  std::string kind;
  in >> kind;
  app::ScriptEvent e;
  e.frame = frame;
  if (kind == "move") {
    std::string x, y, rest;
    in >> x >> y;
    e.kind = app::ScriptEvent::MouseMove;
    // The last read has to fail: "move 10 20 30" still has a word left and is refused.
    if (!ParseInt(x, e.x) || !ParseInt(y, e.y) || (in >> rest)) return false;
  } else if (kind == "down" || kind == "up") {
    std::string button;
    in >> button;
    e.kind = kind == "down" ? app::ScriptEvent::ButtonDown : app::ScriptEvent::ButtonUp;
    if (!ParseButton(button, e.button)) return false;
  } else if (kind == "key") {
    std::string name;
    in >> name;
    return AddKey(options, frame, name);
  } else if (kind == "text") {
    // The accepted frame fields do not contain "text", so the first match is the event's own word.
    // From "120 text  a b" the blanks after it are skipped and "a b" is kept, inner and trailing
    // spaces included.
    size_t at = line.find("text");
    size_t start = line.find_first_not_of(" \t", at + 4);
    e.kind = app::ScriptEvent::Text;
    // With nothing after the word, the event is still queued, carrying an empty string.
    e.text = start == std::string::npos ? "" : line.substr(start);
  } else if (kind == "capture") {
    std::string path;
    in >> path;
    if (path.empty()) return false;
    // Captures have a list of their own, so this branch returns before the push into the script
    // below.
    options.captures.push_back({frame, path});
    return true;
  } else if (kind == "quit") {
    e.kind = app::ScriptEvent::Quit;
    NoteQuit(options, frame);
  } else if (kind == "close") {
    e.kind = app::ScriptEvent::Close;  // the window's close button: a level asks first
  } else {
    return false;
  }
  options.script.push_back(e);
  return true;
}

// A frame number, or "EVENT+N": N frames after the run first meets EVENT (play, won or a screen).
bool ParseFrame(const std::string& text, int& frame, int& anchor) {
  // "level+30" gives the level screen as anchor and 30 as frame; plain "30" keeps kNoAnchor. An
  // unknown name, or none as in "+5", makes ScreenFromName return -1 and the field is refused.
  anchor = kNoAnchor;
  size_t plus = text.find('+');
  if (plus != std::string::npos) {
    const std::string name = text.substr(0, plus);
    anchor = name == "won" ? kWonAnchor : name == "play" ? kPlayAnchor : ScreenFromName(name);
    if (anchor < 0) return false;
  }
  return ParseInt(plus == std::string::npos ? text : text.substr(plus + 1), frame) && frame >= 0;
}

// A line whose frame waits for an event: its events and captures keep the anchor. It cannot quit,
// as the run's last frame must be known from the start.
bool ParseAnchoredEvent(Options& options, int anchor, int frame, std::istringstream& in,
                        const std::string& line) {
  // Parsing into a scratch Options reuses ParseEvent without touching the real script. A quit, or
  // Alt+F4 through AddKey, shows up as a quitFrame that is no longer negative, and the line is
  // refused before anything is copied over.
  Options parsed;
  if (!ParseEvent(parsed, frame, in, line) || parsed.quitFrame >= 0) return false;
  for (const app::ScriptEvent& e : parsed.script) options.anchoredScript.push_back({anchor, e});
  for (Capture capture : parsed.captures) {
    capture.anchor = anchor;
    options.captures.push_back(capture);
  }
  return true;
}

// Binary mode passes the bytes on unchanged, so carriage returns are left for ParseScript to
// strip. An empty file counts as read and gives an empty text.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

int ScreenFromName(const std::string& name) {
  static const struct {
    const char* name;
    int screen;
  } kScreens[] = {{"mainmenu", SCREEN_MAINMENU}, {"level", SCREEN_LEVEL},
                  {"town", SCREEN_TOWN},         {"pictureboard", SCREEN_PICTUREBOARD},
                  {"credits", SCREEN_CREDITS},   {"comics", SCREEN_COMICS}};
  for (const auto& s : kScreens)
    if (name == s.name) return s.screen;
  // A name not in the table may still be a screen's number, accepted only from SCREEN_MAINMENU to
  // SCREEN_COMICS. -1 tells the callers there is no such screen.
  int n = -1;
  if (ParseInt(name, n) && n >= SCREEN_MAINMENU && n <= SCREEN_COMICS) return n;
  return -1;
}

// Adds to what `options` already holds, so several scripts accumulate. Parsing stops at the first
// bad line, with the events of the lines before it already queued.
bool ParseScript(std::string_view text, Options& options, std::string& error) {
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a script saved with CR LF
    std::istringstream in(line);
    std::string first;
    // Blank lines and # comments are skipped but still counted, so the number in an error message
    // matches the file.
    if (!(in >> first) || first[0] == '#') continue;
    int frame = 0, anchor = kNoAnchor;
    bool ok = ParseFrame(first, frame, anchor) &&
              (anchor == kNoAnchor ? ParseEvent(options, frame, in, line)
                                   : ParseAnchoredEvent(options, anchor, frame, in, line));
    if (!ok) {
      error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  return true;
}

// Works from left to right: a repeated setting takes the last value, while scripts and captures
// add up. The error returns use the comma operator, which assigns the message and then yields
// false.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], value;
    bool hasValue = false;
    // "--name=value" as well as "--name value".
    size_t eq = arg.find('=');
    // Only the first equals sign splits, so "--capture=30=a.png" leaves "30=a.png" as the value
    // for the capture branch to split again.
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      hasValue = true;
    }
    // The switches match only without a value. "--timed=1" passes all four tests and ends as an
    // unknown argument.
    if (arg == "--log-screens" && !hasValue) {
      options.logScreens = true;
      continue;
    }
    if (arg == "--first-frame-clock" && !hasValue) {
      options.printFirstFrameClock = true;
      continue;
    }
    if (arg == "--present" && !hasValue) {
      options.present = true;
      continue;
    }
    if (arg == "--timed" && !hasValue) {
      options.timed = true;
      continue;
    }
    if (!hasValue) {
      // The next argument is taken whatever it looks like: "--frames --timed" tries to read
      // "--timed" as the number and fails. An unknown name in last place is reported here as
      // lacking a value.
      if (i + 1 >= argc) return error = arg + " needs a value", false;
      value = argv[++i];
    }
    if (arg == "--frames") {
      if (!ParseInt(value, options.frames) || options.frames < 0)
        return error = "bad --frames", false;
    } else if (arg == "--dt") {
      char* end = nullptr;
      options.dt = std::strtod(value.c_str(), &end);
      // The range is tested in the positive and then negated so that NaN, which fails every
      // comparison, is refused. An empty value parses as 0 and fails the same test.
      if (*end != '\0' || !(options.dt > 0 && options.dt < 10)) return error = "bad --dt", false;
    } else if (arg == "--app-dir") {
      options.appDir = value;
    } else if (arg == "--userdata") {
      options.userData = value;
    } else if (arg == "--script") {
      std::string text;
      if (!ReadFile(value, text)) return error = "cannot read script " + value, false;
      if (!ParseScript(text, options, error)) return error = value + ": " + error, false;
    } else if (arg == "--capture") {
      // The frame part ends at the first equals sign, so the path may contain more of them. An
      // empty path is refused here, and an empty frame by ParseInt.
      size_t sep = value.find('=');
      Capture capture;
      if (sep == std::string::npos ||
          !ParseFrame(value.substr(0, sep), capture.frame, capture.anchor) ||
          sep + 1 == value.size())
        return error = "bad --capture " + value + " (FRAME=FILE.png or EVENT+N=FILE.png)", false;
      capture.path = value.substr(sep + 1);
      options.captures.push_back(capture);
    } else if (arg == "--level") {
      if (!ParseInt(value, options.startLevel) || options.startLevel < 0)
        return error = "bad --level", false;
      // --level, --board and --screen all set startScreen, so the last one given decides where the
      // run starts; the level or board number itself stays set.
      options.startScreen = SCREEN_LEVEL;
    } else if (arg == "--board") {
      if (!ParseInt(value, options.startBoard) || options.startBoard < 0 || options.startBoard > 19)
        return error = "bad --board (0-19)", false;
      options.startScreen = SCREEN_PICTUREBOARD;
    } else if (arg == "--buildings") {
      if (!ParseInt(value, options.buildings) || options.buildings < 0 || options.buildings > 20)
        return error = "bad --buildings (0-20)", false;
    } else if (arg == "--charges") {
      if (!ParseInt(value, options.toolCharges) || options.toolCharges < 0 ||
          options.toolCharges > 3)
        return error = "bad --charges (0-3)", false;
    } else if (arg == "--bot") {
      if (!ParseInt(value, options.botFrame) || options.botFrame < 0)
        return error = "bad --bot", false;
    } else if (arg == "--screen") {
      options.startScreen = ScreenFromName(value);
      if (options.startScreen < 0) return error = "bad --screen " + value, false;
    } else {
      error = "unknown argument " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace harness
