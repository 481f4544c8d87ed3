/*
 * Drives the platform's screen recorder for a play screen and passes on what it reports. The
 * record button toggles between coRecord and StopRecord; a win or leaving the screen also stops a
 * recording. The recorder answers through the listener methods, which keep the file's path for the
 * upload and fill the dialog's thumbnail. GameController's inRecord and hasRecord hold the state
 * that other code reads.
 */
#include "online/ReplayRecorder.h"

#include <cfenv>
#include <cmath>

#include "core/EventManager.h"
#include "game/GameController.h"
#include "online/RecordButton.h"
#include "online/ReplayDialog.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/ui/UIImage.h"
#include "ui/WinDialog.h"

namespace cw {

// Keeps the screen's proportions: 1920 x 1080 with a width of 256 gives 0.5625 * 256 = 144. A
// screen without a size gives a square and avoids a division by zero. A half goes to the even
// side, so 2.5 becomes 2.
int ReplayRecorder::ThumbnailHeight(int screenWidth, int screenHeight, int thumbnailWidth) {
  if (screenWidth <= 0 || screenHeight <= 0) return thumbnailWidth;
  // nearbyint rounds halves to even in the default rounding mode.
  return int(std::nearbyint(float(screenHeight) / float(screenWidth) * float(thumbnailWidth)));
}

void ReplayRecorder::Awake() {
  thumbnailHeight = ThumbnailHeight(Display::width(), Display::height(), thumbnailWidth);
  myThumbnailTexture = std::make_shared<Image>(thumbnailWidth, thumbnailHeight, 4);
  ScreenRecorder::Get().SetThumbnailTarget(myThumbnailTexture);
}

// The listener and the win subscription are added here and removed in OnDisable with the same
// object and method, so none outlasts the enabled time.
void ReplayRecorder::OnEnable() {
  ScreenRecorder::Get().AddListener(this);
  EventManager::Subscribe(WinDialog::eWin, {this, &ReplayRecorder::OnWin});
}

// Covers a recorder that is ready by now; OnReadyForRecording covers one that gets ready later.
void ReplayRecorder::Start() {
  if (RecordButton* b = recButton.get()) {
    b->interactable = ScreenRecorder::Get().IsReadyForRecording();
    b->UpdateView();
  }
}

void ReplayRecorder::OnDisable() {
  ScreenRecorder::Get().RemoveListener(this);
  EventManager::Unsubscribe(WinDialog::eWin, {this, &ReplayRecorder::OnWin});
}

void ReplayRecorder::OnWin() {
  if (GameController::inRecord) StopRecord(false);
}

void ReplayRecorder::OnDestroy() {
  // Leaving the screen ends its recording; the next screen starts with none running.
  StopRecord(false);
  // StopRecord returns early when nothing is being recorded and leaves the flag as it was, so it
  // is cleared here in any case.
  GameController::inRecord = false;
}

void ReplayRecorder::ThumbnailTextureReady(const std::shared_ptr<Image>& texture, bool portrait) {
  Log::Debug("ThumbnailTextureReady");
  if (UIImage* img = thumbnailImage.get()) {
    // A copy: the recorder redraws its target with the next thumbnail.
    img->texture = std::make_shared<Image>(*myThumbnailTexture);
  }
}

void ReplayRecorder::OnReadyForRecording(bool enabled) {
  if (enabled)
    if (RecordButton* b = recButton.get()) b->interactable = true;
}

// A path that is not empty is what lets ReplayDialog::Update enable the upload button.
void ReplayRecorder::OnFileReady(const std::string& path) { lastVideoPath = path; }

void ReplayRecorder::OnRecordingStopped() {
  if (showDialog) ShowRecorded();
}

void ReplayRecorder::StartRecord() {
  ScreenRecorder& rec = ScreenRecorder::Get();
  rec.SetMotionFactor(1);
  rec.SetTargetFrameRate(15);
  StartRoutine(coThumbnail());
  rec.StartRecording();
}

// Takes the picture one second after the start, so it shows the machine's run and not its first
// moment.
Routine ReplayRecorder::coThumbnail() {
  co_await Seconds{1};
  ScreenRecorder::Get().TakeThumbnail();
}

Routine ReplayRecorder::coRecord() {
  StartRecord();
  co_await NextFrame{};
}

// Does nothing, flags included, when no recording runs, so callers need not check first.
void ReplayRecorder::StopRecord(bool) {
  ScreenRecorder& rec = ScreenRecorder::Get();
  if (!rec.IsRecording()) return;
  rec.StopRecording();
  GameController::hasRecord = true;
  GameController::inRecord = false;
}

void ReplayRecorder::ShowRecorded() { ScreenRecorder::Get().PlayLastRecording(); }

void ReplayRecorder::Show() { ScreenRecorder::Get().PlayLastRecording(); }

void ReplayRecorder::OnRecordButton() {
  if (GameController::inRecord) {
    StopRecord(false);
    GameController::hasRecord = true;
    GameController::inRecord = false;
    if (ReplayDialog* d = ReplayDialog::instance()) d->Show(true);
  } else {
    StartRoutine(coRecord());
    GameController::inRecord = true;
  }
  // Comes after the flags have changed, so the button is not redrawn from the old state.
  if (RecordButton* b = RecordButton::instance()) b->UpdateView();
}

}  // namespace cw
