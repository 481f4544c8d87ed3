#pragma once
// "TestScene": a small screen of shapes, a text and one button, for checking the engine end to end.

namespace cw {

class TestScene {
 public:
  static void Register();
  /// Clicks on its button since the process started.
  static int clicks();
};

}  // namespace cw
