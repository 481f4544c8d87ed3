/*
 * Builds the recording and cloud parts of a screen and wires their buttons. On a play screen the
 * recorder is made first, since the record button is tied to it and ReplayDialog::Create looks it
 * up by instance. On a menu AddCloudButton has to run before AddCloud, which finds the button by
 * name. The click handlers hold Refs and test them, as a click can come long after the building is
 * done.
 */
#include "online/OnlineScreens.h"

#include "online/GPS.h"
#include "online/GPSDialog.h"
#include "online/RecordButton.h"
#include "online/ReplayDialog.h"
#include "online/ReplayRecorder.h"
#include "online/ReplayUploader.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/services/ScreenRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BuildGroupButtons.h"
#include "ui/Dialog.h"
#include "ui/MenuStyle.h"
#include "audio/SoundManager.h"
#include "ui/WinDialog.h"

namespace cw {

namespace {

constexpr float kRecordSize = 80;

// Makes a round button with a red dot on it and ties it to the recorder both ways: the recorder
// keeps it in recButton, and a click calls OnRecordButton.
RecordButton* MakeRecordButton(Scene& s, Transform* canvas, ReplayRecorder* recorder) {
  // Above the play button, centred on it.
  Button* b = UIFactory::CreateButton(canvas, "RecordButton", "", {kRecordSize, kRecordSize}, Color::white());
  // With a size of 80 the offset is -(156 - 40) = -116. Half the size comes off so that another
  // kRecordSize keeps the same centre line.
  b->GetComponent<RectTransform>()->Place({1, 0}, {-(156 - kRecordSize / 2), 242}, {kRecordSize, kRecordSize});
  UIImage* face = b->GetComponent<UIImage>();
  face->shape = ImageShape::Circle;
  face->outlineWidth = 5;
  face->outlineColor = Color::Hex(0x1b2536, 0.6f);
  SceneObject* dot = s.CreateObject("Dot", b->transform());
  dot->AddComponent<RectTransform>()->Stretch(24, 24, 24, 24);
  UIImage* dotImage = dot->AddComponent<UIImage>();
  dotImage->shape = ImageShape::Circle;
  dotImage->color = Color::Hex(0xb3261e);
  // The dot lies over the button's face; it takes no clicks, so they go to the button.
  dotImage->raycastTarget = false;
  auto* rb = b->gameObject()->AddComponent<RecordButton>();
  rb->image = face;
  recorder->recButton = rb;
  Ref<ReplayRecorder> ref = recorder;
  b->onClick.AddListener([ref] {
    SoundManager::Button();
    if (ref) ref->OnRecordButton();
  });
  return rb;
}

}  // namespace

// Adds the parts in order of dependence. If either canvas is missing nothing is added, not even
// the GPS or the uploader.
void OnlineScreens::AddToPlayScene(Scene& s) {
  SceneObject* gui = s.Find("GUICanvas");
  SceneObject* dialogs = s.Find("DialogCanvas");
  if (!gui || !dialogs) {
    Log::Warn("OnlineScreens: no GUICanvas or DialogCanvas; the screen cannot record");
    return;
  }
  // Made only when the scene has none, so one that is already there goes on being used.
  if (!s.FindObjectOfType<GPS>(true)) s.CreateObject("GPS")->AddComponent<GPS>();
  s.CreateObject("ReplayUploader")->AddComponent<ReplayUploader>();
  // A build that cannot record (a browser without MediaRecorder) shows no record button; with nothing recorded,
  // the win dialog shows no replay button either.
  if (!ScreenRecorder::Get().HasEncoder()) return;
  auto* recorder = s.CreateObject("ReplayRecorder")->AddComponent<ReplayRecorder>();
  RecordButton* record = MakeRecordButton(s, gui->transform(), recorder);
  // The build toolbar puts it away while a part is selected, as its other screen-wide buttons.
  if (BuildGroupButtons* bar = s.FindObjectOfType<BuildGroupButtons>(true)) bar->recordButton = record->gameObject();
  ReplayDialog* replay = ReplayDialog::Create(dialogs->GetComponent<Canvas>());
  if (ReplayDialog* r = replay) {
    // The win dialog's replay button hands over to the replay dialog and comes back after it.
    WinDialog* win = s.FindObjectOfType<WinDialog>(true);
    if (win && win->playButton) {
      Ref<ReplayDialog> rref = r;
      Ref<WinDialog> wref = win;
      if (Button* b = win->playButton->GetComponent<Button>())
        b->onClick.AddListener([rref, wref] {
          SoundManager::Button();
          if (!rref || !wref) return;
          Dialog* wd = wref->GetComponent<Dialog>();
          if (!wd) return;
          // Set before the replay dialog opens: its Show(false) reads prevDialog to know which
          // dialog to bring back.
          rref->prevDialog = wd;
          // The flag is up just for this hide and down again before the replay dialog shows.
          // ReplayDialog::Show does the same on the way back.
          wd->lockFader = true;
          wd->Show(false);
          wd->lockFader = false;
          rref->Show(true);
        });
    }
  }
}

void OnlineScreens::AddCloudButton(Canvas* controls) {
  Button* b = UIFactory::CreateButton(controls->transform(), "CloudButton", "Cloud", {220, 80}, MenuStyle::kRoundButton);
  // Beside the tutorial button in the corner.
  b->GetComponent<RectTransform>()->Place({0, 0}, {MenuStyle::kEdge + 240, MenuStyle::kEdge}, {220, 80});
  if (Transform* label = b->transform()->Find("Text")) {
    UIText* t = label->gameObject()->GetComponent<UIText>();
    t->color = MenuStyle::kRoundIcon;
    t->shadowColor = Color::clear();
  }
}

void OnlineScreens::AddCloud(Scene& s, Canvas* dialogs) {
  GPSDialog* g = GPSDialog::Create(dialogs);
  // Found by name. Without the button the dialog is still made, but nothing here opens it.
  SceneObject* b = s.Find("CloudButton");
  Button* button = b ? b->GetComponent<Button>() : nullptr;
  if (!g || !button) return;
  Ref<GPSDialog> ref = g;
  button->onClick.AddListener([ref] {
    SoundManager::Button();
    if (ref) ref->OnGPSDialog();
  });
}

}  // namespace cw
