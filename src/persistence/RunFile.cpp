/*
 * Turns a run into bytes and back, and wraps those bytes, or a machine with its level, as text
 * that can be pasted. Encode writes the fields in a fixed order and compresses them behind a plain
 * magic and version; Decode reads them in that same order, so a change to one side needs the same
 * change in the other. Reader remembers a short read in its bad flag, which lets the decoders read
 * several fields and check once. ShareCode::Read picks the decoder by the first character of the
 * code.
 */
#include "persistence/RunFile.h"

#include <zlib.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "persistence/LevelFiles.h"
#include "platform/store/DataPaths.h"

#ifndef COGWORK_BUILD_ID
// Builds made without the define all carry this id, so buildId cannot tell them apart.
#define COGWORK_BUILD_ID "local"
#endif

namespace cw {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "CWRUN";
constexpr char kRunCode = 'R';
constexpr char kMachineCode = 'M';

// Seven bits go in each byte, lowest first, and the high bit says that more follow: 300 is written
// as 0xAC 0x02.
void PutVar(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(char(uint8_t(v) | 0x80));
    v >>= 7;
  }
  out.push_back(char(v));
}

// Shifting the bytes out lowest first makes the file the same on any host byte order: 1.0f is
// 0x3F800000 and goes out as 00 00 80 3F.
void PutFloat(std::string& out, float f) {
  const uint32_t u = std::bit_cast<uint32_t>(f);
  for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(u >> (8 * i))));
}

void PutText(std::string& out, std::string_view s) {
  PutVar(out, s.size());
  out.append(s);
}

// Reads what the writers above wrote; any read past the end marks the whole read bad.
struct Reader {
  std::string_view in;
  size_t at = 0;
  bool bad = false;

  // Ten groups of seven bits cover 64 bits. Input that ends early, or a tenth byte that still
  // announces another, marks the read bad and gives 0.
  uint64_t Var() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at >= in.size()) break;
      const uint8_t b = uint8_t(in[at++]);
      v |= uint64_t(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    bad = true;
    return 0;
  }
  uint8_t Byte() {
    if (at >= in.size()) {
      bad = true;
      return 0;
    }
    return uint8_t(in[at++]);
  }
  float Float() {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(Byte()) << (8 * i);
    return std::bit_cast<float>(u);
  }
  std::string Text() {
    const uint64_t n = Var();
    // Compared with what is left rather than as at + n, which could wrap for a huge n. The
    // subtraction cannot go below zero, since at never passes the end.
    if (bad || n > in.size() - at) {
      bad = true;
      return {};
    }
    std::string s(in.substr(at, n));
    at += n;
    return s;
  }
};

// Encode and Decode both ask HasId and HasValue which fields follow the kind, so the two stay in
// step. A Pause is a step delta and a kind alone; a Switch adds an id and a float.
bool HasId(RunInput::Kind k) { return k == RunInput::Kind::Switch || k == RunInput::Kind::MotorSpeed; }
bool HasValue(RunInput::Kind k) { return k == RunInput::Kind::Knob || HasId(k); }

}  // namespace

const std::string& RunFile::BuildId() {
  static const std::string id = COGWORK_BUILD_ID;
  return id;
}

std::string RunFile::Encode(const RunRecord& run) {
  std::string body;
  PutText(body, run.buildId);
  // A negative level is written as 0, because the cast would turn it into a huge number that
  // Decode refuses.
  PutVar(body, uint64_t(run.level < 0 ? 0 : run.level));
  PutText(body, run.customLevel);
  PutText(body, run.machine);
  body.push_back(run.won ? 1 : 0);
  PutFloat(body, run.time);
  PutVar(body, uint64_t(run.stars < 0 ? 0 : run.stars));
  PutVar(body, run.steps);
  PutVar(body, run.seed);
  PutVar(body, run.inputs.size());
  // Inputs must be in step order, as the difference is unsigned. Steps 120, 120 and 135 are
  // written as 120, 0 and 15.
  uint32_t last = 0;
  for (const RunInput& in : run.inputs) {
    // Steps only grow; a delta keeps a held knob's stream of values at a few bytes each.
    PutVar(body, in.step - last);
    last = in.step;
    body.push_back(char(in.kind));
    if (HasId(in.kind)) PutVar(body, uint64_t(in.id < 0 ? 0 : in.id));
    if (HasValue(in.kind)) PutFloat(body, in.value);
  }
  // Magic and version stay outside the compressed body, so Decode can turn away a foreign file
  // before inflating anything.
  std::string out(kMagic);
  out.push_back(char(kVersion));
  out += ShareCode::Z(body);
  return out;
}

std::optional<RunRecord> RunFile::Decode(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < kMagic.size() + 1 || bytes.substr(0, kMagic.size()) != kMagic) return fail("not a run file");
  if (uint8_t(bytes[kMagic.size()]) != kVersion) return fail("a run file of another version");
  std::optional<std::string> body = ShareCode::FromZ(bytes.substr(kMagic.size() + 1), kMaxSize);
  if (!body) return fail("a damaged run file");
  Reader r{*body};
  RunRecord run;
  run.buildId = r.Text();
  const uint64_t level = r.Var();
  run.customLevel = r.Text();
  run.machine = r.Text();
  const uint8_t won = r.Byte();
  run.time = r.Float();
  const uint64_t stars = r.Var();
  const uint64_t steps = r.Var();
  run.seed = r.Var();
  const uint64_t count = r.Var();
  // Ranges are checked while the values are still 64 bits wide, before the casts below could cut
  // them. An input takes at least two bytes, delta and kind, so a count above the body's size
  // cannot be real.
  if (r.bad || won > 1 || level > 100000 || stars > 1000 || steps > UINT32_MAX || count > body->size())
    return fail("a damaged run file");
  run.level = int(level);
  run.won = won == 1;
  run.stars = int(stars);
  run.steps = uint32_t(steps);
  uint64_t step = 0;
  for (uint64_t i = 0; i < count && !r.bad; ++i) {
    RunInput in;
    step += r.Var();
    const uint8_t kind = r.Byte();
    if (kind < uint8_t(RunInput::Kind::Knob) || kind > uint8_t(RunInput::Kind::Stop) || step > run.steps)
      return fail("a damaged run file");
    in.step = uint32_t(step);
    in.kind = RunInput::Kind(kind);
    if (HasId(in.kind)) {
      const uint64_t id = r.Var();
      if (id > 1000) return fail("a damaged run file");
      in.id = int(id);
    }
    if (HasValue(in.kind)) in.value = r.Float();
    // Written as a negated range test so that NaN is refused too.
    if (in.kind == RunInput::Kind::Knob && !(in.value >= -1 && in.value <= 1)) return fail("a damaged run file");
    run.inputs.push_back(in);
  }
  // Bytes left over after the last input are refused just like a body that ends early.
  if (r.bad || r.at != body->size()) return fail("a damaged run file");
  // Exactly one of the two must name the level: a level of 0 needs a custom layout, and a numbered
  // level must come without one.
  if ((run.level == 0) == run.customLevel.empty()) return fail("a run file without its level");
  return run;
}

std::string RunFile::PathFor(int level, const std::string& which) { return PathFor(level, {}, which); }

std::string RunFile::PathFor(int level, std::string_view customLevel, const std::string& which) {
  const std::string dir = DataPaths::PathTo(kFolder);
  // With ec the call reports a failure there instead of throwing; the path is returned either way.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (level > 0) return dir + "/Level" + std::to_string(level) + "." + which + ".run";
  // FNV-1a: stable across builds and platforms, which std::hash is not.
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : customLevel) h = (h ^ uint8_t(c)) * 0x100000001b3ull;
  // Sixteen hex digits and the closing null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return dir + "/Custom" + hex + "." + which + ".run";
}

bool RunFile::Write(const std::string& path, const RunRecord& run, std::string* error) {
  return LevelFiles::WriteAtomic(path, Encode(run), error);
}

std::optional<RunRecord> RunFile::Read(const std::string& path, std::string* error) {
  std::string bytes, why;
  if (!LevelFiles::Read(path, &bytes, &why)) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  }
  std::optional<RunRecord> run = Decode(bytes, &why);
  if (!run && error) *error = path + ": " + why;
  return run;
}

// Equal stars and equal time return false, so a tie keeps the run already stored. The first win
// replaces a missing or lost one whatever its stars.
bool RunFile::Better(const RunRecord& candidate, const std::optional<RunRecord>& best) {
  if (!candidate.won) return false;
  if (!best || !best->won) return true;
  if (candidate.stars != best->stars) return candidate.stars > best->stars;
  return candidate.time < best->time;
}

// ---- share codes

std::string ShareCode::Z(std::string_view bytes) {
  // compressBound gives the worst case; compress2 then puts the real length into size, and the
  // string is cut to it. A failure returns an empty string, which FromZ does not accept as a
  // stream.
  uLongf size = compressBound(uLong(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                uLong(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

std::optional<std::string> ShareCode::FromZ(std::string_view bytes, size_t limit) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  // The cast only satisfies zlib's non-const pointer type; inflate does not write to its input.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  std::string out;
  char buf[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buf, sizeof buf - z.avail_out);
    // Checked after each chunk, so out passes the limit by at most one buffer before the loop
    // ends. The error code is borrowed just to stop the loop and fail the test below.
    if (out.size() > limit) rc = Z_MEM_ERROR;
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;  // ran out of input: truncated
  }
  // The stream must have reached its own end and used up the input, so both a cut text and one
  // with extra bytes fail.
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  return out;
}

namespace {
constexpr char kUrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

std::string ShareCode::ToUrlBase64(std::string_view bytes) {
  std::string out;
  // The exact length without padding, rounded up: 1, 2 and 3 bytes give 2, 3 and 4 characters.
  out.reserve((bytes.size() * 4 + 2) / 3);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : bytes) {
    acc = (acc << 8) | uint8_t(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out.push_back(kUrlAlphabet[(acc >> bits) & 63]);
    }
  }
  // The last bits are moved to the top of a six-bit group with zeros below. A lone byte 0xFF gives
  // 63 and then 48, written "_w".
  if (bits > 0) out.push_back(kUrlAlphabet[(acc << (6 - bits)) & 63]);
  return out;
}

std::optional<std::string> ShareCode::FromUrlBase64(std::string_view text) {
  // One character left over after groups of four carries six bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    // strchr also finds the closing null of the alphabet, so a null character is ruled out first.
    const char* p = c ? std::strchr(kUrlAlphabet, c) : nullptr;
    if (!p) return std::nullopt;
    acc = (acc << 6) | uint32_t(p - kUrlAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char(uint8_t(acc >> bits)));
    }
  }
  // The unused tail bits are zero in what ToUrlBase64 writes.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  // Of the texts for one byte only that with zero tail bits gets here: "_w" decodes to 0xFF, while
  // "_x" is refused.
  return out;
}

std::string ShareCode::Machine(int level, const std::string& machine) {
  std::string body;
  PutVar(body, uint64_t(level < 0 ? 0 : level));
  PutText(body, machine);
  return std::string(1, kMachineCode) + ToUrlBase64(Z(body));
}

std::string ShareCode::Run(const RunRecord& run) { return std::string(1, kRunCode) + ToUrlBase64(RunFile::Encode(run)); }

std::optional<ShareCode::Decoded> ShareCode::Read(std::string_view code, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::nullopt;
  };
  // Pasted text often brings a line break or spaces around it.
  while (!code.empty() && (code.front() == ' ' || code.front() == '\n' || code.front() == '\r' || code.front() == '\t'))
    code.remove_prefix(1);
  while (!code.empty() && (code.back() == ' ' || code.back() == '\n' || code.back() == '\r' || code.back() == '\t'))
    code.remove_suffix(1);
  // The shortest candidate is the kind letter and one more character; the upper limit is applied
  // before any decoding.
  if (code.size() < 2 || code.size() > RunFile::kMaxSize) return fail("not a share code");
  std::optional<std::string> bytes = FromUrlBase64(code.substr(1));
  if (!bytes) return fail("a damaged share code");
  Decoded d;
  if (code[0] == kRunCode) {
    std::optional<RunRecord> run = RunFile::Decode(*bytes, error);
    // Replaces the reason Decode gave, which speaks of a run file, with one about the code.
    if (!run) return fail("a damaged share code");
    d.isRun = true;
    // Level and machine are copied out before run is moved from. The level is 0 for a run in an
    // editor-made level.
    d.level = run->level;
    d.machine = run->machine;
    d.run = std::move(*run);
    return d;
  }
  if (code[0] != kMachineCode) return fail("not a share code");
  std::optional<std::string> body = FromZ(*bytes, RunFile::kMaxSize);
  if (!body) return fail("a damaged share code");
  Reader r{*body};
  const uint64_t level = r.Var();
  d.machine = r.Text();
  // The same level limit as in RunFile::Decode, checked before the cast to int.
  if (r.bad || r.at != body->size() || level > 100000) return fail("a damaged share code");
  d.level = int(level);
  return d;
}

}  // namespace cw
