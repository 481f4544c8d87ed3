#pragma once
// A video shown by the page the game runs in (the browser's video element over the canvas),
// where the game cannot decode video itself. Natively there is none: Supported() is false and
// the rest does nothing.
#include <string>

#include "platform/engine/Math.h"

namespace cw {

class PageVideo {
 public:
  /// The page can show videos.
  static bool Supported();
  /// Starts the video at an asset path ("Videos/bolt.mp4"), in a box of frame pixels (origin
  /// bottom-left); one video at a time.
  static void Show(const std::string& assetPath, const Rect& box);
  /// Moves the video's box (the view slides, the page turns).
  static void Place(const Rect& box);
  static void Hide();
  /// Its first frame can be shown.
  static bool Ready();
  /// Played to its end.
  static bool Ended();
};

}  // namespace cw
