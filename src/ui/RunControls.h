#pragma once
// The play screen's controls for runs kept as data: "Last run" and "Best run" (replays), "Copy"
// (a share code to the clipboard) on the pause and win dialogs, "Paste" beside undo and redo,
// and "Take over" while a replay plays.
#include <functional>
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
  /// On a custom level's play screen, which has no pause dialog: shown in build mode.
  Ref<SceneObject> lastRunButton, bestRunButton;

  /// Adds the controls to a puzzle screen that has its dialogs.
  static void AddTo(Scene& s, PauseDialog* pause, WinDialog* win);
  /// "Last run", "Best run" and "Take over" on the play screen of a custom level.
  static void AddToCustomPlay(Scene& s);

  void Update() override;
  void OnDestroy() override;

  /// The system clipboard (SDL's); false when there is none.
  static bool SetClipboard(const std::string& text);
  static std::optional<std::string> GetClipboard();
  /// In the browser, where SDL keeps its clipboard to itself, the page's clipboard: a write goes
  /// out at once (true when the page has a clipboard); a read (true when started) answers a frame
  /// or more later through `Pasted`. Unset elsewhere.
  static inline std::function<bool(const std::string&)> pageClipboardWrite;
  static inline std::function<bool()> pageClipboardRead;
  /// The page's clipboard answered a read: its text is pasted at the play screen's next frame.
  /// Nothing (the page may not read it) pastes what the game itself copied last.
  static void Pasted(std::optional<std::string> text);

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
  /// A read the page answered, waiting for the next frame; dropped with the screen.
  static inline std::optional<std::optional<std::string>> pasted_;
  static void Tell(const std::string& key);
  static void Refuse(const std::string& key);
};

}  // namespace cw
