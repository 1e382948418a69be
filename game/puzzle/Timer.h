// The count-up play timer: minutes and seconds spent on the board, on game time. Only a display;
// the popups stop it when the board is won and the in-game screen and the pause controller hold
// it while a window covers the game. The timer object carries the tag "Timer".
#pragma once

#include <chrono>

#include "platform/assets/ComponentRegistry.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class Timer : public Component {
  WH_COMPONENT(Timer)
 public:
  // The timer of the current scene, set on creation; null once that timer is destroyed (a menu
  // scene has none).
  static inline Timer* instance = nullptr;

  Text* timerText_mm = nullptr;
  Text* timerText_ss = nullptr;
  std::chrono::milliseconds timePlaying{0};  // elapsedTime to the nearest millisecond
  bool timerGoing = false;
  float elapsedTime = 0;  // seconds

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Stop and pause are the same hold; resume goes on from the same elapsed time.
  void StopTimer();
  void PauseTimer();
  void ResumeTimer();
  // Restarts from zero.
  void BeginTiemr();
  // One step: adds the frame time and shows minutes and seconds ("mm", "ss"; hours not shown).
  void UpdateTime();
  // A sequence doing UpdateTime once a frame while timerGoing holds (no game code starts it).
  Sequence UpdateTimer();

  // Two digits of the minutes part (00-59) and of the seconds part of a span.
  static std::string FormatMinutes(std::chrono::milliseconds span);
  static std::string FormatSeconds(std::chrono::milliseconds span);

 private:
  // The sum of frame times in double: a float sum of 1/60 s steps loses seconds within an hour.
  // elapsedTime mirrors it; a value set from outside (scene data) is taken over.
  double _elapsed = 0;
};
