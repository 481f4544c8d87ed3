/*
 * Keeps a sideways scroll view resting on whole pages. The end of a drag, the arrows and
 * SetPosition each choose a page and pass it to Glide, which stops the running glide first, so
 * that two routines never pull at the position together. curStep_ holds the chosen page, and the
 * arrows and page dots are updated from it as soon as the move begins.
 */
#include "ui/ScrollMenu.h"

#include <algorithm>
#include <cmath>

#include "game/GameManager.h"
#include "game/LevelsPackManager.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/MenuPoints.h"
#include "audio/SoundManager.h"

namespace cw {

int ScrollMenu::StepByPos(float p, float menuStep, int countMenu) {
  // A single page has a menuStep of 0, and neither a division by it nor a non-finite position
  // could be turned into an int.
  if (countMenu <= 1 || !(menuStep > 0) || !std::isfinite(p)) return 0;
  const int last = countMenu - 1;
  // Truncated toward zero, so a pull past the left end reads page 0.
  const int b = std::clamp(int(std::trunc(p / menuStep)), 0, last);
  // With five pages menuStep is 0.25: position 0.4 gives b = 1, lies past 1.5 * 0.25 = 0.375 and
  // so rounds up to page 2. A pull to 1.2 would round up from 4 to 5, which the last line brings
  // back to 4.
  const int step = p > (float(b) + 0.5f) * menuStep ? b + 1 : b;
  return std::min(step, last);
}

int ScrollMenu::PageOfLevel(int level, int perSheet, int countMenu) {
  if (perSheet < 1 || countMenu < 1) return 0;
  // Level 12 is the last of page 0: pages hold levels 1..12, 13..24, ...
  return std::clamp((level - 1) / perSheet, 0, countMenu - 1);
}

void ScrollMenu::Awake() { GameManager::OnPack(0); }

void ScrollMenu::Start() {
  scroll = GetComponent<ScrollRect>();
  ScrollRect* sr = scroll.get();
  if (!sr) {
    Log::Warn("ScrollMenu: no scroll view on %s", name().c_str());
    return;
  }
  menuContainer = sr->content;
  if (RectTransform* c = menuContainer.get()) countMenu = c->transform()->childCount();
  menuStep = countMenu > 1 ? 1.0f / float(countMenu - 1) : 0.0f;
  // The glide replaces the view's own coasting.
  sr->inertia = false;
  Ref<ScrollMenu> self = this;
  sr->onBeginDrag.AddListener([self] {
    if (self) self->OnDrag(true);
  });
  sr->onEndDrag.AddListener([self] {
    if (self) self->OnDrag(false);
  });
  sr->SetHorizontalNormalizedPosition(0);
  UpdateButtons(0);
  // Awake has already chosen pack 0; if there is still no pack, the page of level 1 opens.
  const LevelsPackManager* pack = GameManager::curLevelsPack;
  Glide(PageOfLevel(pack ? pack->GetLastLevel() : 1, levlesPerSheet, countMenu), false);
  if (RectTransform* v = sr->viewport.get()) viewWidth_ = v->rect().width;
}

void ScrollMenu::Update() {
  ScrollRect* sr = scroll.get();
  RectTransform* v = sr ? sr->viewport.get() : nullptr;
  if (!v) return;
  const float w = v->rect().width;
  // A new screen size changes the page width under the content: put the page back in place.
  if (std::fabs(w - viewWidth_) > 0.5f && !sr->dragging() && glide_.done())
    sr->SetHorizontalNormalizedPosition(menuStep * float(curStep_));
  // Stored even when the page was not put back: a drag or glide under way ends in an exact page
  // position of its own.
  viewWidth_ = w;
}

void ScrollMenu::Glide(int step, bool isMove) {
  StopRoutine(glide_);
  glide_ = StartRoutine(GotoFixPosition(step, isMove));
}

Routine ScrollMenu::GotoFixPosition(int step, bool isMove) {
  const float target = menuStep * float(step);
  // Set before the movement, so a second arrow press counts from the target: two quick presses on
  // page 1 lead to page 3.
  curStep_ = step;
  UpdateButtons(step);
  if (!scroll) co_return;
  if (!isMove) {
    scroll->SetHorizontalNormalizedPosition(target);
    co_return;
  }
  // An approach that speeds up as it goes and lands after about a second.
  float dt = 0;
  while (dt < 1) {
    if (!scroll) co_return;
    const float p = scroll->horizontalNormalizedPosition();
    // The elapsed time serves as the fraction of the remaining way covered in a frame: a tenth at
    // 0.1 seconds, half at 0.5. The line after the loop closes what is left.
    scroll->SetHorizontalNormalizedPosition(p + (target - p) * dt);
    dt += Time::deltaTime;
    co_await NextFrame{};
  }
  if (scroll) scroll->SetHorizontalNormalizedPosition(target);
}

void ScrollMenu::UpdateButtons(int step) {
  if (Button* l = buttonLeft.get()) l->interactable = step != 0;
  if (Button* r = buttonRight.get()) r->interactable = step + 1 != countMenu;
  if (MenuPoints* m = mpoints.get()) m->UpdateView(step);
}

int ScrollMenu::GetStepByPos() const {
  const ScrollRect* sr = scroll.get();
  return sr ? StepByPos(sr->horizontalNormalizedPosition(), menuStep, countMenu) : 0;
}

void ScrollMenu::OnDrag(bool isDrag) {
  if (isDrag)
    StopRoutine(glide_);
  else
    Glide(GetStepByPos(), true);
}

void ScrollMenu::OnButtonLeft() {
  if (curStep_ <= 0) return;
  Glide(curStep_ - 1, true);
  SoundManager::Button();
}

void ScrollMenu::OnButtonRight() {
  if (curStep_ + 1 >= countMenu) return;
  Glide(curStep_ + 1, true);
  SoundManager::Button();
}

void ScrollMenu::SetPosition(int step) { Glide(std::clamp(step, 0, std::max(0, countMenu - 1)), true); }

}  // namespace cw
