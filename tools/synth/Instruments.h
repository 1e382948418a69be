// The instruments the game's sounds are played on. Each call renders one note into a new buffer
// that starts at its onset and ends when the note has fully died away (last sample near 0).
#pragma once

#include <cstdint>

#include "Dsp.h"

namespace synth {

// Soft electric-piano bell: phase modulation at ratio 1 whose brightness fades after the strike.
// `gate` is how long the key is held, in seconds; the tone rings on for a short release after.
Buffer EPiano(double hz, double gate);

// Glassy bell for chimes and sparkles: inharmonic modulation (`ratio` around 1.4 to 3.5) with a
// decay time constant of `decay` seconds.
Buffer Bell(double hz, double decay, double ratio = 3.5, double brightness = 0.35);

// Woody mallet: a sine with a quickly fading fourth partial; `decay` is the time constant.
Buffer Marimba(double hz, double decay);

// Warm pad: three slightly detuned soft saws under a low-pass, slow attack and release.
Buffer Pad(double hz, double gate, double cutoff = 1100.0);

// Round sine bass with a touch of second harmonic.
Buffer Bass(double hz, double gate);

// Mellow brass for fanfares: soft saw whose low-pass opens with the attack, light late vibrato.
Buffer Brass(double hz, double gate);

// Band-passed noise whose centre glides exponentially from `fromHz` to `toHz`; the loudness is a
// smooth hump that peaks at `peakAt` (0..1 of the length).
Buffer Whoosh(double seconds, double fromHz, double toHz, double q, double peakAt, std::uint32_t seed);

// A pitched pop: a sine gliding from `fromHz` to `toHz` with a fast decay.
Buffer Pop(double fromHz, double toHz, double seconds);

// A tiny noise click high-passed above `hz`, a few milliseconds long.
Buffer Click(double hz, double seconds, std::uint32_t seed);

}  // namespace synth
