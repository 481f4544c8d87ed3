/*
 * Keeps a shared list of enabled cameras, in the order they were enabled, and maps between screen
 * pixels and world units. Both mappings use the transform's position, the orthographic size and
 * the Display's current size, so they follow a resize at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"

namespace cw {

std::vector<Camera*>& Camera::enabled() {
  static std::vector<Camera*> list;
  return list;
}

Camera* Camera::main() {
  auto& list = enabled();
  for (Camera* c : list)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return list.empty() ? nullptr : list.front();
}

void Camera::OnEnable() {
  // A scene seen through a camera is drawn, sprites or not (the background at least).
  if (Scene* s = scene()) s->AddSystem<RenderSystem>();
  // The flag keeps a camera from entering the list twice.
  if (listed_) return;
  enabled().push_back(this);
  listed_ = true;
}

void Camera::OnDisable() {
  if (!listed_) return;
  auto& list = enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  listed_ = false;
}

// Leaves no dangling pointer in the list; if OnDisable already ran, this does nothing.
void Camera::OnDestroy() { Camera::OnDisable(); }

// One pixel when closed keeps the divisions in aspect and ScreenToWorldPoint valid.
int Camera::pixelWidth() const { return Display::isOpen() ? Display::width() : 1; }
int Camera::pixelHeight() const { return Display::isOpen() ? Display::height() : 1; }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

float Camera::pixelsPerUnit() const {
  // A zero or negative size would flip or collapse the view; keep the mapping invertible.
  const float size = std::max(1e-4f, orthographicSize);
  // A 600 pixel high frame with size 5 shows 10 units, so 60 pixels each.
  return float(pixelHeight()) / (2 * size);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 cam = transform()->position();
  const float k = 1.0f / pixelsPerUnit();
  // At 800x600 and 60 pixels per unit, screen x 460 lies (460 - 400) / 60 = 1 unit right of the
  // camera.
  return {cam.x + (screen.x - float(pixelWidth()) / 2) * k, cam.y + (screen.y - float(pixelHeight()) / 2) * k,
          cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 cam = transform()->position();
  const float k = pixelsPerUnit();
  return {(world.x - cam.x) * k + float(pixelWidth()) / 2, (world.y - cam.y) * k + float(pixelHeight()) / 2,
          world.z - cam.z};
}

}  // namespace cw
