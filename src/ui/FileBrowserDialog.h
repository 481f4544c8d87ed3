#pragma once
// Saving and opening the player's levels. FileBrowserDialog is the wrapper the editor's save and
// load buttons call: it shows its dialog with the file browser inside, and writes or reads the
// current custom level when the browser confirms. FileBrowser is the browser itself: the list of
// ".lvl" files in "MyLevels" (newest first, with their dates), a name field typed on the
// on-screen keyboard or the physical one, overwrite confirmation and cancel.
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "persistence/LevelFiles.h"

namespace cw {

class Button;
class Canvas;
class Dialog;
class RectTransform;
class UIText;

class FileBrowser : public Component {
 public:
  enum class Mode { Save, Load };

  Mode mode = Mode::Save;
  /// The typed name (without the extension).
  std::string fileName;
  Ref<UIText> title;
  Ref<UIText> nameText;
  Ref<UIText> message;
  Ref<UIText> confirmLabel;
  /// The list's content; its rows are rebuilt at each opening.
  Ref<RectTransform> listContent;
  /// What the rows show, in their order.
  std::vector<LevelFiles::Entry> files;
  /// A save over an existing file waits for a second press of the confirm button.
  bool confirmOverwrite = false;
  bool isOpen = false;

  /// Opens on `mode` in the folder, with the callbacks for a confirmed path and for cancel.
  void Open(Mode mode, const std::string& titleText, const std::string& confirmText,
            std::function<void(const std::string&)> onSuccess, std::function<void()> onCancel);
  /// Closes without calling back.
  void Hide();
  /// The name field takes the row's name.
  void SelectRow(size_t index);
  /// One character of the on-screen keyboard ("\b" deletes).
  void Type(const std::string& text);
  void Confirm();
  void Cancel();

  /// The physical keyboard, while open.
  void Update() override;

 private:
  void Refresh();
  void ShowName();
  /// Shows the text of a key under the name field.
  void Say(const std::string& key, bool isError);
  void SayText(const std::string& text, bool isError);
  /// The key of what the message line says while nothing went wrong.
  std::string Hint() const;
  std::function<void(const std::string&)> onSuccess_;
  std::function<void()> onCancel_;
};

class FileBrowserDialog : public Singleton<FileBrowserDialog> {
 public:
  /// The wrapper dialog, with the browser in its content.
  Ref<Dialog> dialog;
  Ref<FileBrowser> browser;

  /// Why a level file too big to open is refused.
  static inline const std::string kTooBig = "it is too big: at most 1000 pieces and 1000 parts.";

  void Start() override;

  void OnSave();
  void OnLoad();
  static std::string MyLevelsPath();
  void Show(bool isShow);
  /// Writes the current custom level to `path`; a write that fails says so in the error box and
  /// leaves any old file as it was.
  void OnSuccessSave(const std::string& path);
  void OnCancelSave();
  /// Reads `path` into the current custom level and rebuilds the scene from it, as one undo
  /// step. A file that cannot be read or decoded leaves the scene as it was and names the file
  /// and the reason in the error box.
  void OnSuccessLoad(const std::string& path);
  void OnCancelLoad();
  /// End of the wrapper's hide: the browser closes without its cancel callback.
  void OnHide();

  /// The wrapper and its browser on `canvas`, hidden.
  static FileBrowserDialog* Create(Canvas* canvas);

 private:
  bool shown_ = false;
};

}  // namespace cw
