#pragma once
// A drawn icon for the menus and dialogs (stars, lock, arrows, pause, cogs ...): no picture
// files, crisp at any screen size. The icon fills `iconScale` of the shorter side of its
// rectangle; the whole rectangle takes presses, so a small icon can still have a finger-sized
// target.
#include <string>

#include "platform/ui/Graphic.h"

namespace cw {

class Button;
class Transform;

enum class IconKind {
  Star,        ///< the game's shaded star
  StarSlot,    ///< a flat star silhouette: the place of a star not won
  Cog,         ///< a gear wheel with a hole
  Lock,        ///< a padlock
  Check,       ///< a tick
  Play,        ///< a triangle pointing right
  Pause,       ///< two bars
  Restart,     ///< an open ring with an arrow head
  Levels,      ///< a grid of squares: back to the level selection
  Back,        ///< a chevron pointing left
  ArrowLeft,   ///< a fat triangle pointing left
  ArrowRight,  ///< a fat triangle pointing right
  Next,        ///< a triangle against a bar
  Dot,         ///< a plain disc
  Sandbox,     ///< a sand bucket with its handle: build freely
  Editor,      ///< a pencil over a ruled line: make a level
};

class UIIcon : public Graphic {
 public:
  IconKind kind = IconKind::Star;
  /// Fraction of the rectangle's shorter side the icon takes.
  float iconScale = 1;
  /// Teeth of a Cog.
  int teeth = 10;
  /// A darker copy under the icon, offset in canvas units; clear draws none.
  Color shadowColor = Color::clear();
  Vector2 shadowOffset{0, -3};

  void Draw(const GraphicDraw& d) override;

  /// An icon under `parent` that lets presses through to the control it sits on; place it
  /// through its RectTransform.
  static UIIcon* Create(Transform* parent, const std::string& name, IconKind kind, Color color = Color::white());

  /// An icon of `size` at the left of a labelled button (UIFactory's), the label moved over
  /// to make room; null when the button is missing.
  static UIIcon* AddToButton(Button* button, IconKind kind, float size);

  /// Draws one icon of `size` pixels (its square side) at `center`, turned by `rotation` degrees.
  static void Paint(IconKind kind, Vector2 center, float size, float rotation, Color c, int teeth = 10);
  /// The same drawn path by path, never from a cached picture.
  static void PaintNow(IconKind kind, Vector2 center, float size, float rotation, Color c, int teeth = 10);
};

}  // namespace cw
