// The one seedable random generator of the run (--seed), so that runs can be replayed.
#pragma once

#include <cstdint>

namespace Random {
void Seed(uint64_t seed);
// Uniform integer in [min, max); returns min when max <= min.
int Range(int min, int max);
// Uniform float in [min, max].
float Range(float min, float max);
}  // namespace Random
