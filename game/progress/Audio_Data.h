// The two audio switches, saved as "AudioData.json" in the data directory.
#pragma once

#include <string>

#include "platform/assets/Fields.h"

struct Audio_Data {
  bool playMusic = true;
  bool playSfx = true;

  Audio_Data() = default;
  Audio_Data(bool _playMusic, bool _playSfx) : playMusic(_playMusic), playSfx(_playSfx) {}

  // "Play Music : True, Play Sound FX : False"
  std::string ToString() const;

  static void Fields(RecordBuilder<Audio_Data>& r);
};
