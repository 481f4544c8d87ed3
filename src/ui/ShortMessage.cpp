/*
 * Runs one toast at a time on a panel that is reused for each message. Text arrives through a
 * direct call to Message or as an eToast event; both end in coMessage, a routine that fades the
 * old content out, swaps the text, fades it in, holds it and hides the panel. The inUse flag spans
 * that run, so that a newer message knows it must stop the routine and its tweens first.
 */
#include "ui/ShortMessage.h"

#include "core/Messages.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITweens.h"
#include "text/LocalizationText.h"
#include "ui/UIStyle.h"

namespace cw {

void ShortMessage::Awake() { EventManager::Subscribe(Messages::eToast, {this, &ShortMessage::OnMessage}); }

// Removes the same object and method pair that Awake registered, so no event reaches a destroyed
// toast.
void ShortMessage::OnDestroy() { EventManager::Unsubscribe(Messages::eToast, {this, &ShortMessage::OnMessage}); }

void ShortMessage::OnMessage(const std::any& text) {
  // The pointer form of any_cast yields null instead of throwing, so a payload that is not a
  // std::string, even a const char*, is ignored.
  if (const auto* t = std::any_cast<std::string>(&text)) Message(*t);
}

UIImage* ShortMessage::panel() const { return window ? window->GetComponent<UIImage>() : nullptr; }

void ShortMessage::StopTweens() const {
  // The cut-off toast's tweens would otherwise keep pulling at the new one's scale and alpha.
  TweenManager& tw = scene()->tweens();
  if (window) tw.KillAll(window.get());
  if (UIImage* p = panel()) tw.KillAll(p);
  if (message) tw.KillAll(message.get());
}

void ShortMessage::Message(const std::string& text) {
  if (!window || !message) {
    Log::Warn("ShortMessage: no window for \"%s\"", text.c_str());
    return;
  }
  if (inUse) {
    // Left running, the old routine would reach its own SetActive(false) while the new toast is on
    // screen.
    StopRoutine(running_);
    StopTweens();
  }
  running_ = StartRoutine(coMessage(text));
}

// Takes the text by value because the routine goes on after the caller's string may be gone. With
// the default times it lasts 0.1 + 0.5 + 3 + 0.25 = 3.85 s.
Routine ShortMessage::coMessage(std::string text) {
  if (!window || !message) co_return;
  TweenManager& tw = scene()->tweens();
  Transform* wt = window->transform();
  UIImage* img = panel();

  inUse = true;
  // Brings a cut-off toast down to the starting scale and alpha before its text is replaced, so
  // the words do not change while visible.
  tw.Scale(wt, {0.8f, 0.8f, 1}, 0.1f).SetEase(Ease::InOutExpo);
  if (img) UITweens::Alpha(img, 0, 0.1f);
  UITweens::Alpha(message.get(), 0, 0.1f);
  co_await Seconds{0.1f};

  // The objects can go away during a wait, so the references are tested again before they are
  // used.
  if (!window || !message) co_return;
  // Callers pass keys; a key without a text shows as it is.
  message->text = LocalizationText::Has(text) ? LocalizationText::GetText(text) : text;
  window->SetActive(true);
  if (img) UITweens::Alpha(img, activeAlpha, startTime);
  UITweens::Alpha(message.get(), activeAlpha, startTime);
  tw.Scale(wt, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
  // This wait matches the fixed 0.5 s of the scale tween, not startTime; a longer startTime would
  // let the fade run on into the hold.
  co_await Seconds{0.5f};

  co_await Seconds{timeShow};

  if (!window || !message) co_return;
  tw.Scale(wt, {0.8f, 0.8f, 1}, startTime / 2).SetEase(Ease::InBack);
  if (img) UITweens::Alpha(img, 0, startTime / 2);
  UITweens::Alpha(message.get(), 0, startTime / 2);
  co_await Seconds{startTime / 2};

  if (window) window->SetActive(false);
  inUse = false;
}

ShortMessage* ShortMessage::Create(Canvas* canvas) {
  if (!canvas) {
    Log::Warn("ShortMessage: no canvas to build on");
    return nullptr;
  }
  SceneObject* holder = canvas->scene()->CreateObject("ShortMessage", canvas->transform());
  holder->AddComponent<RectTransform>()->Stretch();
  // A toast never takes a press from what lies under it.
  holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;

  UIImage* img = UIFactory::CreatePanel(holder->transform(), "Window", {560, 84}, UIStyle::kToast);
  img->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -150}, {560, 84});
  // Half of the panel's height of 84, which makes both ends full half circles.
  img->cornerRadius = 42;
  img->gradient = false;
  img->outlineWidth = 0;
  img->shadowColor = Color::clear();
  img->color = UIStyle::kToast.WithAlpha(0);
  img->raycastTarget = false;

  UIText* text = UIFactory::CreateText(img->transform(), "Message", "", 38, {520, 70});
  text->GetComponent<RectTransform>()->Stretch(24, 6, 24, 6);
  text->bold = true;
  text->wrap = false;
  text->bestFit = true;
  text->raycastTarget = false;
  // Pure white, large and bold with no shadow: at the toast's low alpha a shadow only muddies it.
  text->color = UIStyle::kText.WithAlpha(0);

  img->gameObject()->SetActive(false);
  // The component sits on the holder, which stays active, and not on the window, so hiding the
  // window does not switch off the object that listens and runs the routine.
  ShortMessage* m = holder->AddComponent<ShortMessage>();
  m->window = img->gameObject();
  m->message = text;
  return m;
}

}  // namespace cw
