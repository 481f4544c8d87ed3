#pragma once
// The look shared by the dialogs and messages: colours and sizes in canvas units.
#include "platform/engine/Math.h"
#include "platform/ui/UIFactory.h"

namespace cw {

struct UIStyle {
  /// The dimmer behind dialogs (a deep blue-black, so the play field still shows through).
  static constexpr Color kDim = Color::Hex(0x0a1222);
  static constexpr Color kPanel = UIFactory::kPanelColor;
  static constexpr Color kHeader = Color::Hex(0x34466b);
  static constexpr Color kAccent = UIFactory::kButtonColor;
  static constexpr Color kText = UIFactory::kTextColor;
  static constexpr Color kSoftText = Color::Hex(0xc9d3e6);
  static constexpr Color kError = Color::Hex(0xe2473f);
  static constexpr Color kToast = Color::Hex(0x000000);

  static constexpr float kTitleSize = 40;
  static constexpr float kBodySize = 30;
  static constexpr float kHeaderHeight = 84;
  static constexpr float kButtonHeight = 76;
  static constexpr float kMargin = 28;
};

}  // namespace cw
