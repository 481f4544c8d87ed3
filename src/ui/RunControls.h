#pragma once
// The play screen's controls for runs kept as data: "Last run" and "Best run" (replays), "Copy"
// (a share code to the clipboard) on the pause and win dialogs, "Paste" beside undo and redo,
// and "Take over" while a replay plays.
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class Canvas;
class PauseDialog;
class SceneObject;
class WinDialog;
struct RunRecord;

class RunControls : public Component {
 public:
  /// Shown in build mode with no dialog up.
  Ref<SceneObject> pasteButton;
  /// Shown while a replay plays.
  Ref<SceneObject> takeOverButton;

  /// Adds the controls to a puzzle screen that has its dialogs.
  static void AddTo(Scene& s, PauseDialog* pause, WinDialog* win);

  void Update() override;

  /// The system clipboard (SDL's); false when there is none.
  static bool SetClipboard(const std::string& text);
  static std::optional<std::string> GetClipboard();

  /// Reads a share code: a machine for this level replaces the machine (one undo step), a run
  /// for it is replayed. Anything else is refused with a message and changes nothing.
  static void Paste(const std::string& code);
  /// Replays a run on a fresh play screen of its level.
  static void Replay(const RunRecord& run);
  /// Replays the level's kept run `which` ("last", "best"), or says why not.
  static void ReplayKept(const std::string& which);
  static void CopyMachine();
  static void CopyRun();

 private:
  static void Tell(const std::string& key);
  static void Refuse(const std::string& key);
};

}  // namespace cw
