#pragma once
// The screen a game without its assets (or with a broken assets folder) opens instead of the
// menu: what is wrong, in the player's language where the texts still load, and Quit.
#include <string>

namespace cw {

class Scene;

class AssetsProblem {
 public:
  /// Builds the screen on `scene`: the headline, `problem` under it, and "QuitButton", which
  /// asks the window to close.
  static void Build(Scene& scene, const std::string& problem);
  /// Opens a window with the screen and runs it until the player quits; 2 (the game did not
  /// start). Without a window, a message box says it instead.
  static int Run(const std::string& problem, const std::string& lang, int width, int height);
  /// The language to tell it in: `lang` when given, else the system's first preferred one that
  /// the texts have, else English.
  static std::string Language(const std::string& lang);
};

}  // namespace cw
