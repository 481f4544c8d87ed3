#pragma once
// The replay dialog: the last recording's thumbnail, a description to type, and three ways on:
// watch it (the recorder's player), upload it to the replay server, or see the game's replays.
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace cw {

class Button;
class Canvas;
class Dialog;
class TextField;
class UIImage;
class UIText;

class ReplayDialog : public Singleton<ReplayDialog> {
 public:
  Ref<TextField> description;
  Ref<SceneObject> uploadMessage;
  Ref<SceneObject> uploadErrorMessage;
  /// Shown for a moment when the replay is on the server.
  Ref<SceneObject> uploadDoneMessage;
  static inline const std::string kFailed = "Upload failed: the replay server did not answer";
  static inline const std::string kNoRecording = "Upload failed: the recording is missing";
  static inline const std::string kDone = "Uploaded: the replay is on the server";
  Ref<Dialog> prevDialog;
  Ref<Button> uploadButton;

  void Start() override;
  void Update() override;
  void Show(bool isShow);
  void OnExit();
  void OnCommonShare();
  void OnYouTubeShare();
  Routine coUpload();

  /// The dialog on `canvas`, hidden, with "ReplayThumbnail", "ReplayDescription", and the buttons
  /// "ReplayCloseButton", "ReplayWatchButton", "ReplayUploadButton", "ReplayChannelButton".
  static ReplayDialog* Create(Canvas* canvas);

 private:
  /// Ends an upload's wait: the outcome (a stored replay or the error) for 3 s, then the
  /// dialog closes.
  Routine coEnd();
  std::string endError_;
  bool endDone_ = false;
  Ref<Dialog> dialog_;
  Ref<UIText> uploadText_, errorText_, doneText_;
  bool uploading_ = false;
};

}  // namespace cw
