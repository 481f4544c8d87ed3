#pragma once
#include <string>
// Joins the app to the game's screens: what to register, where to start, when to stop.

namespace cw {

struct RunRecord;

class GameScreens {
 public:
  static void RegisterAll();
  static const char* DefaultScene();
  /// The level and check flag from the command line, for the screens that read them.
  static void SetLaunch(int level, bool check, bool replay = false);
  /// The run is over: nothing of its launch is left for a later screen.
  static void EndLaunch();
  /// The run a replay of the command line plays; `headless` ends the program with its result.
  /// A run of a custom level brings that level, which its screen plays.
  static void HandOffRun(const RunRecord& run, bool headless);
  /// The screen a custom level's run plays on.
  static const char* CustomRunScene();
  /// The machine the launch level opens with in place of the stored one.
  static void HandOffMachine(const std::string& machine);
  /// How the level check's hand takes the knob (--check-hand).
  static void SetCheckHand(int delay, int drag);
  static void SetLanguage(const std::string& lang);
  /// The language codes the texts have ("EN RU").
  static std::string Languages();
  /// Frames a headless run takes when neither --frames nor --script says.
  static long DefaultHeadlessFrames();
  /// The run ends: the screen stores what the player made before it is torn down.
  static void BeforeExit();
  /// True when a screen asked the run to end (a level check), with its exit code.
  static bool QuitRequested(int* exitCode);
};

}  // namespace cw
