/*
 * Assembles ready-made controls by creating scene objects under a parent, adding their components
 * and setting sizes and colours. CreateRect is the base of every builder except the canvas one; it
 * gives null when no scene is found, and the builders pass that on before adding anything.
 * Controls made of several objects build their children first, hand them to the controlling
 * component, and set the starting value last. Texts are made through CreateText, so the onText
 * hook sees button labels, toggle labels and the checkmark alike.
 */
#include "platform/ui/UIFactory.h"

#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace cw {

namespace {

// A null parent puts the object at the root of the current scene; with no current scene either,
// the result is null.
SceneObject* NewObject(Transform* parent, const std::string& name) {
  Scene* s = parent ? parent->gameObject()->scene() : SceneManager::Current();
  return s ? s->CreateObject(name, parent) : nullptr;
}

}  // namespace

// A positive amount moves each channel that share of the way to 1, a negative one scales it
// towards 0: a channel of 0.2 becomes 0.6 at 0.5 and 0.1 at -0.5. Clamping the amount keeps
// channels that start in 0..1 within it. Alpha passes through unchanged.
Color UIFactory::Shade(Color c, float amount) {
  const float k = Mathf::Clamp(amount, -1, 1);
  auto f = [k](float v) { return k >= 0 ? v + (1 - v) * k : v * (1 + k); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

// Unlike the other builders this one does not fall back to the current scene: a null scene gives a
// null canvas.
Canvas* UIFactory::CreateCanvas(Scene* scene, const std::string& name, int sortingOrder) {
  if (!scene) return nullptr;
  SceneObject* o = scene->CreateObject(name);
  Canvas* c = o->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UIFactory::CreateRect(Transform* parent, const std::string& name, Vector2 size) {
  SceneObject* o = NewObject(parent, name);
  if (!o) return nullptr;
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  return rt;
}

UIImage* UIFactory::CreatePanel(Transform* parent, const std::string& name, Vector2 size, Color color) {
  RectTransform* rt = CreateRect(parent, name, size);
  if (!rt) return nullptr;
  UIImage* img = rt->gameObject()->AddComponent<UIImage>();
  img->shape = ImageShape::Rounded;
  img->cornerRadius = 22;
  img->color = color;
  img->gradient = true;
  img->gradientTop = Shade(color, 0.06f);
  img->outlineWidth = 1.5f;
  img->outlineColor = Shade(color, 0.18f).WithAlpha(0.6f);
  img->shadowColor = Color(0, 0, 0, 0.35f);
  img->shadowOffset = {0, -6};
  img->shadowSoftness = 8;
  return img;
}

UIText* UIFactory::CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                              Vector2 size, Color color) {
  RectTransform* rt = CreateRect(parent, name, size);
  if (!rt) return nullptr;
  UIText* t = rt->gameObject()->AddComponent<UIText>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  // The hook runs before the caller's later settings, so a wrap or bestFit it chooses for a button
  // or toggle label is overwritten afterwards.
  if (onText) onText(t);
  return t;
}

Button* UIFactory::CreateButton(Transform* parent, const std::string& name, const std::string& label, Vector2 size,
                                Color color) {
  RectTransform* rt = CreateRect(parent, name, size);
  if (!rt) return nullptr;
  SceneObject* o = rt->gameObject();
  UIImage* img = o->AddComponent<UIImage>();
  img->shape = ImageShape::Rounded;
  // Taking the radius from the shorter side keeps it below the limit of half that side: a 200 x 60
  // button gets 18.
  img->cornerRadius = std::min(size.x, size.y) * 0.3f;
  // With the gradient on, this is the bottom colour, so the face runs from slightly darker at the
  // bottom to lighter at the top.
  img->color = Shade(color, -0.08f);
  img->gradient = true;
  img->gradientTop = Shade(color, 0.18f);
  img->outlineWidth = 2;
  img->outlineColor = Shade(color, -0.35f);
  // A darker lip under the face reads as a raised, pressable key.
  img->shadowColor = Shade(color, -0.55f).WithAlpha(0.9f);
  img->shadowOffset = {0, -5};
  img->shadowSoftness = 1.5f;
  Button* b = o->AddComponent<Button>();
  b->targetGraphic = img;
  b->colors.highlightedColor = {1.06f, 1.06f, 1.06f, 1};
  b->colors.colorMultiplier = 1;
  b->colors.disabledColor = {0.62f, 0.62f, 0.62f, 0.75f};
  if (!label.empty()) {
    // The font follows the button's height up to a cap: a height of 60 gives 25.2, and from about
    // 81 upwards it stays at 34. Best fit can still shrink it for a long label.
    UIText* t = CreateText(o->transform(), "Text", label, std::min(34.0f, size.y * 0.42f), size);
    t->GetComponent<RectTransform>()->Stretch(10, 4, 10, 4);
    t->bold = true;
    t->bestFit = true;
    t->wrap = false;
    t->raycastTarget = false;
    t->shadowColor = Shade(color, -0.6f).WithAlpha(0.7f);
    t->shadowOffset = {0, -2};
  }
  return b;
}

Toggle* UIFactory::CreateToggle(Transform* parent, const std::string& name, const std::string& label, bool isOn,
                                Vector2 size) {
  RectTransform* rt = CreateRect(parent, name, size);
  if (!rt) return nullptr;
  SceneObject* o = rt->gameObject();
  Toggle* t = o->AddComponent<Toggle>();
  // At the default 280 x 56 the box is 44.8 wide; with a gap of 14 the label starts at 58.8 and
  // keeps the remaining 221.2. A width under box + 14 would make the label's width negative.
  const float box = size.y * 0.8f;

  UIImage* bg = CreatePanel(o->transform(), "Background", {box, box}, Color::Hex(0xf4f6fa));
  bg->cornerRadius = box * 0.22f;
  bg->gradientTop = Color::Hex(0xffffff);
  bg->outlineWidth = 2;
  bg->outlineColor = Color::Hex(0x9aa6bd);
  bg->shadowOffset = {0, -3};
  bg->shadowSoftness = 3;
  bg->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {box, box});

  UIText* mark = CreateText(bg->transform(), "Checkmark", "\xE2\x9C\x93", box * 0.78f, {box, box},
                            Color::Hex(0x2fa862));
  mark->bold = true;
  mark->raycastTarget = false;
  mark->GetComponent<RectTransform>()->Stretch();

  UIText* text = CreateText(o->transform(), "Label", label, size.y * 0.5f, {size.x - box - 14, size.y});
  text->alignment = TextAlign::Left;
  text->wrap = false;
  text->bestFit = true;
  RectTransform* lr = text->GetComponent<RectTransform>();
  lr->Place({0, 0.5f}, {box + 14, 0}, {size.x - box - 14, size.y});

  t->targetGraphic = bg;
  t->graphic = mark;
  // A new Toggle is already on, so only a false value changes anything here. The graphic has to be
  // assigned first, or the tick would stay visible until the toggle's next refresh.
  t->SetIsOnWithoutNotify(isOn);
  t->SnapTint();
  return t;
}

Slider* UIFactory::CreateSlider(Transform* parent, const std::string& name, Vector2 size, float value) {
  RectTransform* rt = CreateRect(parent, name, size);
  if (!rt) return nullptr;
  SceneObject* o = rt->gameObject();
  // The track is what the pointer hits: the full height of the control, drawn as a thin bar.
  UIImage* hit = o->AddComponent<UIImage>();
  hit->color = Color::clear();
  Slider* sl = o->AddComponent<Slider>();
  // The bar is 28% of the control's height but at least 8 units: a height of 40 gives 11.2, while
  // 20 would give 5.6 and is raised to 8.
  const float bar = std::max(8.0f, size.y * 0.28f);
  UIImage* track = CreatePanel(o->transform(), "Track", {size.x, bar}, Color::Hex(0x18213a));
  track->cornerRadius = bar / 2;
  track->shadowOffset = {0, 0};
  // Track, fill and handle all stay out of ray casts, leaving the full-height clear image as the
  // one the pointer hits.
  track->raycastTarget = false;
  track->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {size.x, bar});
  UIImage* fill = CreatePanel(track->transform(), "Fill", {0, bar}, kButtonColor);
  fill->cornerRadius = bar / 2;
  fill->shadowOffset = {0, 0};
  fill->raycastTarget = false;
  const float knob = size.y * 0.9f;
  UIImage* handle = CreatePanel(track->transform(), "Handle", {knob, knob}, Color::Hex(0xf4f6fa));
  handle->shape = ImageShape::Circle;
  handle->outlineWidth = 2;
  handle->outlineColor = Color::Hex(0x9aa6bd);
  handle->shadowOffset = {0, -3};
  handle->raycastTarget = false;
  handle->GetComponent<RectTransform>()->sizeDelta = {knob, knob};
  sl->targetGraphic = handle;
  sl->fillRect = fill->GetComponent<RectTransform>();
  sl->handleRect = handle->GetComponent<RectTransform>();
  // Set after fillRect and handleRect, so the slider already holds both parts when its value
  // arrives.
  sl->SetValueWithoutNotify(value);
  sl->SnapTint();
  return sl;
}

ScrollRect* UIFactory::CreateScrollView(Transform* parent, const std::string& name, Vector2 size, float contentWidth) {
  RectTransform* rt = CreateRect(parent, name, size);
  if (!rt) return nullptr;
  SceneObject* o = rt->gameObject();
  UIImage* bg = o->AddComponent<UIImage>();  // also what a drag on empty space hits
  bg->shape = ImageShape::Rounded;
  bg->cornerRadius = 18;
  bg->color = Color(0, 0, 0, 0.22f);
  ScrollRect* sr = o->AddComponent<ScrollRect>();

  RectTransform* view = CreateRect(o->transform(), "Viewport", size);
  view->Stretch(8, 8, 8, 8);
  // The mask sits on the inset viewport rather than on the background, so content is cut off
  // inside the margin and the background keeps its rounded edge.
  view->gameObject()->AddComponent<RectMask2D>();

  RectTransform* content = CreateRect(view->transform(), "Content", {contentWidth, 0});
  // Both x anchors lie on the left edge, so sizeDelta.x is the actual width; the y anchors span
  // the viewport, so a sizeDelta.y of 0 means its full height. The pivot on the left edge makes
  // the content grow rightwards when it is widened.
  content->anchorMin = {0, 0};
  content->anchorMax = {0, 1};
  content->pivot = {0, 0.5f};
  content->anchoredPosition = {0, 0};
  content->sizeDelta = {contentWidth, 0};

  sr->viewport = view;
  sr->content = content;
  sr->horizontal = true;
  sr->vertical = false;
  return sr;
}

}  // namespace cw
