#pragma once
// On a menu canvas: a landscape frame keeps 720 units of height (the layouts are drawn for it), a
// frame held upright at least 720 units of width and 1280 of height, so a phone in portrait gets a
// tall canvas rather than a sliver. Screens that lay out differently upright register a layout that runs at the
// start and whenever the frame turns.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace cw {

class MenuOrientation : public Component {
 public:
  /// The canvas units kept across the short side of the frame.
  static constexpr float kShortSide = 720;
  static constexpr float kLongSide = 1280;

  /// Called with true for a portrait frame; run at once when added, then at every turn.
  void AddLayout(std::function<void(bool portrait)> layout);
  /// Whether the frame was upright when last checked.
  bool portrait() const { return state_ == 1; }

  void Awake() override;
  void Update() override;

 private:
  void Apply();

  int state_ = -1;
  std::vector<std::function<void(bool)>> layouts_;
};

}  // namespace cw
