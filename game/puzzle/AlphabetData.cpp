/*
 * Ties the JSON keys of the alphabet file to the four letter lists and to the letter and sprite of
 * an entry.
 */
#include "game/puzzle/AlphabetData.h"

void AlphabetData::LetterData::Fields(RecordBuilder<LetterData>& r) {
  r.Field("letter", &LetterData::letter).Field("image", &LetterData::image);
}

void AlphabetData::Fields(RecordBuilder<AlphabetData>& r) {
  r.Field("AlphabetPlain", &AlphabetData::AlphabetPlain)
      .Field("AlphabetNormal", &AlphabetData::AlphabetNormal)
      .Field("AlphabetHighlighted", &AlphabetData::AlphabetHighlighted)
      .Field("AlphabetIncorrect", &AlphabetData::AlphabetIncorrect);
}
