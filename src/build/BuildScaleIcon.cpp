/*
 * Turns view messages into calls of the shared Show for the whole scale frame. The selected and
 * scale states pass true flags, while moving, rotating and unselecting pass false with the
 * disabled colour.
 */
#include "build/BuildScaleIcon.h"

#include "build/ColorSheme.h"

namespace cw {

BuildScaleIcon::BuildScaleIcon() {
  Answer("MoveView", &BuildScaleIcon::MoveView);
  Answer("RotateView", &BuildScaleIcon::RotateView);
  Answer("ScaleView", &BuildScaleIcon::ScaleView);
  Answer("SelectedView", &BuildScaleIcon::SelectedView);
  Answer("UnselectedView", &BuildScaleIcon::UnselectedView);
}

// The fields are read only here, so all eight must be assigned before Awake; one set later would
// not enter the list.
void BuildScaleIcon::Awake() { icons = {leftUp, leftDown, rightUp, rightDown, lineUp, lineDown, lineLeft, lineRight}; }

void BuildScaleIcon::SelectedView() { Show(ColorSheme::Current().visibleControl, true, true); }
void BuildScaleIcon::UnselectedView() { Show(ColorSheme::Current().disableControl, false, false); }
void BuildScaleIcon::MoveView() { Show(ColorSheme::Current().disableControl, false, false); }
void BuildScaleIcon::RotateView() { Show(ColorSheme::Current().disableControl, false, false); }
void BuildScaleIcon::ScaleView() { Show(ColorSheme::Current().selectedControl, true, true); }

}  // namespace cw
