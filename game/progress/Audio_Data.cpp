/*
 * Gives the two switches a readable one-line text and lists the fields by which the record is
 * stored and read back.
 */
#include "game/progress/Audio_Data.h"

std::string Audio_Data::ToString() const {
  auto word = [](bool b) { return b ? "True" : "False"; };
  return std::string("Play Music : ") + word(playMusic) + ", Play Sound FX : " + word(playSfx);
}

void Audio_Data::Fields(RecordBuilder<Audio_Data>& r) {
  r.Field("playMusic", &Audio_Data::playMusic).Field("playSfx", &Audio_Data::playSfx);
}
