#pragma once
// Measures a clip the way an ear would object to it: clipping, clicks at its ends or at the
// loop seam, and loudness.
#include <string>
#include <vector>

namespace cws {

struct Measure {
  double seconds = 0;
  double peakDb = -200;  // dBFS
  double rmsDb = -200;   // dBFS over the whole clip
  double seamJump = 0;   // loops: the step across the seam over the clip's typical largest step
  double edgeStart = 0;  // |first sample|
  double edgeEnd = 0;    // |last sample|
};

/// Peaks must stay this far below full scale.
constexpr double kMaxPeakDb = -1.0;
/// A loop's seam step may be this many times the clip's 99.9th-percentile step.
constexpr double kMaxSeamJump = 1.5;
/// A one-shot starts and ends below this (no click when it starts or runs out).
constexpr double kMaxEdge = 0.02;

Measure MeasureClip(const std::vector<float>& s, int rate, bool loop);
/// Empty when the clip passes; else what is wrong, for a person to read.
std::string Problems(const Measure& m, bool loop, double minSeconds);

}  // namespace cws
