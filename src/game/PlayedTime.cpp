/*
 * Gathers elapsed wall time in memory and moves it to the stored total in batches, the last one on
 * destruction.
 */
#include "game/PlayedTime.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/PlayerData.h"
#include "platform/engine/Time.h"

namespace cw {

void PlayedTime::Start() { last_ = Time::wallTime; }

void PlayedTime::Update() {
  if (Time::wallTime - last_ + pending_ >= kStoreEvery) Flush();
}

void PlayedTime::OnDestroy() { Flush(); }

void PlayedTime::Flush() {
  const double now = Time::wallTime;
  // A clock set back adds nothing; counting goes on from the new time.
  if (now > last_) pending_ += now - last_;
  last_ = now;
  const double whole = std::floor(pending_);
  if (whole < 1) return;
  pending_ -= whole;
  IntPrefs& total = PlayerData::totalPlayTime();
  // Summed in long long, so the total stops at INT_MAX instead of overflowing.
  const long long sum = std::min<long long>(INT_MAX, (long long)total.val() + (long long)whole);
  total.SetVal(int(sum));
}

}  // namespace cw
