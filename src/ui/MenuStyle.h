#pragma once
// The look of the menu screens and of the level dialogs, on top of the dialogs' UIStyle.
#include "platform/engine/Math.h"
#include "ui/UIStyle.h"

namespace cw {

struct MenuStyle {
  /// The menus' backdrop: a steel-blue sky over a deep navy floor.
  static constexpr Color kSkyTop = Color::Hex(0x3f78a6);
  static constexpr Color kSkyBottom = Color::Hex(0x15233b);
  /// Big cogs turning behind everything: white, barely there.
  static constexpr Color kCog = Color(1, 1, 1, 0.07f);

  static constexpr Color kTitle = Color::Hex(0xffc83d);
  static constexpr Color kTitleEdge = Color::Hex(0x5b3208);

  /// Level buttons by state.
  static constexpr Color kClosed = Color::Hex(0x48566d);
  static constexpr Color kOpen = UIStyle::kAccent;
  static constexpr Color kDone = Color::Hex(0x3fae5a);
  static constexpr Color kLockIcon = Color::Hex(0x9aa7bd);

  static constexpr Color kGold = Color::Hex(0xffd23f);
  /// The place of a star not won, on a button or in the win dialog.
  static constexpr Color kStarSlot = Color(0, 0, 0, 0.3f);

  static constexpr Color kPlay = Color::Hex(0x3fae5a);
  static constexpr Color kRestart = Color::Hex(0x4f7fc4);
  static constexpr Color kMenu = UIStyle::kAccent;
  /// Round icon buttons on the backdrop (back, credits): a light face that reads on blue.
  static constexpr Color kRoundButton = Color::Hex(0xf4f7fc);
  static constexpr Color kRoundIcon = Color::Hex(0x2d4a6e);

  /// A finger-sized round button, canvas units.
  static constexpr float kRoundSize = 96;
  /// Distance of corner controls from the screen edge.
  static constexpr float kEdge = 28;
  /// Seconds of the fade between two menu screens.
  static constexpr float kScreenFade = 0.35f;
};

}  // namespace cw
