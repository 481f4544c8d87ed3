/*
 * Turns script text into a list of commands, one per line, checking words, numbers and ranges
 * before anything is played. Each line is read with a length limit, split at white space and
 * matched on its first word; the branch for that word fills a ScriptCommand and moves an index
 * over the words it used. One shared test then refuses bad or leftover words. The first bad line
 * ends the parse, and no commands are returned.
 */
#include "app/Script.h"

#include <SDL.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>

#include "platform/log/Quote.h"

namespace cw {

namespace {

/// "ctrl+shift+z": modifiers (shift, ctrl, alt) joined by '+', then an SDL key name.
bool ParseKey(const std::string& text, int* key, int* mod) {
  *mod = 0;
  size_t start = 0;
  for (;;) {
    const size_t plus = text.find('+', start);
    std::string part = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    // For "ctrl++" the first pass takes "ctrl" and moves start to 5; the second finds the '+' at
    // 5, the last character, and takes it as the key.
    if (plus == std::string::npos || plus + 1 == text.size()) {
      // The last part is the key; a trailing '+' is the plus key itself.
      if (plus != std::string::npos) part = "+";
      *key = static_cast<int>(SDL_GetKeyFromName(part.c_str()));
      // SDL gives SDLK_UNKNOWN for a name it does not know, so a misspelt key is an error when the
      // script is parsed.
      return *key != SDLK_UNKNOWN;
    }
    std::string m;
    for (char ch : part) m += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (m == "shift") *mod |= KMOD_LSHIFT;
    else if (m == "ctrl") *mod |= KMOD_LCTRL;
    else if (m == "alt") *mod |= KMOD_LALT;
    else return false;
    start = plus + 1;
  }
}

bool ToFloat(const std::string& s, float* out) {
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also accepts "inf" and "nan"; isfinite keeps them out of coordinates and wheel
  // steps.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

bool ToLong(const std::string& s, long lo, long hi, long* out) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Reads "X Y" or "world X Y" starting at words[i]; advances i.
bool ReadPoint(const std::vector<std::string>& w, size_t& i, ScriptPoint* p) {
  if (i < w.size() && w[i] == "world") {
    p->world = true;
    ++i;
  }
  // Both numbers must be there before either is read. Words after them are left for the caller to
  // use or refuse.
  if (i + 2 > w.size()) return false;
  if (!ToFloat(w[i], &p->x) || !ToFloat(w[i + 1], &p->y)) return false;
  i += 2;
  return true;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> Script::Parse(const std::string& text, const std::string& fileName,
                                                        std::string* error) {
  std::istringstream in(text);
  return Parse(in, fileName, error);
}

std::optional<std::vector<ScriptCommand>> Script::Parse(std::istream& in, const std::string& fileName,
                                                        std::string* error) {
  std::vector<ScriptCommand> out;
  std::string raw;
  int lineNo = 0;
  for (;;) {
    raw.clear();
    int ch = 0;
    bool tooLong = false;
    // Read by character so that a huge line never grows `raw` past kMaxLine. A line of exactly
    // kMaxLine characters still passes; one more character before the newline sets tooLong.
    while ((ch = in.get()) != std::char_traits<char>::eof() && ch != '\n') {
      if (raw.size() >= kMaxLine) {
        tooLong = true;
        break;
      }
      raw += char(ch);
    }
    // End of input with nothing read ends the loop. A last line without a newline has text in
    // `raw`, so it is still parsed, and the next round stops here. A blank line ends in '\n' and
    // goes on.
    if (ch == std::char_traits<char>::eof() && raw.empty()) break;
    ++lineNo;
    if (tooLong) {
      *error = fileName + ":" + std::to_string(lineNo) + ": line longer than " + std::to_string(kMaxLine) +
               " characters in '" + Quote::Text(raw) + "'";
      return std::nullopt;
    }
    // Files with CRLF line ends leave a '\r' that would otherwise show up in error messages.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<std::string> w;
    {
      std::istringstream ls(raw);
      std::string word;
      while (ls >> word) w.push_back(word);
    }
    // Only a '#' that begins the first word makes a comment; "wait 5 # pause" is an error because
    // of its extra words.
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      *error = fileName + ":" + std::to_string(lineNo) + ": " + why + " in '" + Quote::Text(raw) + "'";
      return std::nullopt;
    };
    ScriptCommand c;
    c.line = lineNo;
    const std::string& op = w[0];
    size_t i = 1;
    // Reads from the current `i` and advances it, so a branch must set `i` to the point's first
    // word before calling this.
    auto point = [&]() { return ReadPoint(w, i, &c.point); };
    bool ok = true;
    if (op == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      // The word count is checked right here, so `i` is set to the end to satisfy the leftover
      // test below.
      ok = w.size() == 2 && ToLong(w[1], 0, 100000000, &c.count);
      i = w.size();
    } else if (op == "down") {
      c.kind = ScriptCommand::Kind::Down;
      ok = point();
    } else if (op == "move") {
      c.kind = ScriptCommand::Kind::Move;
      ok = point();
      // The frame count is optional and stays 1 if left out. In "move world 2 3 30" the point ends
      // with i at 4, and w[4] gives 30 frames.
      if (ok && i < w.size()) ok = ToLong(w[i++], 1, 100000, &c.count);
    } else if (op == "up") {
      c.kind = ScriptCommand::Kind::Up;
    } else if (op == "close") {
      c.kind = ScriptCommand::Kind::Close;
    } else if (op == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      ok = point();
    } else if (op == "wheel") {
      c.kind = ScriptCommand::Kind::Wheel;
      ok = w.size() >= 2 && ToFloat(w[1], &c.wheel);
      i = 2;
    } else if (op == "key") {
      // "key ctrl+shift+z", "key F11": a press and release through SDL's queue.
      c.kind = ScriptCommand::Kind::Key;
      ok = w.size() == 2 && ParseKey(w[1], &c.key, &c.keyMod);
      i = w.size();
    } else if (op == "touch") {
      c.kind = ScriptCommand::Kind::Touch;
      long id = 0;
      ok = w.size() >= 3 && ToLong(w[1], 0, 9, &id);
      if (ok) {
        c.touchId = static_cast<int>(id);
        c.touchPhase = w[2];
        // Every phase needs a point after it, "up" included.
        ok = c.touchPhase == "down" || c.touchPhase == "move" || c.touchPhase == "up";
        i = 3;
        if (ok) ok = point();
      }
    } else if (op == "press" || op == "down-on" || op == "shot" || op == "state") {
      c.kind = op == "press"     ? ScriptCommand::Kind::Press
               : op == "down-on" ? ScriptCommand::Kind::DownOn
               : op == "shot"    ? ScriptCommand::Kind::Shot
                                 : ScriptCommand::Kind::State;
      ok = w.size() == 2;
      if (ok) c.text = w[1];
      i = w.size();
    } else {
      return fail("unknown command '" + Quote::Text(op.substr(0, 24)) + "'");
    }
    // `i` must have reached the end: "up now" stops with i at 1 of 2 words and is refused.
    if (!ok || i != w.size()) return fail("bad arguments to '" + op + "'");
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace cw
