/*
 * Compares the frame's sides at each update and calls the added layouts when the answer changes.
 * state_ starts at -1, which matches neither answer, so the first check calls them too.
 */
#include "ui/ScreenOrientation.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UILayout.h"

namespace cw {

void ScreenOrientation::AddLayout(std::function<void(bool portrait)> layout) {
  if (!layout) return;
  if (state_ >= 0) layout(state_ == 1);
  layouts_.push_back(std::move(layout));
}

void ScreenOrientation::Start() { Apply(); }

void ScreenOrientation::Update() { Apply(); }

void ScreenOrientation::Apply() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas) return;
  const Vector2 screen = UILayout::CanvasScreen(canvas);
  const bool upright = screen.y > screen.x;
  if (scalesCanvas && upright) {
    // At least 720 x 1280 units: a frame barely taller than wide keeps the full height instead.
    canvas->referenceResolution = {kShortSide, kLongSide};
    // A 1080 x 2400 frame matches width (1.5 against 1.875) and gets 720 x 1600 units; 800 x 1000
    // matches height and gets 1024 x 1280.
    canvas->matchWidthOrHeight = screen.x / kShortSide <= screen.y / kLongSide ? 0.0f : 1.0f;
  } else if (scalesCanvas) {
    canvas->referenceResolution = {kLongSide, kShortSide};
    canvas->matchWidthOrHeight = 1;
  }
  if (int(upright) == state_) return;
  state_ = int(upright);
  for (const auto& l : layouts_) l(upright);
}

}  // namespace cw
