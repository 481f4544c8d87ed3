/*
 * MeasureClip reduces a clip to a few numbers and Problems turns those into text by comparing them
 * with the limits in the header. Loops are judged by the step across their seam, one-shots by the
 * level at their ends, so both calls need the same loop flag.
 */
#include "Check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cws {

namespace {

// Half of full scale gives about -6.02; silence gives -200 instead of minus infinity.
double Db(double x) { return x > 0 ? 20 * std::log10(x) : -200; }

}  // namespace

Measure MeasureClip(const std::vector<float>& s, int rate, bool loop) {
  Measure m;
  // The default Measure has zero seconds, which Problems reports as "no samples".
  if (s.empty() || rate <= 0) return m;
  m.seconds = double(s.size()) / rate;
  double peak = 0, sum = 0;
  for (float x : s) {
    peak = std::max(peak, double(std::fabs(x)));
    sum += double(x) * x;
  }
  m.peakDb = Db(peak);
  m.rmsDb = Db(std::sqrt(sum / double(s.size())));
  m.edgeStart = std::fabs(s.front());
  m.edgeEnd = std::fabs(s.back());
  if (loop && s.size() > 2) {
    // A click is a step far larger than the music makes anywhere else.
    std::vector<double> steps(s.size() - 1);
    for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::fabs(double(s[i + 1]) - s[i]);
    // For 10000 steps k is 9990, so the few largest steps do not set the scale. nth_element places
    // that one value without a full sort.
    const size_t k = std::min(steps.size() - 1, size_t(double(steps.size()) * 0.999));
    std::nth_element(steps.begin(), steps.begin() + long(k), steps.end());
    // The floor avoids dividing by zero on a flat clip.
    const double typical = std::max(steps[k], 1e-4);
    m.seamJump = std::fabs(double(s.front()) - s.back()) / typical;
  }
  return m;
}

std::string Problems(const Measure& m, bool loop, double minSeconds) {
  std::string out;
  char buf[160];
  if (m.seconds <= 0) return "no samples";
  if (m.seconds < minSeconds) {
    std::snprintf(buf, sizeof buf, "%.1f s long, %.0f s wanted; ", m.seconds, minSeconds);
    out += buf;
  }
  if (m.peakDb > kMaxPeakDb) {
    std::snprintf(buf, sizeof buf, "peak %.2f dBFS above %.1f; ", m.peakDb, kMaxPeakDb);
    out += buf;
  }
  if (loop && m.seamJump > kMaxSeamJump) {
    std::snprintf(buf, sizeof buf, "loop seam step %.2f times the clip's largest steps; ", m.seamJump);
    out += buf;
  }
  if (!loop && (m.edgeStart > kMaxEdge || m.edgeEnd > kMaxEdge)) {
    std::snprintf(buf, sizeof buf, "clicks at its ends (%.3f, %.3f); ", m.edgeStart, m.edgeEnd);
    out += buf;
  }
  // Each message ends in "; ", so the last two characters are dropped.
  if (!out.empty()) out.resize(out.size() - 2);
  return out;
}

}  // namespace cws
