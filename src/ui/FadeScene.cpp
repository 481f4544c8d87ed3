#include "ui/FadeScene.h"

#include "core/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITweens.h"
#include "ui/UIStyle.h"

namespace cw {

void FadeScene::Awake() { image_ = GetComponent<UIImage>(); }

void FadeScene::Fade(bool fade) {
  isFade = fade;
  UIImage* img = image_.get();
  InputSystem* input = InputSystem::instance();
  if (input) input->lockInput = fade;
  if (!img) {
    Log::Warn("FadeScene: no image to fade");
    return;
  }
  // A fade cut short by the opposite one must not finish afterwards: an undim ending late
  // would switch the image off under a dimmed, locked screen.
  scene()->tweens().KillAll(img);
  if (fade) {
    img->SetEnabled(true);
    UITweens::Alpha(img, fadeIn, duration);
  } else {
    Ref<UIImage> ref = img;
    UITweens::Alpha(img, 0, duration).OnComplete([ref] {
      if (ref) ref->SetEnabled(false);
    });
  }
}

FadeScene* FadeScene::Create(Canvas* canvas) {
  if (!canvas) {
    Log::Warn("FadeScene: no canvas to build on");
    return nullptr;
  }
  SceneObject* o = canvas->scene()->CreateObject("FadeScene", canvas->transform());
  o->AddComponent<RectTransform>()->Stretch();
  UIImage* img = o->AddComponent<UIImage>();
  img->color = UIStyle::kDim.WithAlpha(0);
  // While dimmed it also catches presses meant for the controls behind the dialog.
  img->raycastTarget = true;
  img->SetEnabled(false);
  return o->AddComponent<FadeScene>();
}

}  // namespace cw
