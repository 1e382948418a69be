#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(0x5eed);
  return engine;
}
}  // namespace

namespace Random {
void Seed(uint64_t seed) { Engine().seed(seed); }

int Range(int min, int max) {
  if (max <= min) return min;
  // Our own reduction instead of std::uniform_int_distribution, whose output differs between
  // standard libraries and would break replays across machines.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do v = Engine()();
  while (v >= limit);
  return static_cast<int>(min + static_cast<int64_t>(v % span));
}

float Range(float min, float max) {
  double unit = static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740992.0);
  return static_cast<float>(min + (max - min) * unit);
}
}  // namespace Random
