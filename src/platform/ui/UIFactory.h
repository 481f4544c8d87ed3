#pragma once
// Builds common controls in the game's look: panels, texts, buttons, toggles, scroll views.
// Each returns its main component; place it through the object's RectTransform.
#include <string>

#include "platform/engine/Math.h"

namespace cw {

class Button;
class Canvas;
class RectTransform;
class Scene;
class ScrollRect;
class Slider;
class Toggle;
class Transform;
class UIImage;
class UIText;

class UIFactory {
 public:
  static constexpr Color kPanelColor = Color::Hex(0x26334d);
  static constexpr Color kButtonColor = Color::Hex(0xf39c32);
  static constexpr Color kTextColor = Color::Hex(0xffffff);

  /// A root canvas at the 1280 x 720 reference resolution.
  static Canvas* CreateCanvas(Scene* scene, const std::string& name, int sortingOrder = 0);
  static RectTransform* CreateRect(Transform* parent, const std::string& name, Vector2 size);
  /// A rounded panel with a soft shadow.
  static UIImage* CreatePanel(Transform* parent, const std::string& name, Vector2 size, Color color = kPanelColor);
  static UIText* CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                            Vector2 size, Color color = kTextColor);
  /// A rounded button with a label child named "Text".
  static Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, Vector2 size,
                              Color color = kButtonColor);
  /// A check box ("Background" holding a "Checkmark" tick) and a "Label" beside it.
  static Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label, bool isOn,
                              Vector2 size = {280, 56});
  /// A horizontal slider: the track, its "Fill" up to the value and a round "Handle".
  static Slider* CreateSlider(Transform* parent, const std::string& name, Vector2 size, float value);
  /// A horizontally scrolling view: "Viewport" (clipping) holding "Content" of the given width.
  static ScrollRect* CreateScrollView(Transform* parent, const std::string& name, Vector2 size, float contentWidth);

  /// Called with every text the factory makes (the game puts its texts into the player's language).
  static inline void (*onText)(UIText*) = nullptr;
  /// The player's-language text of a key that platform code shows (the key itself without one).
  static inline std::string (*translate)(const std::string&) = nullptr;
  static std::string Text(const std::string& key) { return translate ? translate(key) : key; }

  /// A lighter or darker shade (amount -1..1).
  static Color Shade(Color c, float amount);
};

}  // namespace cw
