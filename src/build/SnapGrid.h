#pragma once
// The faint grid behind the parts while a manipulation snaps.
#include "platform/render/Renderer.h"

namespace cw {

class SnapGrid : public Renderer {
 public:
  Color color = Color(1, 1, 1, 0.08f);
  /// Lines closer than this many pixels are thinned to every whole unit.
  float minSpacing = 8;
  void Render(const Camera& cam) override;
  bool DrawKey(const Camera& cam, PictureKey* key) const override;
};

}  // namespace cw
