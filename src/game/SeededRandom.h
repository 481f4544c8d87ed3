#pragma once
// A small seeded generator (splitmix64): the same seed gives the same numbers on every machine,
// so shattered glass and the celebration repeat exactly in tests and pictures.
#include <cstdint>

namespace cw {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed = 1) : state_(seed) {}

  void Seed(uint64_t seed) { state_ = seed; }
  /// Where the sequence stands: Seed(state()) makes the same numbers come again.
  uint64_t state() const { return state_; }
  uint64_t Next();
  /// Uniform in [0, 1).
  float Value();
  /// Uniform in [lo, hi].
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

  /// Where the shared generator starts, at launch and at every screen's start.
  static constexpr uint64_t kFirstSeed = 0x5eed;
  /// The game's shared generator (fading pieces, seeds of slices); tests seed it.
  static SeededRandom& Shared();

 private:
  uint64_t state_;
};

}  // namespace cw
