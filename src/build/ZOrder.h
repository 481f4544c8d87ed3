#pragma once
// Depth order within the two build layers: a root's z orders it in its band (smaller z is nearer
// and drawn on top). A touched object comes to the top of its layer; the end of a touch re-packs.
#include "core/Singleton.h"

namespace cw {

class ZOrder : public Singleton<ZOrder> {
 public:
  /// z of the farthest root in the front band.
  static constexpr float minZOrderTop = -10.1f;
  /// z of a front-layer root raised to the top.
  static constexpr float selectedZorderTop = -19.0f;
  /// z of the farthest root in the back band.
  static constexpr float minZOrderBottom = -0.1f;
  /// z of a back-layer root raised to the top.
  static constexpr float selectedZorderBottom = -9.0f;
  /// z step between neighbouring roots of a band.
  static constexpr float stepZOrder = -0.01f;
  /// Distance between the bands.
  static constexpr float layersGup = -10.0f;

  /// Sorting orders of group members' sprites: while grouped, and afterwards.
  static constexpr int selectedOrderLayer = 2;
  static constexpr int normalOrderLayer = 0;

  /// While set, raising does nothing (a chain is being drawn).
  bool lockZOrder = false;
  /// After a re-pack: the z the next front-layer root would get.
  float curTopUp = minZOrderTop;
  /// The same for the back layer.
  float curTopDown = minZOrderBottom;

  /// Packs the other roots of gObj's layer from the band's start and puts gObj on top.
  void UpInZOrder(SceneObject* gObj);
  /// Re-packs both build layers from their bands' starts, keeping their order.
  void SortInZOrder();
};

}  // namespace cw
