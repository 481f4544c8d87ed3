#include "app/CommandLine.h"

#include <cctype>
#include <charconv>

#include "persistence/RunFile.h"
#include "platform/log/Quote.h"

namespace cw {

namespace {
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
         "               [--check] [--play-run FILE [--video OUT.mp4]] [--run CODE] [--machine LEVEL:CODE]\n"
         "               [--sdl-events] [--lang EN|RU]\n";
}

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string* error) {
  Options o;
  auto fail = [&](const std::string& msg) {
    *error = msg;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
      if (!d || !d->isRun) return fail("option --run: " + (d ? std::string("the code is a machine's, not a run's") : why));
      if (d->level <= 0) return fail("option --run: the run names no level of the pack");
      o.runCode = v;
    } else if (a == "--machine") {
      size_t colon = std::string::npos;
      long level = 0;
      if (value(&v)) colon = v.find(':');
      if (colon == std::string::npos || !ParseLong(v.substr(0, colon), 1, 256, &level))
        return fail("option --machine needs LEVEL:CODE (a level number and a machine's share code)");
      std::string why;
      std::optional<ShareCode::Decoded> d = ShareCode::Read(v.substr(colon + 1), &why);
      if (!d || d->isRun) return fail("option --machine: " + (d ? std::string("the code is a run's, not a machine's") : why));
      if (d->level != level)
        return fail("option --machine: the code is for level " + std::to_string(d->level) + ", not " + std::to_string(level));
      o.machineCode = v;
      o.level = int(level);
    } else if (a == "--lang") {
      if (!value(&v)) return fail("option --lang needs EN or RU");
      for (char& c : v) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (v != "EN" && v != "RU") return fail("option --lang needs EN or RU, not '" + args[i] + "'");
      o.lang = v;
    } else if (a == "--level") {
      long n;
      if (!value(&v) || !ParseLong(v, 1, 256, &n)) return fail("option --level needs a level number from 1 to 256");
      o.level = static_cast<int>(n);
    } else if (a == "--frames") {
      long n;
      if (!value(&v) || !ParseLong(v, 0, 100000000, &n)) return fail("option --frames needs a whole number of frames");
      o.frames = n;
    } else if (a == "--size") {
      long w, h;
      size_t x = std::string::npos;
      if (value(&v)) x = v.find('x');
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
  if (int(!o.playRun.empty()) + int(!o.runCode.empty()) + int(!o.machineCode.empty()) + int(o.check) > 1)
    return fail("options --play-run, --run, --machine and --check do not go together");
  return o;
}

}  // namespace cw
