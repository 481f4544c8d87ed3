#pragma once
// The view of a connector: its sprite's colour and sorting order, and a marker around it shown
// while it is moved, in error, or selected without being joined.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class SpriteRenderer;

class ConnectorView : public Component {
 public:
  Ref<SpriteRenderer> mainIcon;
  Ref<SpriteRenderer> selectedAria;
  /// Sorting order while dragged, so the connector is drawn over the parts.
  int moveOrder = 3;
  /// Taken from mainIcon when the component wakes.
  int normalOrder = 0;
  Color normalColor;

  ConnectorView();
  void Awake() override;

  void MoveView();
  void SelectedView();
  void UnselectedView();
  void ErrorView();

  /// True when the root's joint holds two bodies.
  bool IsJoined() const;

 private:
  void Show(Color c, int order, bool marker);
};

}  // namespace cw
