// The first board of a fresh install shows how to play: once the start popup is dismissed, a hand
// drags from the first letter of the board's first word to its last, twice, then fades. Any
// press (or key) ends it at once, and the press still reaches the game. It is shown once: the
// preference key "firstBoardDemo" (1 once shown) keeps it from coming back, even when the player
// leaves part-way. The hand has no collider, so it takes no press; nothing goes on the bus.
// Lives on the grid object; depends on the grid, the checker's board and the preferences store.
#pragma once

#include <memory>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/sequence/Sequence.h"

class FirstBoardDemo : public Component {
  WH_COMPONENT(FirstBoardDemo)
 public:
  static constexpr const char* kPreferenceKey = "firstBoardDemo";

  std::shared_ptr<Sprite> handPicture;
  // The hand's size against the picture's own, and its draw order (above the letters).
  float handScale = 0.8f;
  int sortingOrder = 20;

  // Shows the demonstration now, unless it was shown before (or the board has no word on it).
  void Begin();
  // Takes the hand away at once.
  void End();

  bool running() const { return _running; }
  GameObject* hand() const { return _hand; }

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  Sequence Show(Vector3 from, Vector3 to);
  void TakeHandAway();

  bool _begun = false;
  bool _running = false;
  GameObject* _hand = nullptr;
  SequenceHandle _show;
};
