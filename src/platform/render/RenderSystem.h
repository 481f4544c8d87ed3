#pragma once
// Draws the scene's sprites and meshes through the main camera: the first thing drawn each frame.
#include <cstdint>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/render/PictureCache.h"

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

  /// Off: the world is drawn whole every frame (tests compare both ways).
  static void SetLayerEnabled(bool on);
  static bool layerEnabled();
  /// How many renderers the last frame took from the kept picture of the unchanged back.
  int layerReused() const { return reused_; }

 private:
  std::vector<Renderer*> list_;
  struct Entry {
    int order;
    float z;
    uint64_t serial;
    Renderer* r;
  };
  std::vector<Entry> sorted_;
  void Sort();

  // The frame as it stood after the renderers at the back that did not change: while they and
  // the camera stay as they are, the next frame starts from it instead of drawing them again.
  struct Layer {
    PictureKey camera;
    std::vector<uint64_t> serials;
    std::vector<PictureKey> keys;
    std::vector<uint32_t> pixels;
    uint64_t version = 0;  // new with every copy, for a window that shows it as a texture
    bool valid = false;
  };
  Layer layer_;
  std::vector<PictureKey> keys_;
  int reused_ = 0;
};

}  // namespace cw
