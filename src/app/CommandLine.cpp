/*
 * Turns the argument list into an Options value, or into one error message. Parse walks the
 * arguments once from left to right; its value helper consumes the following argument, and
 * ParseLong checks numbers and their range. Share codes are decoded here already, so a bad code is
 * refused at this point, yet Options keeps just their text. Rules between options are tested after
 * the loop, so the order on the command line does not matter to them.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>

#include "persistence/RunFile.h"
#include "platform/log/Quote.h"

namespace cw {

namespace {
// Accepts s only when the whole of it is one number within lo to hi, both included. from_chars
// skips no blanks and takes no plus sign, and it reports empty text and overflow through ec; the
// pointer test refuses leftovers such as "12x". On failure *out keeps its old value.
bool ParseLong(const std::string& s, long lo, long hi, long* out) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}
}  // namespace

std::string CommandLine::Usage() {
  return "usage: cogwork [--scene NAME] [--level N] [--data-dir DIR] [--size WxH]\n"
         "               [--headless] [--frames N] [--script FILE] [--screenshot FILE] [--state FILE]\n"
         "               [--check] [--check-hand DELAY,DRAG] [--play-run FILE [--video OUT.mp4]] [--run CODE]\n"
         "               [--machine LEVEL:CODE] [--sdl-events] [--lang CODE] [--help]\n";
}

std::string CommandLine::Help() {
  return Usage() +
         "\n"
         "Cogwork, a physics construction puzzle: build machines that carry the green figure to the goal.\n"
         "\n"
         "Options:\n"
         "  --scene NAME       open this screen first (see Screens below)\n"
         "  --level N          the level to play (1 to 256); alone it opens level N at once\n"
         "  --data-dir DIR     keep saves, settings, the log and replays in DIR\n"
         "                     (default $XDG_DATA_HOME/cogwork, else ~/.local/share/cogwork)\n"
         "  --size WxH         the window's or picture's size in pixels (64 to 8192 each)\n"
         "  --headless         no window and no sound; fixed 1/60 s frames as fast as possible\n"
         "  --frames N         stop after N frames\n"
         "  --script FILE      drive the game by the commands in FILE (see Script below)\n"
         "  --screenshot FILE  write a PNG of the last frame\n"
         "  --state FILE       write the scene's state as JSON at the end\n"
         "  --check            run the level check of --level: one JSON line; exit 0 won, 1 not, 2 broken\n"
         "  --check-hand D,G   with --check: the knob taken D frames after play, dragged over G frames\n"
         "  --play-run FILE    replay a run file (Runs/ in the data folder): with --headless, one JSON line as --check\n"
         "  --video OUT.mp4    with --play-run: record the replay into an MP4 (its size from --size)\n"
         "  --run CODE         replay a run given as a share code\n"
         "  --machine L:CODE   open level L with the machine of a share code\n"
         "  --sdl-events       a script's pointer goes through SDL's event queue, as a window's does\n"
         "  --lang CODE        the language of the texts (EN, RU); else the settings', else the locale's\n"
         "  -h, --help         this text\n"
         "\n"
         "Screens: StartScene (main menu), LevelsScene (level selection), PlayScene (a level),\n"
         "  TrainingScene1 and ButtonsHelpScene (the tutorials), SandboxScene (the sandbox),\n"
         "  LevelEditorScene (the level editor), CustomPlayScene (a level from the editor).\n"
         "\n"
         "Script, one command per line (pixels from the top left; 'world X Y' may stand for X Y):\n"
         "  wait N | down X Y | move X Y [FRAMES] | up | tap X Y | wheel D |\n"
         "  touch ID down|move|up X Y | press NAME | down-on NAME | key [ctrl+|shift+|alt+]NAME |\n"
         "  shot FILE | state FILE | close | # comment\n"
         "  NAME is a control's name (PlayButton, Level1, Tool_rectangle, ...).\n"
         "\n"
         "Environment: COGWORK_ASSETS names the assets folder when the game is neither installed nor\n"
         "  run from its build tree; a name that is no folder is an error.\n"
         "\n"
         "Exit: 0 done, 1 the game could not run (no display), 2 a bad option, script or scene, or no assets\n"
         "  (in a window, a screen says so first).\n";
}

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string* error) {
  Options o;
  auto fail = [&](const std::string& msg) {
    *error = msg;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as this option's value. i moves on just when there is one, so the
    // loop then skips it; an empty argument counts as missing, as in --scene "".
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--sdl-events") {
      o.sdlEvents = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene" || a == "--data-dir" || a == "--script" || a == "--screenshot" || a == "--state" ||
               a == "--play-run" || a == "--video") {
      // These options differ just in the field they fill, so one read and one message serve them;
      // the tests below pick the field.
      if (!value(&v)) return fail("option " + a + " needs a value");
      if (a == "--scene") o.scene = v;
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--script") o.script = v;
      if (a == "--screenshot") o.screenshot = v;
      if (a == "--state") o.state = v;
      if (a == "--play-run") o.playRun = v;
      if (a == "--video") o.video = v;
    } else if (a == "--run") {
      if (!value(&v)) return fail("option --run needs a run's share code");
      std::string why;
      std::optional<ShareCode::Decoded> d = ShareCode::Read(v, &why);
      // d is empty when the code cannot be read, and why then has the reason; when d is set, the
      // code was readable but of the other kind.
      if (!d || !d->isRun) return fail("option --run: " + (d ? std::string("the code is a machine's, not a run's") : why));
      // A level of 0 or less marks a run of a custom level, which this option does not take.
      if (d->level <= 0) return fail("option --run: the run names no level of the pack");
      o.runCode = v;
    } else if (a == "--machine") {
      // Stays npos when the value is missing as well, so the test below covers both a missing
      // value and a missing colon.
      size_t colon = std::string::npos;
      long level = 0;
      if (value(&v)) colon = v.find(':');
      if (colon == std::string::npos || !ParseLong(v.substr(0, colon), 1, 256, &level))
        return fail("option --machine needs LEVEL:CODE (a level number and a machine's share code)");
      std::string why;
      std::optional<ShareCode::Decoded> d = ShareCode::Read(v.substr(colon + 1), &why);
      if (!d || d->isRun) return fail("option --machine: " + (d ? std::string("the code is a run's, not a machine's") : why));
      // The level is given twice, before the colon and inside the code, and the two must agree: 12
      // before a code made for level 7 is refused.
      if (d->level != level)
        return fail("option --machine: the code is for level " + std::to_string(d->level) + ", not " + std::to_string(level));
      // Keeps the whole LEVEL:CODE text, prefix included, so a reader of machineCode has to cut at
      // the colon again.
      o.machineCode = v;
      o.level = int(level);
    } else if (a == "--check-hand") {
      long d = 0, g = 0;
      // For "20,10" the comma is at index 2, giving a delay of 20 and a drag of 10. A second comma
      // ends up in the drag part and makes ParseLong fail.
      const size_t comma = value(&v) ? v.find(',') : std::string::npos;
      if (comma == std::string::npos || !ParseLong(v.substr(0, comma), 0, 600, &d) ||
          !ParseLong(v.substr(comma + 1), 0, 600, &g))
        return fail("option --check-hand needs DELAY,DRAG in frames, 0 to 600 each (e.g. 20,10)");
      o.checkKnobDelay = static_cast<int>(d);
      o.checkKnobDrag = static_cast<int>(g);
    } else if (a == "--lang") {
      // Which codes the texts have is known once the assets are found (App::Run checks it).
      if (!value(&v)) return fail("option --lang needs a language code such as EN or RU");
      bool letters = v.size() >= 2 && v.size() <= 3;
      for (char& c : v) {
        letters = letters && std::isalpha(static_cast<unsigned char>(c));
        c = char(std::toupper(static_cast<unsigned char>(c)));
      }
      // The loop has put v in upper case, so the message quotes args[i] instead: value has moved i
      // to the argument as typed.
      if (!letters) return fail("option --lang needs a language code such as EN or RU, not '" + Quote::Text(args[i]) + "'");
      o.lang = v;
    } else if (a == "--level") {
      long n;
      if (!value(&v) || !ParseLong(v, 1, 256, &n)) return fail("option --level needs a level number from 1 to 256");
      o.level = static_cast<int>(n);
    } else if (a == "--frames") {
      long n;
      // 0 is allowed and differs from the default -1, which this option cannot produce.
      if (!value(&v) || !ParseLong(v, 0, 100000000, &n)) return fail("option --frames needs a whole number of frames");
      o.frames = n;
    } else if (a == "--size") {
      long w, h;
      size_t x = std::string::npos;
      if (value(&v)) x = v.find('x');
      // "1280x720" splits at index 4 into 1280 and 720. Only a small x separates them; "1280X720"
      // is refused.
      if (x == std::string::npos || !ParseLong(v.substr(0, x), 64, 8192, &w) ||
          !ParseLong(v.substr(x + 1), 64, 8192, &h))
        return fail("option --size needs WIDTHxHEIGHT in pixels, 64 to 8192 each (e.g. 1280x720)");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else {
      return fail("unknown option '" + Quote::Text(a) + "'");
    }
  }
  if (!o.video.empty() && o.playRun.empty()) return fail("option --video needs --play-run FILE");
  // Each names its own thing to launch, so at most one may be set; the bools are summed as 0 or 1,
  // and a sum of 2 or more is an error.
  if (int(!o.playRun.empty()) + int(!o.runCode.empty()) + int(!o.machineCode.empty()) + int(o.check) > 1)
    return fail("options --play-run, --run, --machine and --check do not go together");
  return o;
}

}  // namespace cw
