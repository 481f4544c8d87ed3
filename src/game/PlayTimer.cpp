#include "game/PlayTimer.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIText.h"

namespace cw {

namespace {

float Now() { return float(Time::time); }

}  // namespace

void PlayTimer::Start() {
  inCount = false;
  stopTime = Now();
  SetAlpha(0);
}

void PlayTimer::Update() {
  if (!inCount) return;
  // A running clock changes on screen: the window keeps drawing through a resting run.
  Engine::RequestFrame();
  if (UIText* t = text.get()) t->text = FormatTime(Now() - startTime);
}

void PlayTimer::Show(bool isShow) {
  inCount = isShow;
  if (isShow) {
    startTime = Now();
    // The new run reads 00:00:0 at once, not the last run's value for a frame.
    if (UIText* t = text.get()) t->text = FormatTime(0);
    SetAlpha(visibility);
  } else {
    stopTime = Now();
    SetAlpha(0);
  }
}

void PlayTimer::StopCount() {
  inCount = false;
  stopTime = Now();
}

void PlayTimer::SetAlpha(float a) {
  if (UIText* t = text.get()) t->color.a = a;
}

std::string PlayTimer::FormatTime(float time) {
  // Past about 68 years the whole seconds no longer fit an int.
  if (!(time > 0)) time = 0;
  if (time > 2.1e9f) time = 2.1e9f;
  const int whole = int(time);
  const int minutes = whole / 60;
  const int seconds = whole % 60;
  int tenths = int(std::fmod(time * 1000.0f, 1000.0f) / 100.0f);
  if (tenths > 9) tenths = 9;  // float rounding can reach 10
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%d", minutes, seconds, tenths);
  return buf;
}

}  // namespace cw
