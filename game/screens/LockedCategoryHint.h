// The category screen's answer to a tap on a locked category: for a few seconds a note over the
// screen's title says which category opens it ("Finish Bird to open Mammal"), the one before it
// in the catalogue. A later tap shows its own note and starts the time again. It sits once on the
// category screen and is reached through instance; the category buttons call it.
#pragma once

#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameObject;
class PuzzleButton;
class Text;

class LockedCategoryHint : public Component {
  WH_COMPONENT(LockedCategoryHint)
 public:
  static inline LockedCategoryHint* instance = nullptr;

  // The note's object (shown while the note is up) and its label.
  GameObject* hint = nullptr;
  Text* label = nullptr;
  float showSeconds = 2.5f;

  // Shows the note for a locked button; nothing for the catalogue's first category or a button
  // whose category the catalogue does not list.
  void Show(const PuzzleButton& locked);
  // The note as it would read for that button, or "" when there is none.
  static std::string Message(const PuzzleButton& locked);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sequence HideLater(int shown);
  int _shown = 0;  // counts notes, so that only the latest one's timer hides it
};
