/*
 * Slides a panel's rectangle to its shown or hidden anchored position and invokes the matching
 * event when the slide ends.
 */
#include "platform/ui/PanelTween.h"

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace cw {

void PanelTween::Awake() { rt_ = GetComponent<RectTransform>(); }

void PanelTween::Show(bool isShow) {
  RectTransform* r = rt_.get();
  if (!r) {
    Log::Warn("PanelTween %s: no rectangle to slide", name().c_str());
    return;
  }
  shown = isShow;
  // The callback holds a Ref, not a bare pointer, so it does nothing if the panel is gone.
  Ref<PanelTween> self = this;
  UITweens::AnchorPos(r, isShow ? showPosition : hidePosition, duration).SetEase(ease).OnComplete([self, isShow] {
    if (!self) return;
    if (isShow)
      self->pfnOnEndShow.Invoke();
    else
      self->pfnOnEndHide.Invoke();
  });
}

}  // namespace cw
