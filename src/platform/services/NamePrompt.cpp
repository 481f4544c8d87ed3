/*
 * Builds a name panel over the current scene and reports the result through a callback. Ask
 * creates the canvas and puts the component on it; OK, Return and Cancel reach OnOk or OnCancel,
 * which end in Finish, while OnDestroy covers a scene that goes away first. Whichever path answers
 * empties done_ before calling it, so the caller hears one answer per prompt.
 */
#include "platform/services/NamePrompt.h"

#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UILayout.h"

namespace cw {

bool NamePrompt::Ask(std::function<void(const std::string*)> done) {
  Scene* s = SceneManager::Current();
  if (!s) return false;
  // A prompt that is already open is cancelled first, so its caller gets null before the new panel
  // is built.
  if (NamePrompt* open = s->FindObjectOfType<NamePrompt>()) open->Finish(nullptr);
  Canvas* canvas = UIFactory::CreateCanvas(s, "NamePrompt", 60);
  // 720 units across the short side: the panel fits a phone held upright too.
  const Vector2 screen = UILayout::ScreenSize();
  // Upright screens scale by width: the 560-unit panel then leaves 80 units free on each side of
  // 720. Other screens scale by height.
  if (screen.y > screen.x) {
    canvas->referenceResolution = {720, 1280};
    canvas->matchWidthOrHeight = 0;
  } else {
    canvas->matchWidthOrHeight = 1;
  }
  Transform* root = canvas->transform();
  SceneObject* dim = s->CreateObject("Dim", root);
  dim->AddComponent<RectTransform>()->Stretch();
  dim->AddComponent<UIImage>()->color = Color(0, 0, 0, 0.6f);
  UIImage* panel = UIFactory::CreatePanel(root, "Panel", {560, 300});
  panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {560, 300});
  UIText* title = UIFactory::CreateText(panel->transform(), "Title", "Your player name", 34, {500, 50});
  title->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 100}, {500, 50});
  title->bold = true;
  TextField* field = TextField::Create(panel->transform(), "PlayerNameField", {460, 64}, "Type a name");
  field->GetComponent<RectTransform>()->anchoredPosition = {0, 15};
  field->maxLength = 40;

  // The component sits on the canvas object, so destroying gameObject() in Finish takes the
  // dimmer, panel and buttons with it.
  auto* prompt = canvas->gameObject()->AddComponent<NamePrompt>();
  prompt->done_ = std::move(done);
  prompt->field_ = field;
  Ref<NamePrompt> self = prompt;
  Button* ok = UIFactory::CreateButton(panel->transform(), "PlayerNameOk", "Sign in", {200, 70});
  ok->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {110, -90}, {200, 70});
  ok->onClick.AddListener([self] {
    if (self) self->OnOk();
  });
  Button* cancel = UIFactory::CreateButton(panel->transform(), "PlayerNameCancel", "Cancel", {200, 70},
                                           Color::Hex(0x5c7fa3));
  cancel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {-110, -90}, {200, 70});
  cancel->onClick.AddListener([self] {
    if (self) self->OnCancel();
  });
  // Return signs in as the button does.
  field->onSubmit.AddListener([self] {
    if (self) self->OnOk();
  });
  field->Focus(true);
  return true;
}

void NamePrompt::OnOk() {
  TextField* f = field_.get();
  std::string name = f ? f->text : "";
  // Only the check ignores spaces: " Ann" is passed on with its leading space, while "   " keeps
  // the prompt open.
  if (name.find_first_not_of(' ') == std::string::npos) {  // nothing typed: stay open
    if (f) f->Focus(true);
    return;
  }
  // The callback gets a pointer to this local string, so it must copy the name if it needs it
  // after returning.
  Finish(&name);
}

void NamePrompt::OnCancel() { Finish(nullptr); }

void NamePrompt::OnDestroy() {
  // Leaving the screen with the prompt open is a cancel.
  if (done_) {
    auto done = std::move(done_);
    done_ = nullptr;
    done(nullptr);
  }
}

void NamePrompt::Finish(const std::string* name) {
  // done_ is emptied before Destroy, otherwise OnDestroy would find it and report a cancel as
  // well. The local copy also outlives the component, and the explicit null is needed because a
  // moved-from std::function has an unspecified state.
  auto done = std::move(done_);
  done_ = nullptr;
  if (Scene* s = scene()) s->Destroy(gameObject());
  if (done) done(name);
}

}  // namespace cw
