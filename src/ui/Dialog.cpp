/*
 * Builds dialog panels in code and slides them between a shown position and a parking spot above
 * the screen. Create assembles the header, content area and button row under fixed child names,
 * which AddButton, LayoutButtons and title look up again later. Show starts the slide and sets the
 * dimmer and input lock at once, while the end events wait for the tween. A counter shared by the
 * dialogs stamps each showing, and Top compares the stamps. LateUpdate keeps the button row, the
 * parking spot and the scale in step with the panel and canvas.
 */
#include "ui/Dialog.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/InputSystem.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITweens.h"
#include "text/Localize.h"
#include "ui/FadeScene.h"
#include "ui/UIStyle.h"

namespace cw {

void Dialog::Awake() { rt = GetComponent<RectTransform>(); }

void Dialog::Show(bool isShow) {
  RectTransform* r = rt.get();
  if (!r) {
    Log::Warn("Dialog %s: no rectangle to slide", name().c_str());
    return;
  }
  Ref<Dialog> self = this;
  // The stamp is both flag and order: 0 is hidden, a larger number was shown later. If one dialog
  // gets 1 and the next 2, Top returns the second; hiding it sets 0 and Top falls back to the
  // first. It changes before the slide starts, so a panel still sliding out already counts as
  // hidden.
  shownAt_ = isShow ? ++showCount_ : 0;
  if (isShow) {
    SoundManager::Dialog();
    if (positionByCamera)
      if (Camera* cam = Camera::main()) showPosition = cam->transform()->position().y;
    UITweens::AnchorPos(r, {0, showPosition}, duration).SetEase(ease).OnComplete([self] {
      if (self) self->pfnOnEndShow.Invoke();
    });
    // Fade sets the input lock too; the line after it keeps the lock working in a scene without a
    // dimmer.
    if (FadeScene* fade = FadeScene::instance()) fade->Fade(true);
    if (InputSystem* input = InputSystem::instance()) input->lockInput = true;
    return;
  }
  UITweens::AnchorPos(r, {0, ParkedY()}, duration).SetEase(ease).OnComplete([self] {
    if (self) self->pfnOnEndHide.Invoke();
  });
  if (lockFader) return;
  if (FadeScene* fade = FadeScene::instance()) fade->Fade(false);
  if (InputSystem* input = InputSystem::instance()) input->lockInput = false;
}

Dialog* Dialog::Top() {
  Scene* s = SceneManager::Current();
  if (!s) return nullptr;
  Dialog* top = nullptr;
  for (Dialog* d : s->FindObjectsOfType<Dialog>())
    if (d->isShown() && (!top || d->shownAt_ > top->shownAt_)) top = d;
  return top;
}

Dialog* Dialog::Create(Canvas* canvas, const std::string& name, const std::string& title, Vector2 size) {
  if (!canvas) {
    Log::Warn("Dialog %s: no canvas to build on", name.c_str());
    return nullptr;
  }
  size = {std::max(size.x, 200.0f), std::max(size.y, UIStyle::kHeaderHeight + UIStyle::kButtonHeight + 60)};
  UIImage* panel = UIFactory::CreatePanel(canvas->transform(), name, size, UIStyle::kPanel);
  panel->cornerRadius = 28;
  panel->outlineWidth = 3;
  panel->outlineColor = UIFactory::Shade(UIStyle::kPanel, 0.25f);
  panel->shadowColor = Color(0, 0, 0, 0.5f);
  panel->shadowOffset = {0, -10};
  panel->shadowSoftness = 14;
  SceneObject* o = panel->gameObject();
  Transform* t = o->transform();

  UIImage* header = UIFactory::CreatePanel(t, "Header", {size.x, UIStyle::kHeaderHeight}, UIStyle::kHeader);
  RectTransform* hr = header->GetComponent<RectTransform>();
  hr->SetAnchors({0, 1}, {1, 1});
  hr->pivot = {0.5f, 1};
  hr->anchoredPosition = {0, -10};
  hr->sizeDelta = {-20, UIStyle::kHeaderHeight};
  header->cornerRadius = 20;
  header->gradientTop = UIFactory::Shade(UIStyle::kHeader, 0.12f);
  header->shadowOffset = {0, -3};
  header->shadowSoftness = 4;
  header->raycastTarget = false;

  UIText* text = UIFactory::CreateText(header->transform(), "Title", title, UIStyle::kTitleSize, {size.x, 60});
  text->GetComponent<RectTransform>()->Stretch(20, 4, 20, 4);
  text->bold = true;
  text->wrap = false;
  text->bestFit = true;
  text->raycastTarget = false;
  text->shadowColor = Color(0, 0, 0, 0.45f);
  text->shadowOffset = {0, -2};

  RectTransform* content = UIFactory::CreateRect(t, "Content", size);
  // The bottom inset clears the button row with a margin under and over it; the 10 in the top
  // inset is the gap above the header.
  content->Stretch(UIStyle::kMargin, UIStyle::kButtonHeight + 2 * UIStyle::kMargin, UIStyle::kMargin,
                   UIStyle::kHeaderHeight + 10 + UIStyle::kMargin);

  RectTransform* row = UIFactory::CreateRect(t, "Buttons", {size.x, UIStyle::kButtonHeight});
  row->SetAnchors({0, 0}, {1, 0});
  row->pivot = {0.5f, 0};
  row->anchoredPosition = {0, UIStyle::kMargin};
  row->sizeDelta = {-2 * UIStyle::kMargin, UIStyle::kButtonHeight};

  Dialog* d = o->AddComponent<Dialog>();
  // Awake waits while a screen is being built; AddButton needs the rectangle now.
  d->rt = panel->GetComponent<RectTransform>();
  // Parked a whole reference height above the centre: off screen on any landscape frame.
  d->hidePosition = 720 + size.y / 2;
  // For a panel 440 high this is 720 + 220 = 940. LateUpdate recognises a parked panel by exactly
  // this y.
  panel->GetComponent<RectTransform>()->anchoredPosition = {0, d->hidePosition};
  return d;
}

Button* Dialog::AddButton(const std::string& name, const std::string& label, Color color) {
  Transform* row = transform()->Find("Buttons");
  if (!row || !rt) {
    Log::Warn("Dialog %s: no button row", this->name().c_str());
    return nullptr;
  }
  // The width of 220 is only a start: LayoutButtons sizes the whole row again for the new count.
  Button* b = UIFactory::CreateButton(row, name, label, {220, UIStyle::kButtonHeight}, color);
  if (Transform* text = b->transform()->Find("Text")) Localize::Add(text->gameObject()->GetComponent<UIText>());
  LayoutButtons();
  return b;
}

void Dialog::LayoutButtons() {
  Transform* row = transform()->Find("Buttons");
  RectTransform* panel = rt.get();
  if (!row || !panel) return;
  // Spread the row's buttons evenly across the panel as wide as it is now, each at most 240 wide.
  const float rowWidth = panel->sizeDelta.x - 2 * UIStyle::kMargin;
  // Noted before the return for an empty row, otherwise LateUpdate would call this again every
  // frame.
  laidOutWidth_ = panel->sizeDelta.x;
  const int n = row->childCount();
  if (n < 1) return;
  const float gap = 20;
  // In a row 560 wide two buttons could have 270 each and are held to 240, with centres at -130
  // and 130; three get about 173 each. The lower bound keeps the width from going negative when
  // the gaps alone fill the row.
  const float w = std::max(0.0f, std::min(240.0f, (rowWidth - gap * float(n - 1)) / float(n)));
  const float total = w * float(n) + gap * float(n - 1);
  for (int i = 0; i < n; ++i) {
    auto* r = row->GetChild(i)->gameObject()->GetComponent<RectTransform>();
    if (!r) continue;
    r->Place({0.5f, 0.5f}, {-total / 2 + w / 2 + float(i) * (w + gap), 0}, {w, UIStyle::kButtonHeight});
  }
}

void Dialog::LateUpdate() {
  // An owner may size the panel to the screen: the row follows.
  if (RectTransform* panel = rt.get(); panel && panel->sizeDelta.x != laidOutWidth_) LayoutButtons();
  // A parked panel stays out of sight when the canvas grows taller than the parking spot.
  if (RectTransform* panel = rt.get(); panel && !isShown() && panel->anchoredPosition.y == hidePosition) {
    // Only a panel resting at hidePosition gets here; one still sliding has another y and is left
    // to its tween.
    const float parked = ParkedY();
    if (parked > hidePosition) panel->anchoredPosition.y = parked;
  }
  FitToCanvas();
}

void Dialog::FitToCanvas() {
  RectTransform* panel = rt.get();
  Transform* up = panel ? panel->transform()->parent() : nullptr;
  RectTransform* area = up ? up->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!area) return;
  // Laid out for landscape: on a canvas narrower than the panel (a phone held upright) the whole
  // panel shrinks to fit, its texts and buttons with it.
  const Rect a = area->rect(), p = panel->rect();
  if (p.width <= 0 || p.height <= 0) return;
  // The smallest ratio wins and 1 caps it, so a panel shrinks but is not enlarged. A panel 1100
  // wide with 660 between the canvas margins gets 0.6, unless the height asks for less.
  const float fit = std::min({1.0f, (a.width - 2 * UIStyle::kMargin) / p.width, a.height / p.height});
  // Written this way round so that NaN is turned away along with zero and negative values.
  if (!(fit > 0)) return;
  if (std::fabs(transform()->localScale().x - fit) > 1e-4f) transform()->SetLocalScale({fit, fit, 1});
}

float Dialog::ParkedY() const {
  RectTransform* panel = rt.get();
  Transform* up = panel ? panel->transform()->parent() : nullptr;
  RectTransform* area = up ? up->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!area) return hidePosition;
  // The parking spot is made for landscape; a canvas held upright is more than that high.
  const Rect r = area->rect();
  if (r.height <= r.width) return hidePosition;
  // On an upright canvas 1600 high a panel 440 high waits at 800 + 220 + 80 = 1100 rather than at
  // 940.
  return std::max(hidePosition, r.height / 2 + panel->rect().height / 2 + 80);  // clear of its shadow too
}

UIText* Dialog::title() const {
  Transform* header = transform()->Find("Header");
  Transform* t = header ? header->Find("Title") : nullptr;
  return t ? t->gameObject()->GetComponent<UIText>() : nullptr;
}

}  // namespace cw
