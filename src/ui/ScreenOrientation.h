#pragma once
// On a canvas whose screen lays out differently held upright: runs the screen's layouts at the
// start and whenever the frame turns. On a menu canvas it also scales: a landscape frame keeps 720
// units of height (the layouts are drawn for it), an upright one at least 720 units of width and
// 1280 of height, so a phone in portrait gets a tall canvas rather than a sliver.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace cw {

class ScreenOrientation : public Component {
 public:
  /// The canvas units kept across the short side of the frame.
  static constexpr float kShortSide = 720;
  static constexpr float kLongSide = 1280;

  /// Menus: set the canvas scale for the orientation (see above); off, it is left alone.
  bool scalesCanvas = true;

  /// Called with true for a portrait frame: at the start, then at every turn.
  void AddLayout(std::function<void(bool portrait)> layout);
  /// Whether the frame was upright when last checked.
  bool portrait() const { return state_ == 1; }

  void Start() override;
  void Update() override;

 private:
  void Apply();

  int state_ = -1;
  std::vector<std::function<void(bool)>> layouts_;
};

}  // namespace cw
