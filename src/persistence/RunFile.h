#pragma once
// A run kept as data: the level, the machine as its solution string, what the player did while
// it ran (knob, switches, pause, stop) by physics step, and how it ended. A few kilobytes, written
// whole or not at all; the same bytes make the share code of a run. A machine alone has a share
// code too. Steps are fixed (1/60 s), so a replay in the same build ends where the run ended.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

struct RunInput {
  enum class Kind : uint8_t {
    Knob = 1,        ///< the knob sent `value` (its own value, -1 to 1)
    Switch = 2,      ///< motor switch `id` went on (`value` 1) or off (0)
    MotorSpeed = 3,  ///< motor `id` held `value` degrees per second as the run started
    Pause = 4,
    Resume = 5,
    Stop = 6,        ///< back to build mode
  };
  /// Physics steps of the run done before the input took effect.
  uint32_t step = 0;
  Kind kind = Kind::Knob;
  int id = 0;
  float value = 0;

  bool operator==(const RunInput&) const = default;
};

struct RunRecord {
  /// The build that made the run; a replay is exact only in the same build.
  std::string buildId;
  /// The pack level's global number; 0 for a level made in the editor, whose layout (its
  /// solution string) is `customLevel`.
  int level = 0;
  std::string customLevel;
  /// The machine as the run started (a solution string).
  std::string machine;
  std::vector<RunInput> inputs;
  bool won = false;
  /// The run clock's time, seconds.
  float time = 0;
  int stars = 0;
  /// Physics steps the run lasted.
  uint32_t steps = 0;
  /// The game's shared random sequence as the run started (shattered glass).
  uint64_t seed = 0;

  bool operator==(const RunRecord&) const = default;
};

class RunFile {
 public:
  static inline const std::string kFolder = "Runs";
  static constexpr uint8_t kVersion = 1;
  /// Largest file or decoded body read; a run of an hour of knob moves stays far below.
  static constexpr size_t kMaxSize = 4u << 20;

  /// This build's id.
  static const std::string& BuildId();

  static std::string Encode(const RunRecord& run);
  /// Nothing, with the reason in `error`, for bytes that are not a run of this format.
  static std::optional<RunRecord> Decode(std::string_view bytes, std::string* error);

  /// "Runs" in the data folder (made when missing) + "/Level<N>.<which>.run".
  static std::string PathFor(int level, const std::string& which);
  /// The same for a run's level: a level made in the editor is named by a hash of its layout
  /// ("Custom<16 hex digits>"), so two such levels never share a file.
  static std::string PathFor(int level, std::string_view customLevel, const std::string& which);
  /// Written through a temporary file and a rename.
  static bool Write(const std::string& path, const RunRecord& run, std::string* error);
  /// Nothing, and an error naming the file, when it cannot be read or is not a run.
  static std::optional<RunRecord> Read(const std::string& path, std::string* error);
  /// The best run is kept when `candidate` is won and better: more stars, or as many in less time.
  static bool Better(const RunRecord& candidate, const std::optional<RunRecord>& best);
};

/// Short URL-safe texts for a machine or a run: zlib-compressed, Base64 with "-" and "_", no
/// padding. A machine's code carries its level, so it cannot be pasted into another one.
class ShareCode {
 public:
  static std::string Machine(int level, const std::string& machine);
  static std::string Run(const RunRecord& run);

  struct Decoded {
    bool isRun = false;
    int level = 0;
    std::string machine;
    RunRecord run;
  };
  /// Nothing, with the reason in `error`, for a text that is not a code.
  static std::optional<Decoded> Read(std::string_view code, std::string* error);

  static std::string ToUrlBase64(std::string_view bytes);
  static std::optional<std::string> FromUrlBase64(std::string_view text);
  /// zlib; FromZ refuses more than `limit` bytes out.
  static std::string Z(std::string_view bytes);
  static std::optional<std::string> FromZ(std::string_view bytes, size_t limit);
};

}  // namespace cw
