#pragma once
// The view of a connector: its sprite's colour and sorting order, a marker around it shown
// while it is moved, in error, or selected without being joined, and a plate in the look of the
// level's fixed pieces under it while it holds a part to the background.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class SpriteRenderer;

class ConnectorView : public Component {
 public:
  Ref<SpriteRenderer> mainIcon;
  Ref<SpriteRenderer> selectedAria;
  /// Shown while one of the two bodies the connector joins is the background panel.
  Ref<SpriteRenderer> backgroundMark;
  /// Sorting order while dragged, so the connector is drawn over the parts.
  int moveOrder = 3;
  /// Taken from mainIcon when the component wakes.
  int normalOrder = 0;
  Color normalColor;

  ConnectorView();
  void Awake() override;
  /// The plate follows the joint, whichever way it was joined (a drop, a load, an undo).
  void LateUpdate() override;

  void MoveView();
  void SelectedView();
  void UnselectedView();
  void ErrorView();

  /// True when the root's joint holds two bodies.
  bool IsJoined() const;
  /// True when it is joined and one of its two bodies is the background panel.
  bool HoldsToBackground() const;

 private:
  void Show(Color c, int order, bool marker);
};

}  // namespace cw
