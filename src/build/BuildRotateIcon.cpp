/*
 * Maps each view message to a colour and a pair of flags for the shared Show. The selected and
 * rotate states pass true flags, the other three pass false.
 */
#include "build/BuildRotateIcon.h"

#include "build/ColorSheme.h"

namespace cw {

// These strings must match the names given to SendMessage, such as "UnselectedView" in
// BuildObject::ResetState.
BuildRotateIcon::BuildRotateIcon() {
  Answer("MoveView", &BuildRotateIcon::MoveView);
  Answer("RotateView", &BuildRotateIcon::RotateView);
  Answer("ScaleView", &BuildRotateIcon::ScaleView);
  Answer("SelectedView", &BuildRotateIcon::SelectedView);
  Answer("UnselectedView", &BuildRotateIcon::UnselectedView);
}

// Reads both references once, so they must be set before Awake.
void BuildRotateIcon::Awake() { icons = {icon, line}; }

void BuildRotateIcon::SelectedView() { Show(ColorSheme::Current().visibleControl, true, true); }
void BuildRotateIcon::UnselectedView() { Show(ColorSheme::Current().disableControl, false, false); }
void BuildRotateIcon::MoveView() { Show(ColorSheme::Current().disableControl, false, false); }
void BuildRotateIcon::RotateView() { Show(ColorSheme::Current().selectedControl, true, true); }
void BuildRotateIcon::ScaleView() { Show(ColorSheme::Current().disableControl, false, false); }

}  // namespace cw
