/*
 * Shows one sandbox slot and carries out its save and load as routines spread over several frames.
 * Show records the slot number that later picks the files, parks the new picture outside the
 * window and loads the stored one. While a routine runs, busy_ makes Save, Load and Exit return at
 * once, so the slot's work is not started twice or closed halfway. Both routines close the dialog
 * themselves when they finish.
 */
#include "ui/SandboxSlotDialog.h"

#include <string>

#include "audio/SoundManager.h"
#include "camera/ScreenshotController.h"
#include "camera/TextureStore.h"
#include "persistence/SlotsCommon.h"
#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"
#include "platform/engine/Scene.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/Localize.h"
#include "ui/Dialog.h"
#include "ui/SlotIcon.h"
#include "ui/UIStyle.h"

namespace cw {

namespace {
constexpr Vector2 kPicture{480, 270};
}

void SandboxSlotDialog::Start() {
  // Create has already set this; the lookup serves a component added without it.
  if (!dialog) dialog = GetComponent<Dialog>();
}

void SandboxSlotDialog::SlideNext(float x, float duration) {
  UIImage* next = nextSolutionImage.get();
  if (!next) return;
  RectTransform* rt = next->GetComponent<RectTransform>();
  if (!rt) return;
  // The tween calls back over later frames, so it holds a Ref and checks it in case the rectangle
  // has gone by then.
  Ref<RectTransform> ref = rt;
  scene()->tweens().Float(rt, rt->anchoredPosition.x, x, duration, [ref](float v) {
    if (ref) ref->anchoredPosition.x = v;
  });
}

void SandboxSlotDialog::Show(bool isShow, int slotNumber) {
  curSlotNumber = slotNumber;
  // The slot's own number (slot 2 is "SLOT 2").
  Localize::Set(name.get(), "SLOT {0}", std::to_string(slotNumber));
  // A finished save leaves the next picture at showPosition, covering the stored one; this
  // near-instant slide puts it back out of sight.
  SlideNext(hidePosition, 0.01f);
  if (UIImage* cur = curSolutionImage.get()) {
    const bool has = ScreenshotController::LoadScreenshot(cur, SlotsCommon::SanboxSlotTexture2FileName(slotNumber));
    // With no stored picture the image is hidden, which uncovers the EMPTY label in the same
    // window.
    cur->gameObject()->SetActive(has);
  }
  if (Dialog* d = dialog.get()) d->Show(isShow);
}

void SandboxSlotDialog::Exit() {
  if (busy_) return;
  if (Dialog* d = dialog.get()) d->Show(false);
}

void SandboxSlotDialog::Save() {
  if (busy_) return;
  SoundManager::Button();
  StartRoutine(coSave());
}

void SandboxSlotDialog::Load() {
  if (busy_) return;
  SoundManager::Button();
  StartRoutine(coLoad());
}

void SandboxSlotDialog::UpdateSlotIcon() {
  for (SlotIcon* icon : scene()->FindObjectsOfType<SlotIcon>(true))
    if (icon->slotNumber == curSlotNumber) icon->UpdateView();
}

Routine SandboxSlotDialog::coSave() {
  busy_ = true;
  // The picture asked for when the slot was pressed is ready after that frame was drawn.
  co_await NextFrame{};
  SolutionStorage::SaveSandboxSolution(SlotsCommon::SanboxSlot2FileName(curSlotNumber));
  // Without a picture only the image file is skipped; the machine has been saved by now.
  if (std::shared_ptr<const Image> picture = ScreenshotController::GetTexture())
    TextureStore::WriteTextureToStorePNG(SlotsCommon::SanboxSlotTexture2FileName(curSlotNumber), *picture);
  co_await NextFrame{};
  SlideNext(showPosition, 0.3f);
  // The slide takes 0.3 of this second, which leaves the new picture at rest for about 0.7 seconds
  // before the dialog closes.
  co_await Seconds{1};
  UpdateSlotIcon();
  busy_ = false;
  if (Dialog* d = dialog.get()) d->Show(false);
}

Routine SandboxSlotDialog::coLoad() {
  busy_ = true;
  co_await NextFrame{};
  SolutionStorage::ClearSolution();
  // The cleared objects are gone before the slot's are made.
  co_await NextFrame{};
  SolutionStorage::LoadSandboxSolution(SlotsCommon::SanboxSlot2FileName(curSlotNumber));
  // One step: undo brings back the machine the player had before the load.
  UndoneManager::Step();
  busy_ = false;
  if (Dialog* d = dialog.get()) d->Show(false);
}

SandboxSlotDialog* SandboxSlotDialog::Create(Canvas* canvas) {
  Dialog* d = Dialog::Create(canvas, "SandboxSlotDialog", "SLOT", {680, 520});
  if (!d) return nullptr;
  SandboxSlotDialog* sd = d->gameObject()->AddComponent<SandboxSlotDialog>();
  sd->dialog = d;
  sd->name = d->title();
  Transform* content = d->transform()->Find("Content");
  // Without a content area the dialog has its title but no pictures or buttons; Show and SlideNext
  // both accept the unset images.
  if (!content) return sd;
  Scene* s = canvas->scene();

  // The pictures lie in a clipped window: the next one waits outside it, to the right.
  UIImage* frame = UIFactory::CreatePanel(content, "PictureFrame", kPicture + Vector2{16, 16}, Color::Hex(0x141c2c));
  frame->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, kPicture + Vector2{16, 16});
  frame->cornerRadius = 14;
  frame->raycastTarget = false;
  SceneObject* window = s->CreateObject("PictureWindow", frame->transform());
  // The frame is 16 units larger than the picture each way, so 8 off each side leaves exactly 480
  // by 270.
  window->AddComponent<RectTransform>()->Stretch(8, 8, 8, 8);
  window->AddComponent<RectMask2D>();
  UIText* empty = UIFactory::CreateText(window->transform(), "EmptyLabel", "EMPTY", 40, kPicture, UIStyle::kSoftText);
  empty->GetComponent<RectTransform>()->Stretch();
  empty->raycastTarget = false;
  auto picture = [&](const char* name, float x) {
    SceneObject* o = s->CreateObject(name, window->transform());
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {x, 0}, kPicture);
    UIImage* img = o->AddComponent<UIImage>();
    img->shape = ImageShape::Texture;
    img->preserveAspect = false;
    img->raycastTarget = false;
    return img;
  };
  // Made before the next picture, so that the next one is drawn on top as it slides in.
  sd->curSolutionImage = picture("CurrentPicture", 0);
  // Centred at 615, its left edge lies at 615 - 240 = 375, beyond the window's right edge at 240,
  // so the mask hides all of it.
  sd->nextSolutionImage = picture("NextPicture", sd->hidePosition);
  sd->showPosition = 0;

  // The listeners hold a Ref, so a press after the component is destroyed does nothing.
  Ref<SandboxSlotDialog> ref = sd;
  d->AddButton("SlotSaveButton", "Save", Color::Hex(0x3fae5a))->onClick.AddListener([ref] {
    if (ref) ref->Save();
  });
  d->AddButton("SlotLoadButton", "Load", Color::Hex(0x4f7fc4))->onClick.AddListener([ref] {
    if (ref) ref->Load();
  });
  d->AddButton("SlotCloseButton", "Close")->onClick.AddListener([ref] {
    if (ref) {
      SoundManager::Button();
      ref->Exit();
    }
  });
  return sd;
}

}  // namespace cw
