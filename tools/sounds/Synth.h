#pragma once
// The game's sounds, made from oscillators, envelopes and filtered noise: no recordings.
// Every clip is mono at kRate and the same on every run.
#include <string>
#include <vector>

namespace cws {

constexpr int kRate = 44100;

struct Clip {
  std::string name;     // file name without ".ogg"
  bool loop = false;    // played as a seamless loop (or, for the music, restarted after a pause)
  std::vector<float> samples;
};

/// Every clip the game loads, in a fixed order.
std::vector<Clip> MakeAll();

}  // namespace cws
