/*
 * Edits one line of text in whichever field holds the focus, which a shared pointer limits to one
 * at a time. Focus moves that pointer and switches TextInput, Update applies the typed bytes while
 * focused, and Refresh shows the result on the label and outline. Create builds the object with a
 * button that gives it focus.
 */
#include "platform/ui/TextField.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TextInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace cw {

namespace {

TextField*& Focused() {
  static TextField* f = nullptr;
  return f;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so C3 A9 counts as one.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Removes bytes from the end up to and including a lead byte: C3 A9 goes in one backspace.
void PopCodePoint(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = s.back();
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

void TextField::Focus(bool on) {
  if (on == focused_) return;
  if (on) {
    // The previous field lets go first, so its onEndEdit runs before this one takes the pointer.
    if (TextField* other = Focused(); other && other != this) other->Focus(false);
    Focused() = this;
    TextInput::Take();  // what was typed before belongs to nobody
  } else if (Focused() == this) {
    Focused() = nullptr;
  }
  focused_ = on;
  TextInput::SetActive(Focused() != nullptr);
  Refresh();
  if (!on) onEndEdit.Invoke();
}

void TextField::OnDisable() { Focus(false); }

void TextField::Update() {
  if (!focused_) return;
  // A press outside the field ends typing.
  if (Input::GetMouseButtonDown(0)) {
    auto* rt = GetComponent<RectTransform>();
    if (rt && !rt->ContainsScreenPoint(Input::mousePosition())) {
      Focus(false);
      return;
    }
  }
  bool done = false;
  for (char c : TextInput::Take()) {
    if (c == '\b') {
      PopCodePoint(text);
    } else if (c == '\n') {
      done = true;
    } else if (static_cast<unsigned char>(c) >= 0x20 && (CodePoints(text) < maxLength || (c & 0xC0) == 0x80)) {
      text += c;
    }
  }
  Refresh();
  if (done) {
    // Focus goes first, so onEndEdit runs before onSubmit.
    Focus(false);
    onSubmit.Invoke();
  }
}

void TextField::Refresh() {
  UIText* t = label.get();
  if (!t) return;
  // Changes every half second: at 1.2 s the product truncates to 2 and the caret shows, at 1.7 s
  // to 3 and it hides.
  const bool caret = focused_ && (long(Time::unscaledTime * 2) % 2 == 0);
  if (text.empty() && !focused_) {
    t->text = UIFactory::Text(placeholder);
    t->color = Color(1, 1, 1, 0.45f);
  } else {
    t->text = text + (caret ? "|" : "");
    t->color = Color::white();
  }
  if (UIImage* b = background.get()) b->outlineColor = focused_ ? UIFactory::kButtonColor : Color(1, 1, 1, 0.3f);
}

TextField* TextField::Create(Transform* parent, const std::string& name, Vector2 size, const std::string& placeholder) {
  Scene* s = parent->gameObject()->scene();
  SceneObject* o = s->CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, size);
  UIImage* bg = o->AddComponent<UIImage>();
  bg->shape = ImageShape::Rounded;
  bg->cornerRadius = 10;
  bg->color = Color::Hex(0x141c2c);
  bg->outlineWidth = 3;
  Button* b = o->AddComponent<Button>();
  auto* f = o->AddComponent<TextField>();
  f->placeholder = placeholder;
  f->background = bg;
  UIText* t = UIFactory::CreateText(o->transform(), "Text", "", 28, size);
  t->GetComponent<RectTransform>()->Stretch(16, 4, 16, 4);
  t->alignment = TextAlign::Left;
  t->wrap = false;
  t->bestFit = true;
  t->raycastTarget = false;
  f->label = t;
  Ref<TextField> self = f;
  b->onClick.AddListener([self] {
    if (self) self->Focus(true);
  });
  // Update returns early without focus, so the placeholder needs this first refresh to appear.
  f->Refresh();
  return f;
}

}  // namespace cw
