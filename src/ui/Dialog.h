#pragma once
// A dialog panel that slides in from above the screen, dimming and locking the screen behind it.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIFactory.h"

namespace cw {

class Button;
class Canvas;
class RectTransform;
class UIText;

class Dialog : public Component {
 public:
  /// Anchored y of the panel when shown.
  float showPosition = 0;
  /// Anchored y of the panel when hidden.
  float hidePosition = 500;
  /// Seconds a slide takes.
  float duration = 1;
  Ease ease = Ease::InOutBack;
  /// Take showPosition from the main camera's world y at each show.
  bool positionByCamera = false;
  /// While set, hiding leaves the dimmer and the input lock as they are (one dialog handing
  /// over to another).
  bool lockFader = false;
  /// Called when a slide in (out) ends; owners add to them.
  UIEvent<> pfnOnEndShow;
  UIEvent<> pfnOnEndHide;
  /// The panel's rectangle, fetched when created.
  Ref<RectTransform> rt;
  /// What Escape does while this is the top dialog (its owner's close or back); empty: Escape
  /// leaves it up.
  std::function<void()> onCancel;

  /// Shown since the last Show(true), until Show(false).
  bool isShown() const { return shownAt_ > 0; }
  /// The dialog of the current scene shown last and still shown, or null.
  static Dialog* Top();

  /// Slides in (dims, locks input) or out (undims, unlocks unless lockFader). A second call
  /// while a slide runs starts another slide; the first still ends and calls back.
  void Show(bool isShow);

  void Awake() override;

  /// A rounded panel of `size` on `canvas` with a header showing `title`, parked above the
  /// screen. Children: "Header" (with "Title"), "Content" for the owner's controls, and
  /// "Buttons", the row AddButton fills.
  static Dialog* Create(Canvas* canvas, const std::string& name, const std::string& title,
                        Vector2 size = {620, 440});
  /// Adds a button to the "Buttons" row of a dialog made by Create; the row is spread evenly.
  Button* AddButton(const std::string& name, const std::string& label, Color color = UIFactory::kButtonColor);
  /// Spreads the button row across the panel's current width (again after the panel resized).
  void LayoutButtons();
  /// Keeps the button row inside a panel whose width changed.
  void LateUpdate() override;
  /// The title text of a dialog made by Create, or null.
  UIText* title() const;

  /// A new screen: its dialogs count their showings from the start.
  static void ResetOrder() { showCount_ = 0; }

 private:
  /// Where a hidden panel waits: hidePosition, or higher on a canvas taller than wide.
  float ParkedY() const;
  // Shrinks the panel to the canvas when the canvas is narrower (landscape layouts held upright).
  void FitToCanvas();

  long shownAt_ = 0;
  static inline long showCount_ = 0;
  float laidOutWidth_ = 0;
};

}  // namespace cw
