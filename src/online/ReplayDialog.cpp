/*
 * Runs the replay dialog: it builds the view, hands over to and from another dialog, and takes an
 * upload from sign-in to its outcome. OnYouTubeShare starts coUpload, which signs in if needed,
 * starts the uploader and waits for it. The outcome goes to coEnd through endError_ and endDone_;
 * coEnd shows it and closes the dialog. uploading_ spans that whole path, while the uploader's own
 * isUploading covers the transfer.
 */
#include "online/ReplayDialog.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "online/GPS.h"
#include "online/ReplayButton.h"
#include "online/ReplayHelper.h"
#include "online/ReplayRecorder.h"
#include "online/ReplayUploader.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/Dialog.h"
#include "ui/MenuStyle.h"

namespace cw {

void ReplayDialog::Start() { dialog_ = GetComponent<Dialog>(); }

// Polls the uploader and the recorder, so the button and the percentage need no events from them.
// The percentage is rounded down: a progress of 0.427 reads 42%, and 100% appears only at a full
// 1.
void ReplayDialog::Update() {
  const ReplayUploader* up = ReplayUploader::instance();
  const ReplayRecorder* rec = ReplayRecorder::instance();
  // One upload at a time, and only of a finished file.
  if (Button* b = uploadButton.get())
    b->interactable = !uploading_ && !(up && up->isUploading) && rec && !rec->lastVideoPath.empty();
  if (UIText* t = uploadText_.get(); t && up && up->isUploading)
    t->text = LocalizationText::Format("Uploading... {0}%", std::to_string(int(std::floor(up->progress * 100))));
}

void ReplayDialog::Show(bool isShow) {
  // dialog_ is filled in Start; a Show that comes earlier looks the dialog up itself.
  Dialog* d = dialog_ ? dialog_.get() : GetComponent<Dialog>();
  if (!d) return;
  // Opening, or closing with no dialog to return to, is a plain show or hide. The record button
  // opens the dialog without setting prevDialog, so closing it then just closes it.
  if (isShow || !prevDialog) {
    d->Show(isShow);
    return;
  }
  // The flag covers both halves of the swap, the hide and the return of the previous dialog, and
  // comes down once both are done.
  d->lockFader = true;
  d->Show(false);
  if (Dialog* prev = prevDialog.get()) prev->Show(true);
  d->lockFader = false;
  // A return is good for one closing: if this were kept, a later close would bring up the old
  // dialog again.
  prevDialog = Ref<Dialog>();
}

void ReplayDialog::OnExit() {
  // Closing the dialog during an upload cancels it.
  if (ReplayUploader* up = ReplayUploader::instance()) up->Cancel();
  Show(false);
}

void ReplayDialog::OnCommonShare() {
  if (ReplayRecorder* rec = ReplayRecorder::instance()) rec->Show();
}

void ReplayDialog::OnYouTubeShare() {
  // uploading_ is also set during sign-in and while the outcome shows, so a second click then
  // starts nothing.
  if (uploading_) return;
  StartRoutine(coUpload());
}

// Shows the outcome left in endDone_ and endError_, then closes. Success goes before an error.
// With neither, as after a cancel, no message shows and the dialog closes at once.
Routine ReplayDialog::coEnd() {
  const std::string error = endError_;
  const bool done = endDone_;
  // Reset at once, because the sign-in and already-running exits set only endError_; a leftover
  // true would show them as a success.
  endDone_ = false;
  if (SceneObject* m = uploadMessage.get()) m->SetActive(false);
  if (done) {
    if (UIText* t = doneText_.get()) t->text = LocalizationText::TextOrKey(kDone);
    if (SceneObject* d = uploadDoneMessage.get()) d->SetActive(true);
    co_await Seconds{3};
    // Fetched again after the wait, since the object may have gone in those 3 seconds.
    if (SceneObject* d = uploadDoneMessage.get()) d->SetActive(false);
  } else if (!error.empty()) {
    // The player hears why, in one line, before the dialog closes.
    if (UIText* t = errorText_.get()) t->text = LocalizationText::TextOrKey(error);
    if (SceneObject* e = uploadErrorMessage.get()) e->SetActive(true);
    co_await Seconds{3};
    if (SceneObject* e = uploadErrorMessage.get()) e->SetActive(false);
  }
  // Cleared only after the message has been shown, so the upload button stays off until then.
  uploading_ = false;
  Show(false);
}

Routine ReplayDialog::coUpload() {
  uploading_ = true;
  GPS* gps = GPS::instance();
  if (gps && !GPS::IsAuthenticated()) {
    // Sign-in runs as a routine of the GPS component. This one goes on when it ends and reads the
    // result from IsAuthenticated, not from the handle.
    RoutineHandle signIn = gps->StartRoutine(gps->coAutanticate());
    co_await signIn;
  }
  if (!GPS::IsAuthenticated()) {
    // The text goes by member: GCC 12 frees a temporary argument of a co_await twice.
    endError_ = "Sign-in failed: nothing was uploaded.";
    co_await coEnd();
    co_return;
  }
  ReplayUploader* up = ReplayUploader::instance();
  if (!up) {
    // This exit does not pass through coEnd, so the flag is cleared here; otherwise no further
    // upload could be started from this dialog.
    uploading_ = false;
    co_return;
  }
  if (SceneObject* m = uploadMessage.get()) m->SetActive(true);
  TextField* field = description.get();
  if (!up->StartUpload(ReplayHelper::PrepareReplayData(field ? field->text : "", GPS::UserName()))) {
    endError_ = "An upload is already running.";
    co_await coEnd();
    co_return;
  }
  // A Ref, as the uploader may go away during the wait. Its loss ends the wait and counts as a
  // cancel.
  Ref<ReplayUploader> upRef = up;
  // A named wait: GCC 12 destroys a temporary in a co_await twice.
  Until until1{[upRef] { return !upRef || upRef->progress >= 1; }};
  co_await std::move(until1);
  const bool cancelled = !upRef || upRef->uploadError == "cancelled";
  // True only with a live uploader, so the lines below may read through upRef once they have
  // tested this.
  const bool failed = upRef && upRef->uploadFailed && !cancelled;
  // The detail (curl's words, the status) is in the log; the player gets one plain line.
  const bool noFile = failed && upRef->uploadError.rfind("the recording", 0) == 0;
  // rfind at position 0 matches only a prefix, so an error that begins with "the recording" gives
  // kNoRecording and other failures give kFailed. A cancel leaves the text empty and endDone_
  // false.
  endError_ = !failed ? "" : noFile ? kNoRecording : kFailed;
  endDone_ = !failed && !cancelled;
  co_await coEnd();
}

// Builds the parts under the dialog's "Content" and keeps Refs to those that change later. Returns
// null when no dialog could be made, so callers test the result.
ReplayDialog* ReplayDialog::Create(Canvas* canvas) {
  Scene* s = canvas->scene();
  Dialog* d = Dialog::Create(canvas, "ReplayDialog", "Replay", {820, 520});
  if (!d) return nullptr;
  Transform* content = d->transform()->Find("Content");
  auto* r = d->gameObject()->AddComponent<ReplayDialog>();
  Ref<ReplayDialog> self = r;

  // The thumbnail on the left, in a dark frame; the recorder fills it in.
  UIImage* frame = UIFactory::CreatePanel(content, "ThumbnailFrame", {300, 300}, Color::Hex(0x141c2c));
  frame->GetComponent<RectTransform>()->Place({0, 0.5f}, {10, 0}, {300, 300});
  frame->raycastTarget = false;
  SceneObject* thumb = s->CreateObject("ReplayThumbnail", frame->transform());
  thumb->AddComponent<RectTransform>()->Stretch(8, 8, 8, 8);
  UIImage* thumbImage = thumb->AddComponent<UIImage>();
  thumbImage->shape = ImageShape::Texture;
  thumbImage->preserveAspect = true;
  thumbImage->raycastTarget = false;
  // Links the thumbnail only if the recorder already exists, so the recorder has to be made before
  // this dialog.
  if (ReplayRecorder* rec = ReplayRecorder::instance()) rec->thumbnailImage = thumbImage;

  UIText* label = UIFactory::CreateText(content, "DescriptionLabel", "Describe your machine:", 26, {420, 40},
                                        UIStyle::kSoftText);
  label->GetComponent<RectTransform>()->Place({1, 0.5f}, {-10, 110}, {420, 40});
  label->alignment = TextAlign::Left;
  TextField* field = TextField::Create(content, "ReplayDescription", {420, 64}, "A few words");
  field->GetComponent<RectTransform>()->Place({1, 0.5f}, {-10, 60}, {420, 64});
  field->maxLength = 120;
  r->description = field;

  UIText* uploading = UIFactory::CreateText(content, "UploadMessage", "Uploading...", 28, {420, 50});
  uploading->GetComponent<RectTransform>()->Place({1, 0.5f}, {-10, -30}, {420, 50});
  uploading->gameObject()->SetActive(false);
  r->uploadMessage = uploading->gameObject();
  r->uploadText_ = uploading;
  // The error and done texts share one place and overlap the upload message. All three start
  // hidden, and coEnd hides the upload message before it shows either of the others.
  UIText* error = UIFactory::CreateText(content, "UploadErrorMessage", "", 26, {420, 90}, Color::Hex(0xff8a80));
  error->GetComponent<RectTransform>()->Place({1, 0.5f}, {-10, -40}, {420, 90});
  error->bestFit = true;
  error->gameObject()->SetActive(false);
  r->uploadErrorMessage = error->gameObject();
  r->errorText_ = error;
  UIText* done = UIFactory::CreateText(content, "UploadDoneMessage", "", 26, {420, 90}, Color::Hex(0x9be59b));
  done->GetComponent<RectTransform>()->Place({1, 0.5f}, {-10, -40}, {420, 90});
  done->bestFit = true;
  done->gameObject()->SetActive(false);
  r->uploadDoneMessage = done->gameObject();
  r->doneText_ = done;

  Button* channel = UIFactory::CreateButton(content, "ReplayChannelButton", "All replays", {240, 60},
                                            Color::Hex(0x5c7fa3));
  // The extra 90 centres the button under the description field: (420 - 240) / 2 = 90.
  channel->GetComponent<RectTransform>()->Place({1, 0.5f}, {-10 - 90, -115}, {240, 60});
  auto* rb = channel->gameObject()->AddComponent<ReplayButton>();
  Ref<ReplayButton> rbRef = rb;
  channel->onClick.AddListener([rbRef] {
    SoundManager::Button();
    if (rbRef) rbRef->OnButton();
  });

  // The listener copies self and fn, because this function's locals are gone by the time a click
  // comes.
  auto wire = [&](Button* b, void (ReplayDialog::*fn)()) {
    b->onClick.AddListener([self, fn] {
      SoundManager::Button();
      if (self) (self.get()->*fn)();
    });
  };
  Button* close = d->AddButton("ReplayCloseButton", "Close", MenuStyle::kMenu);
  Button* watch = d->AddButton("ReplayWatchButton", "Watch", MenuStyle::kRestart);
  Button* upload = d->AddButton("ReplayUploadButton", "Upload", MenuStyle::kPlay);
  wire(close, &ReplayDialog::OnExit);
  wire(watch, &ReplayDialog::OnCommonShare);
  wire(upload, &ReplayDialog::OnYouTubeShare);
  r->uploadButton = upload;
  return r;
}

}  // namespace cw
