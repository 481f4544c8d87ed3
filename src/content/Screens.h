#pragma once
// The game's screens: registers every scene builder and the templates they use, and answers the
// app's questions about the launch.
#include <string>

namespace cw {

class Screens {
 public:
  /// Registers every screen and every template (safe to call again).
  static void RegisterAll();
  /// What a screen owns starts afresh: every screen's build calls this first (and so does a
  /// test that builds part of a screen by hand). Saves and settings are not touched.
  static void Fresh();
  /// The screen a run opens when none is named.
  static std::string DefaultScene();
  /// The command line's level (0: none given) and its check flag.
  /// With `replay`, a replay of the command line ends the run when it has its result.
  static void SetLaunch(int level, bool check, bool replay = false);
  /// The launch is over (the run ends): no level, check or replay is left for a later screen.
  static void EndLaunch();
  static int launchLevel() { return launchLevel_; }
  static bool launchCheck() { return launchCheck_; }
  /// The language the command line forces ("EN", "RU"); empty leaves the choice to the game.
  static void SetLanguage(const std::string& lang);
  /// Frames a headless run without script draws when no count is given.
  static long DefaultHeadlessFrames();
  /// The game is closing (window closed, quit, signal): what the player made is stored now.
  static void BeforeExit();
  /// True when the game asks the app to stop; `exitCode` then holds its code.
  static bool QuitRequested(int* exitCode);

 private:
  static inline int launchLevel_ = 0;
  static inline bool launchCheck_ = false;
  static inline bool launchReplay_ = false;
};

}  // namespace cw
