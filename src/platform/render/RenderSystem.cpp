/*
 * Draws the registered renderers back to front and, where the back of the picture has not changed,
 * starts from a saved copy of the frame. Add and Remove keep a renderer's slot_ equal to its index
 * in list_, whose order means nothing; Sort derives the draw order from it before drawing. Draw
 * compares draw keys with the last frame's, restores or extends the saved copy, then paints the
 * rest. Render skips all that and paints every renderer.
 */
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
  // The last entry fills the gap, so removal takes constant time. The removed slot_ is reset at
  // the end because r may itself be that last entry.
  Renderer* last = list_.back();
  list_[r->slot_] = last;
  last->slot_ = r->slot_;
  list_.pop_back();
  r->slot_ = SIZE_MAX;
}

namespace {
bool g_layerEnabled = true;
}  // namespace

void RenderSystem::SetLayerEnabled(bool on) { g_layerEnabled = on; }
bool RenderSystem::layerEnabled() { return g_layerEnabled; }

void RenderSystem::Draw() {
  reused_ = 0;
  if (!Display::isOpen()) return;
  const Camera* cam = Camera::main();
  if (!cam) return;
  // BeginFrame lifts the clip too, without clearing yet: the kept back may replace the clear.
  Display::BeginFrame(cam->backgroundColor);
  Sort();
  if (!g_layerEnabled || !PictureCache::enabled()) {
    for (const Entry& e : sorted_) e.r->Render(*cam);
    return;
  }
  PictureKey camKey;
  camKey.Add(cam->pixelsPerUnit());
  camKey.Add(cam->WorldToScreenPoint({0, 0, 0}));
  camKey.Add(cam->pixelWidth());
  camKey.Add(cam->pixelHeight());
  camKey.Add(cam->backgroundColor);
  // The unchanged back: renderers drawn exactly as in the last frame, up to the first that changed.
  const size_t n = sorted_.size();
  keys_.resize(n);
  size_t stable = 0;
  bool run = true;
  // Keys are stored even after the run has broken, so the next frame can compare them. With five
  // renderers and the third changed, stable ends at 2.
  for (size_t i = 0; i < n; ++i) {
    Renderer* r = sorted_[i].r;
    PictureKey k;
    const bool ok = r->DrawKey(*cam, &k);
    if (run && ok && r->lastKeyValid_ && r->lastKey_ == k)
      stable = i + 1;
    else
      run = false;
    r->lastKey_ = k;
    r->lastKeyValid_ = ok;
    keys_[i] = k;
  }
  size_t start = 0;
  // A copy deeper than the stable run contains a changed renderer. Comparing serials as well
  // catches renderers added, removed or reordered within it.
  if (layer_.valid && layer_.camera == camKey && layer_.serials.size() <= stable) {
    bool same = true;
    for (size_t i = 0; i < layer_.serials.size() && same; ++i)
      same = layer_.serials[i] == sorted_[i].serial && layer_.keys[i] == keys_[i];
    if (same && Display::RestoreFrame(layer_.pixels, layer_.version)) start = layer_.serials.size();
  }
  for (size_t i = start; i < stable; ++i) sorted_[i].r->Render(*cam);
  // Copied before the changing renderers are painted, so the copy holds the stable ones alone.
  if (stable > start) {
    layer_.camera = camKey;
    layer_.serials.resize(stable);
    layer_.keys.assign(keys_.begin(), keys_.begin() + long(stable));
    for (size_t i = 0; i < stable; ++i) layer_.serials[i] = sorted_[i].serial;
    layer_.valid = Display::CopyFrame(&layer_.pixels);
    static uint64_t versions = 0;
    layer_.version = ++versions;
  }
  reused_ = int(start);
  for (size_t i = stable; i < n; ++i) sorted_[i].r->Render(*cam);
}

void RenderSystem::Sort() {
  sorted_.clear();
  sorted_.reserve(list_.size());
  for (Renderer* r : list_) sorted_.push_back({r->sortingOrder, r->transform()->position().z, r->serial(), r});
  // Sorting order first; then farther (larger z) first; then creation order, so ties are stable.
  std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });
}

void RenderSystem::Render(const Camera& cam) {
  if (!Display::isOpen()) return;
  Sort();
  for (const Entry& e : sorted_) e.r->Render(cam);
}

}  // namespace cw
