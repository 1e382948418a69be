#include "game/puzzle/CountDownTimer.h"

#include <cmath>
#include <cstdio>

#include "game/events/GameEvents.h"
#include "game/puzzle/TwoDigits.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

WH_REGISTER_COMPONENT(CountDownTimer) {
  type.Field("currentGameData", &CountDownTimer::currentGameData)
      .Field("timerText_mm", &CountDownTimer::timerText_mm)
      .Field("timerText_ss", &CountDownTimer::timerText_ss)
      .Field("_timeLeft", &CountDownTimer::_timeLeft)
      .Field("_minutes", &CountDownTimer::_minutes)
      .Field("_seconds", &CountDownTimer::_seconds)
      .Field("_timeOut", &CountDownTimer::_timeOut)
      .Field("_stopTimer", &CountDownTimer::_stopTimer);
}

std::string CountDownTimer::FormatTwoDigits(float value) {
  char buffer[48];
  // Floored first because %.0f rounds: 59.7 would otherwise print as 60.
  std::snprintf(buffer, sizeof buffer, "%02.0f", std::floor(value));
  return buffer;
}

namespace {
// Whole minutes and seconds left take the hand-made digits; anything else (an allowance of over
// 99 minutes) the printf form, as before.
void Show(Text* label, float value) {
  if (!std::signbit(value) && value < 100) {
    ShowTwoDigits(label, static_cast<long long>(value));
    return;
  }
  if (label) label->text = CountDownTimer::FormatTwoDigits(value);
}
}  // namespace

void CountDownTimer::Start() {
  _timeOut = false;
  _stopTimer = false;
  if (!currentGameData || !currentGameData->selectedBoardData) {
    // Without a board there is no allowance to count; failing the level would blame the player.
    Log::Error("CountDownTimer: no board is selected; the countdown does not run");
    // _stopTimer alone is not enough: OnGUI would take a zero _timeLeft for an expired clock and
    // raise game over.
    _stopTimer = true;
    _timeOut = true;
    return;
  }
  _timeLeft = currentGameData->selectedBoardData->timeInSeconds;
  // The allowance shows from the start rather than the labels' authored text.
  if (_timeLeft > 0) ShowTimeLeft();
  GameEvents::OnBoardCompleted.Subscribe(this, &CountDownTimer::StopTimer);
  GameEvents::OnUnlockNextCategory.Subscribe(this, &CountDownTimer::StopTimer);
}

void CountDownTimer::Update() {
  if (_stopTimer) return;
  _timeLeft -= Time::deltaTime();
  // The label shows whole seconds left: a resting window sleeps until the next one is due.
  float untilNext = _timeLeft - std::floor(_timeLeft);
  // With 12.25 left the next frame is due in 0.25 s; on a whole number the fraction is 0, so a
  // full second is requested.
  Time::RequestFrameBy(Time::time() + (untilNext > 0 ? untilNext : 1));
}

void CountDownTimer::OnGUI() {
  if (_timeOut) return;
  if (_timeLeft > 0) {
    ShowTimeLeft();
    return;
  }
  _stopTimer = true;
  ActivateGameOverGUI();
}

void CountDownTimer::ShowTimeLeft() {
  _minutes = std::floor(_timeLeft / 60);
  _seconds = std::floor(std::fmod(_timeLeft, 60.0f));
  Show(timerText_mm, _minutes);
  Show(timerText_ss, _seconds);
}

void CountDownTimer::OnDisable() {
  GameEvents::OnBoardCompleted.Unsubscribe(this, &CountDownTimer::StopTimer);
  GameEvents::OnUnlockNextCategory.Unsubscribe(this, &CountDownTimer::StopTimer);
}

void CountDownTimer::StopTimer() { _stopTimer = true; }

void CountDownTimer::ActivateGameOverGUI() {
  GameEvents::GameOverMethod();
  _timeOut = true;
}
