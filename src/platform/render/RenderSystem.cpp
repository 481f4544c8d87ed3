#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"

namespace cw {

void RenderSystem::Add(Renderer* r) {
  if (!r || r->slot_ != SIZE_MAX) return;
  r->slot_ = list_.size();
  list_.push_back(r);
}

void RenderSystem::Remove(Renderer* r) {
  if (!r || r->slot_ >= list_.size() || list_[r->slot_] != r) return;
  Renderer* last = list_.back();
  list_[r->slot_] = last;
  last->slot_ = r->slot_;
  list_.pop_back();
  r->slot_ = SIZE_MAX;
}

void RenderSystem::Draw() {
  if (!Display::isOpen()) return;
  const Camera* cam = Camera::main();
  if (!cam) return;
  Display::BeginFrame(cam->backgroundColor);
  Graphics::ClearClip();
  Render(*cam);
}

void RenderSystem::Render(const Camera& cam) {
  if (!Display::isOpen()) return;
  sorted_.clear();
  sorted_.reserve(list_.size());
  for (Renderer* r : list_) sorted_.push_back({r->sortingOrder, r->transform()->position().z, r->serial(), r});
  // Sorting order first; then farther (larger z) first; then creation order, so ties are stable.
  std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });
  for (const Entry& e : sorted_) e.r->Render(cam);
}

}  // namespace cw
