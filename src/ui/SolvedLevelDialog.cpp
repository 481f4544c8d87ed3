/*
 * Wraps a general Dialog and adds a framed image to its content. Create puts this component on the
 * dialog's own object, which is how Show finds the Dialog again; the picture is assigned from
 * outside through screenshotImage.
 */
#include "ui/SolvedLevelDialog.h"

#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "text/Localize.h"
#include "ui/Dialog.h"

namespace cw {

void SolvedLevelDialog::Show(bool isShow) {
  if (Dialog* d = GetComponent<Dialog>())
    d->Show(isShow);
  else
    Log::Warn("SolvedLevelDialog: no dialog on %s", name().c_str());
}

SolvedLevelDialog* SolvedLevelDialog::Create(Canvas* canvas) {
  Dialog* d = Dialog::Create(canvas, "SolvedLevelDialog", "Solved!", {640, 520});
  if (!d) return nullptr;
  Localize::Add(d->title());
  SolvedLevelDialog* sd = d->gameObject()->AddComponent<SolvedLevelDialog>();
  Transform* content = d->transform()->Find("Content");
  // Without a Content child the dialog is still returned, but screenshotImage stays empty.
  if (!content) return sd;
  UIImage* frame = UIFactory::CreatePanel(content, "PictureFrame", {480, 290}, Color::Hex(0x141c2c));
  frame->GetComponent<RectTransform>()->Stretch();
  frame->cornerRadius = 14;
  frame->raycastTarget = false;
  SceneObject* shot = canvas->scene()->CreateObject("Screenshot", frame->transform());
  // The inset of 8 on each side leaves the frame visible as a border.
  shot->AddComponent<RectTransform>()->Stretch(8, 8, 8, 8);
  UIImage* img = shot->AddComponent<UIImage>();
  img->shape = ImageShape::Texture;
  img->preserveAspect = false;
  img->raycastTarget = false;
  sd->screenshotImage = img;
  return sd;
}

}  // namespace cw
