#pragma once
// The run clock of a puzzle screen: runs from the switch to simulation, hidden in build mode,
// stopped (and left showing) at the level's end.
#include <string>

#include "core/Singleton.h"

namespace cw {

class UIText;

class PlayTimer : public Singleton<PlayTimer> {
 public:
  /// The on-screen text that shows the clock.
  Ref<UIText> text;
  /// The text's alpha while the clock is shown.
  float visibility = 0.4f;
  /// The clock runs.
  bool inCount = false;
  /// Game time of the start and of the stop of the current or last run.
  float startTime = 0;
  float stopTime = 0;

  void Start() override;
  void Update() override;

  /// true: the run starts now and the clock shows; false: it stops and hides.
  void Show(bool isShow);
  /// Stops the clock; the text keeps its last value.
  void StopCount();
  /// The length of the last run (stopTime - startTime).
  float GetTime() const { return stopTime - startTime; }

  /// "mm:ss:t", minutes and seconds with at least two digits, tenths with one: 75.37 gives
  /// "01:15:3". A negative or unusable time shows as zero.
  static std::string FormatTime(float time);

 private:
  void SetAlpha(float a);
};

}  // namespace cw
