// The letter sprites in their looks, loaded from content/alphabet.json and shared for the run.
// A cell's sprite is the first entry of a list whose letter equals the cell string exactly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Fields.h"
#include "platform/assets/Sprite.h"

struct AlphabetData {
  struct LetterData {
    std::string letter;
    std::shared_ptr<Sprite> image;

    static void Fields(RecordBuilder<LetterData>& r);
  };

  std::vector<LetterData> AlphabetPlain;        // not read by the game
  std::vector<LetterData> AlphabetNormal;       // a square's normal look
  std::vector<LetterData> AlphabetHighlighted;  // a square whose word is found
  std::vector<LetterData> AlphabetIncorrect;    // a square selected during a drag

  static void Fields(RecordBuilder<AlphabetData>& r);
};
