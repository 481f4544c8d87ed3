#pragma once
// A level's background piece: the scene's background panel takes its place and drawn size, so
// that the camera stays inside the level's frame. The panel itself stays (connectors hold on to
// it), and keeps the last level's frame while the layout is rebuilt.
#include "platform/engine/Component.h"

namespace cw {

class LevelPanel : public Component {
 public:
  /// Fits the panel once the record's size is applied; without a panel in the scene, nothing.
  void Start() override;
};

}  // namespace cw
