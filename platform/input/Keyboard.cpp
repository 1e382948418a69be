#include "platform/input/Keyboard.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Time.h"

namespace {
struct KeyEvent {
  std::string key;
  bool down;
  int64_t frame;  // the frame it is seen in
  bool applied = false;
};
struct State {
  std::vector<KeyEvent> events;
  std::set<std::string> held;
};
State& S() {
  static State s;
  return s;
}

std::string Lower(std::string_view key) {
  std::string s(key);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A stored (lowered) name against a name as asked.
bool SameKey(const std::string& lowered, std::string_view key) {
  return std::equal(lowered.begin(), lowered.end(), key.begin(), key.end(),
                    [](char a, char b) { return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b))); });
}

// Applies events whose frame has come to the held set and drops the ones of past frames, so the
// queue never grows when nothing reads the keyboard.
void Advance() {
  int64_t now = Time::frameCount();
  for (KeyEvent& e : S().events)
    if (e.frame <= now && !e.applied) {
      if (e.down) S().held.insert(e.key);
      else S().held.erase(e.key);
      e.applied = true;
    }
  std::erase_if(S().events, [now](const KeyEvent& e) { return e.frame < now; });
}

bool Seen(std::string_view key, bool down) {
  Advance();
  int64_t now = Time::frameCount();
  return std::any_of(S().events.begin(), S().events.end(),
                     [&](const KeyEvent& e) { return e.frame == now && e.down == down && SameKey(e.key, key); });
}
}  // namespace

namespace Keyboard {
void Push(std::string_view key, bool down) {
  Advance();
  S().events.push_back({Lower(key), down, Time::frameCount() + 1});
}
bool GetKeyDown(std::string_view key) { return Seen(key, true); }
bool GetKeyUp(std::string_view key) { return Seen(key, false); }
bool GetKey(std::string_view key) {
  Advance();
  return std::any_of(S().held.begin(), S().held.end(), [&](const std::string& k) { return SameKey(k, key); });
}
void Reset() {
  S().events.clear();
  S().held.clear();
}
}  // namespace Keyboard
