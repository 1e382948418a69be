// The game's sounds: one entry per sound file, named after the AudioType member it is played for.
#pragma once

#include <string_view>
#include <vector>

#include "Dsp.h"

namespace synth {

// Every effect and loop is normalised to this peak, leaving headroom for the mixer.
inline constexpr double kPeakDb = -3.0;

struct Sound {
  std::string_view name;  // file name without ".wav"
  bool loops;             // music: the last sample joins the first without a step
  Buffer (*make)();       // renders the sound; pure, so the result never depends on call order
};

// In AudioType order: Menu_Music, Game_Music, then the effects.
const std::vector<Sound>& Sounds();

}  // namespace synth
