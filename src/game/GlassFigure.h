#pragma once
// A glass figure: touching another glass figure shatters it (and whatever sliceable lies
// around it) into pieces that pop up, shrink and fade away.
#include "build/LevelFigure.h"

namespace cw {

class GlassFigure : public LevelFigure {
 public:
  /// Layers the shatter cuts on; the slicing kit's default (every layer).
  int sliceLayer;
  /// The upward force given to every piece.
  float addForceAmount = 10;
  /// Contacts slower than this (relative speed, m/s) leave the glass whole; 0: any touch breaks it.
  float breakSpeed = 0;
  /// Set once the figure has shattered.
  bool isBroken = false;

  GlassFigure();

  void OnCollisionEnter2D(const Collision2D& collision) override;
  /// Cuts everything sliceable around the figure and sends the pieces off to fade.
  void Shatter();
};

}  // namespace cw
