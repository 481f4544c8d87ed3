#pragma once
// Draws the scene's sprites and meshes through the main camera: the first thing drawn each frame.
#include <cstdint>
#include <vector>

#include "platform/engine/Scene.h"

namespace cw {

class Camera;
class Renderer;

class RenderSystem : public SceneSystem {
 public:
  /// Fills the frame with the main camera's background and draws every registered renderer.
  void Draw() override;
  int order() const override { return 0; }

  /// Draws the registered renderers through `cam` into the current frame (no background).
  void Render(const Camera& cam);

  /// Renderers register while enabled on an active object (Renderer does this itself).
  void Add(Renderer* r);
  void Remove(Renderer* r);
  int count() const { return int(list_.size()); }

 private:
  std::vector<Renderer*> list_;
  struct Entry {
    int order;
    float z;
    uint64_t serial;
    Renderer* r;
  };
  std::vector<Entry> sorted_;
};

}  // namespace cw
