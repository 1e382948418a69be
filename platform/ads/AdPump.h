// The frame hook of the advertising stand-ins: a component on a hidden object that survives
// scene loads, so that loads finish, timers run and SDK events are delivered on the main thread,
// from the update stage of the frame loop, never from inside the call that caused them.
// Also the input shield of full-screen adverts.
#pragma once

#include <functional>
#include <vector>

#include "platform/assets/ComponentRegistry.h"

class AdPump : public Component {
  WH_COMPONENT(AdPump)
 public:
  // Called every frame while the object lives.
  std::function<void()> tick;
  // Called once when the object goes (engine shutdown), so the SDK drops what it held.
  std::function<void()> gone;

  // Delivered at the next update, before tick, in the order posted; events still queued when
  // the pump goes are dropped with it.
  void Post(std::function<void()> event) { _queue.push_back(std::move(event)); }

 protected:
  void Update() override {
    // Events may post more; those wait for the next update.
    auto events = std::move(_queue);
    _queue.clear();
    for (auto& e : events) e();
    if (tick) tick();
  }
  void OnDestroy() override {
    if (gone) gone();
  }

 private:
  std::vector<std::function<void()>> _queue;
};

// Catches the pointer over a full-screen advert so that taps never reach the game beneath.
class AdInputShield : public Component {
  WH_COMPONENT(AdInputShield)
 public:
  bool HandlesPointer() const override { return true; }
};
