#include "game/puzzle/Timer.h"

#include <cmath>

#include "game/puzzle/TwoDigits.h"
#include "platform/assets/ClassFields.h"
#include "platform/core/Time.h"

WH_REGISTER_COMPONENT(Timer) {
  type.Field("timerText_mm", &Timer::timerText_mm)
      .Field("timerText_ss", &Timer::timerText_ss)
      .Field("timerGoing", &Timer::timerGoing)
      .Field("elapsedTime", &Timer::elapsedTime)
      .Operation("StopTimer", &Timer::StopTimer)
      .Operation("PauseTimer", &Timer::PauseTimer)
      .Operation("ResumeTimer", &Timer::ResumeTimer)
      .Operation("BeginTiemr", &Timer::BeginTiemr);
}

static const bool kClassFields =
    ClassFields::Add("Timer.instance", [] { return ClassFields::PathOf(Timer::instance); });

namespace {
long long MinutesPart(std::chrono::milliseconds span) { return span.count() / 60000 % 60; }
long long SecondsPart(std::chrono::milliseconds span) { return span.count() / 1000 % 60; }
}  // namespace

std::string Timer::FormatMinutes(std::chrono::milliseconds span) {
  char buffer[24];
  return std::string(TwoDigits(MinutesPart(span), buffer));
}
std::string Timer::FormatSeconds(std::chrono::milliseconds span) {
  char buffer[24];
  return std::string(TwoDigits(SecondsPart(span), buffer));
}

void Timer::Awake() { instance = this; }

void Timer::OnDestroy() {
  // A newer timer may already have taken the slot, and its pointer must survive this one's end.
  if (instance == this) instance = nullptr;
}

void Timer::Start() {
  if (timerText_mm) timerText_mm->text = "00";
  if (timerText_ss) timerText_ss->text = "00";
  timerGoing = true;
  elapsedTime = 0;
  _elapsed = 0;
}

void Timer::Update() {
  if (timerGoing) UpdateTime();
}

void Timer::StopTimer() { timerGoing = false; }
void Timer::PauseTimer() { timerGoing = false; }
void Timer::ResumeTimer() { timerGoing = true; }

// Both totals are zeroed together: with only _elapsed cleared, UpdateTime would see a difference
// and copy the old elapsedTime back. The labels keep their old text until the next step.
void Timer::BeginTiemr() {
  timerGoing = true;
  elapsedTime = 0;
  _elapsed = 0;
}

void Timer::UpdateTime() {
  if (elapsedTime != static_cast<float>(_elapsed)) _elapsed = elapsedTime;
  _elapsed += Time::deltaTime();
  elapsedTime = static_cast<float>(_elapsed);
  timePlaying = std::chrono::milliseconds(std::llround(_elapsed * 1000.0));
  ShowTwoDigits(timerText_mm, MinutesPart(timePlaying));
  ShowTwoDigits(timerText_ss, SecondsPart(timePlaying));
  // The seconds label turns over at the next whole second; a resting window sleeps until then.
  Time::RequestFrameBy(Time::time() + (std::floor(_elapsed) + 1 - _elapsed));
}

// Ends for good once timerGoing drops; ResumeTimer does not restart it. Run beside Update, it
// would count each frame twice.
Sequence Timer::UpdateTimer() {
  while (timerGoing) {
    UpdateTime();
    co_await NextFrame{};
  }
}
