#pragma once
// The page dots under the level pages: the dot of the page shown is lit.
#include <vector>

#include "core/Singleton.h"

namespace cw {

class Graphic;
class Transform;

class MenuPoints : public Singleton<MenuPoints> {
 public:
  /// The dots (the graphics under this object), collected when created.
  std::vector<Ref<Graphic>> points;
  Color activeColor = Color::white();
  Color passiveColor = Color(0.55f, 0.6f, 0.68f, 0.75f);

  /// Collects the dots; a dot with a PointMenu learns its index.
  void Awake() override;
  /// Lights dot `step` (clamped to the dots there are), dims the others.
  void UpdateView(int step);

  /// `count` finger-sized dots in a row under `parent`, each a button with its PointMenu.
  static MenuPoints* Create(Transform* parent, int count);
};

}  // namespace cw
