// Counts down from the selected board's timeInSeconds on game time and raises GameOver once when
// it runs out; freezes for good when the board is won or the next category unlocked. The
// time-out is detected in the GUI pass.
#pragma once

#include <memory>

#include "game/puzzle/GameData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Component.h"

class CountDownTimer : public Component {
  WH_COMPONENT(CountDownTimer)
 public:
  std::shared_ptr<GameData> currentGameData;
  Text* timerText_mm = nullptr;
  Text* timerText_ss = nullptr;

  // Subscribes StopTimer to BoardCompleted and UnlockNextCategory (at scene start, not on
  // enable: after a disable and enable within a scene the countdown no longer freezes).
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDisable() override;

  void StopTimer();
  // Raises GameOver and marks the time out (no game code calls it).
  void ActivateGameOverGUI();

  // At least two digits, leading zero: 0 -> "00", 7 -> "07", 120 -> "120".
  static std::string FormatTwoDigits(float value);

 private:
  void ShowTimeLeft();

  float _timeLeft = 0;
  float _minutes = 0;
  float _seconds = 0;
  bool _timeOut = false;
  bool _stopTimer = false;
};
