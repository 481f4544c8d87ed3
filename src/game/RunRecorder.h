#pragma once
// Keeps every run of a level as data and plays runs back. While a run goes it notes, by physics
// step, what the player does (knob values, motor switches, pause and resume, the stop) and at its
// end writes the level's last run, and its best won run, to "Runs/" in the data folder. A run
// handed to the next play screen (the pause dialog's "Last run" and "Best run", a pasted code,
// --play-run) is built and replayed there with its inputs shown, until the player takes over.
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "persistence/RunFile.h"
#include "platform/engine/Routine.h"

namespace cw {

class GameController;

class RunRecorder : public Singleton<RunRecorder> {
 public:
  /// What the next play screen builds instead of the player's stored machine, and the run it
  /// replays (none: the machine is only built). Taken by that screen as it starts.
  struct Handoff {
    std::string machine;
    std::optional<RunRecord> run;
    /// A replay of the command line: prints its result and ends the program.
    bool headless = false;
  };
  static void HandOff(Handoff h) { handoff_ = std::move(h); }
  /// The starting screen builds the machine handed to it, in place of the stored one: true when
  /// there was one and it was built (an empty one too). A machine beyond the level's tools (or damaged) builds nothing and is refused with
  /// a message (a run's by its replay).
  static bool BuildHandedMachine();

  /// True once a command-line replay has its result; `exitCode` then holds it.
  static bool Finished(int* exitCode);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  bool recording() const { return mode_ == Mode::Recording; }
  bool replaying() const { return mode_ == Mode::Replaying; }
  /// The run being replayed, or the last run recorded on this screen.
  const std::optional<RunRecord>& lastRun() const { return last_; }
  /// Steps of the current run so far.
  uint32_t steps() const { return steps_; }

  /// Ends a replay now: the machine goes back to build mode, the player has it.
  void TakeOver();
  /// True while a replay plays, and after a replay won: the end of level records no progress.
  static bool Replaying();
  /// Empty when `machine` can be built whole on the current level; otherwise why not, for the
  /// player (a damaged machine, more parts than the level's tools).
  static std::string CheckMachine(std::string_view machine);

  /// The machine on screen now, as a share code for this level.
  static std::string MachineCode();

 private:
  enum class Mode { Idle, Recording, Replaying };

  void OnSimulation(const std::any&);
  void OnBuild(const std::any&);
  void OnKnob(const std::any& arg);
  void Note(RunInput::Kind kind, int id, float value);
  void BeginRecording();
  void EndRecording(bool won);
  void ApplyDue();
  void Apply(const RunInput& in);
  void EndReplay(bool stopped);
  void SetControls(bool enabled);
  Routine coReplay();

  static inline std::optional<Handoff> handoff_;
  static inline bool finished_ = false;
  static inline int exitCode_ = 0;

  Mode mode_ = Mode::Idle;
  RunRecord run_;
  std::optional<RunRecord> last_;
  bool headless_ = false;
  bool replayWon_ = false;
  uint32_t steps_ = 0;
  size_t next_ = 0;
  bool paused_ = false;
  double started_ = 0;
  std::vector<std::pair<Ref<Component>, int>> switchListeners_;
  /// The machine as the screen opened, and the text it was built from (empty: none, or not whole).
  std::string openedAs_, openedWith_;
};

}  // namespace cw
