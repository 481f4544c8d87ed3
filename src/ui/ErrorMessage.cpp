/*
 * Shows one reusable error box for text that comes either from a direct call to Message or from
 * the eError event. Both ways start a routine that waits a frame, fills the text and switches the
 * box on; Update switches it off at the next press or touch. The component sits on a holder above
 * the box, so hiding the box does not switch off the component that has to show it again.
 */
#include "ui/ErrorMessage.h"

#include "audio/SoundManager.h"
#include "platform/input/Input.h"
#include "core/Messages.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/UIStyle.h"

namespace cw {

void ErrorMessage::Awake() { EventManager::Subscribe(Messages::eError, {this, &ErrorMessage::OnMessage}); }

// Matches the subscription in Awake; an entry left behind would point at a destroyed component.
void ErrorMessage::OnDestroy() { EventManager::Unsubscribe(Messages::eError, {this, &ErrorMessage::OnMessage}); }

void ErrorMessage::OnMessage(const std::any& text) {
  // Only a payload stored as std::string gets through: a string literal put straight into the any
  // has type const char* and is dropped without a word.
  if (const auto* t = std::any_cast<std::string>(&text)) Message(*t);
}

void ErrorMessage::Message(const std::string& message) { StartRoutine(coMessage(message)); }

// Takes the text by value: the routine is suspended for a frame, and a reference could outlive the
// caller's string by then.
Routine ErrorMessage::coMessage(std::string message) {
  co_await NextFrame{};
  if (!dialog) {
    Log::Warn("ErrorMessage: no panel for \"%s\"", message.c_str());
    co_return;
  }
  // A message composed with a name in it is shown as it came.
  if (text) text->text = LocalizationText::Has(message) ? LocalizationText::GetText(message) : message;
  dialog->SetActive(true);
  SoundManager::errorMessage();
}

void ErrorMessage::Update() {
  if (!dialog || !dialog->activeSelf()) return;
  // Without the wait in coMessage, the press that raised the error could also close the box in the
  // same frame.
  if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) dialog->SetActive(false);
}

ErrorMessage* ErrorMessage::Create(Canvas* canvas) {
  if (!canvas) {
    Log::Warn("ErrorMessage: no canvas to build on");
    return nullptr;
  }
  SceneObject* holder = canvas->scene()->CreateObject("ErrorMessage", canvas->transform());
  holder->AddComponent<RectTransform>()->Stretch();

  SceneObject* box = canvas->scene()->CreateObject("ErrorDialog", holder->transform());
  box->AddComponent<RectTransform>()->Stretch();
  // The press that closes the box is not taken from the controls under it.
  box->AddComponent<CanvasGroup>()->blocksRaycasts = false;

  SceneObject* dim = canvas->scene()->CreateObject("Dim", box->transform());
  dim->AddComponent<RectTransform>()->Stretch();
  dim->AddComponent<UIImage>()->color = UIStyle::kDim.WithAlpha(0.45f);

  const Vector2 size{680, 180};
  UIImage* panel = UIFactory::CreatePanel(box->transform(), "Panel", size, UIStyle::kPanel);
  panel->cornerRadius = 28;
  panel->outlineWidth = 4;
  panel->outlineColor = UIStyle::kError;
  panel->shadowColor = Color(0, 0, 0, 0.55f);
  panel->shadowOffset = {0, -10};
  panel->shadowSoftness = 14;

  // A red disc with an exclamation mark: reads as "error" before the text is read.
  const float icon = 96;
  UIImage* sign = UIFactory::CreatePanel(panel->transform(), "Icon", {icon, icon}, UIStyle::kError);
  sign->shape = ImageShape::Circle;
  sign->gradientTop = UIFactory::Shade(UIStyle::kError, 0.2f);
  sign->outlineWidth = 3;
  sign->outlineColor = UIFactory::Shade(UIStyle::kError, -0.3f);
  sign->shadowOffset = {0, -4};
  sign->shadowSoftness = 3;
  sign->GetComponent<RectTransform>()->Place({0, 0.5f}, {40, 0}, {icon, icon});
  UIText* mark = UIFactory::CreateText(sign->transform(), "Mark", "!", 70, {icon, icon});
  mark->GetComponent<RectTransform>()->Stretch(0, 4, 0, 0);
  mark->bold = true;
  mark->wrap = false;

  // The text starts after the icon's inset of 40, its 96 and a gap of 28, at 164, which leaves it
  // 680 - 164 - 32 = 484 wide.
  const float left = 40 + icon + 28;
  UIText* t = UIFactory::CreateText(panel->transform(), "Text", "", UIStyle::kBodySize + 4,
                                    {size.x - left - 32, size.y - 40});
  t->GetComponent<RectTransform>()->Place({0, 0.5f}, {left, 0}, {size.x - left - 32, size.y - 40});
  t->bold = true;
  t->alignment = TextAlign::Left;
  t->bestFit = true;
  t->shadowColor = Color(0, 0, 0, 0.5f);
  t->shadowOffset = {0, -2};

  box->SetActive(false);
  ErrorMessage* e = holder->AddComponent<ErrorMessage>();
  e->dialog = box;
  e->text = t;
  return e;
}

}  // namespace cw
