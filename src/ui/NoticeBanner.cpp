/*
 * Shows posted notices one after another in a band at the bottom of the screen. Each Update drains
 * PlayerNotices into a queue, lets the current notice run out, then shows the next or hides the
 * band. An empty showing_ means that nothing is on show.
 */
#include "ui/NoticeBanner.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/log/PlayerNotices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/UIStyle.h"

namespace cw {

void NoticeBanner::Update() {
  for (std::string& n : PlayerNotices::Take()) waiting_.push_back(std::move(n));
  if (!showing_.empty()) {
    // Unscaled time, so a changed game speed neither shortens nor prolongs a notice. Three posted
    // together take about 18 seconds, 6 each, and the band stays up between them.
    left_ -= Time::unscaledDeltaTime;
    if (left_ > 0) return;
    showing_.clear();
  }
  if (waiting_.empty()) {
    if (band && band->activeSelf()) band->SetActive(false);
    return;
  }
  // Keeps the text as posted; only the label gets the translation.
  showing_ = std::move(waiting_.front());
  waiting_.pop_front();
  left_ = kShowTime;
  // Notices are posted in English; those with a translation show in the player's language.
  if (text) text->text = LocalizationText::TextOrKey(showing_);
  if (band) band->SetActive(true);
}

NoticeBanner* NoticeBanner::Create(Scene* scene) {
  if (!scene) return nullptr;
  // Above the dialogs and the fade, so a notice is never hidden behind them.
  Canvas* canvas = UIFactory::CreateCanvas(scene, "NoticeCanvas", 1000);
  SceneObject* holder = scene->CreateObject("NoticeBanner", canvas->transform());
  holder->AddComponent<RectTransform>()->Stretch();
  holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  UIImage* img = UIFactory::CreatePanel(holder->transform(), "NoticeBand", {1200, 64}, UIStyle::kToast);
  img->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 44}, {1200, 64});
  img->cornerRadius = 12;
  img->gradient = false;
  img->outlineWidth = 0;
  img->shadowColor = Color::clear();
  img->color = UIStyle::kToast.WithAlpha(0.75f);
  img->raycastTarget = false;
  UIText* text = UIFactory::CreateText(img->transform(), "NoticeText", "", 24, {1160, 56});
  text->GetComponent<RectTransform>()->Stretch(20, 4, 20, 4);
  text->wrap = true;
  text->bestFit = true;
  text->raycastTarget = false;
  text->color = UIStyle::kText;
  img->gameObject()->SetActive(false);
  // The component sits on the holder, not on the band: Update switches the band off and must
  // itself keep running to pick up the next notice.
  NoticeBanner* b = holder->AddComponent<NoticeBanner>();
  b->band = img->gameObject();
  b->text = text;
  return b;
}

}  // namespace cw
