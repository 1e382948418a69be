#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

template <>
struct EnumNames<AnimatedProperty> {
  static const std::vector<std::pair<const char*, AnimatedProperty>>* Get() {
    static const std::vector<std::pair<const char*, AnimatedProperty>> names{{"position", AnimatedProperty::position},
                                                                             {"scale", AnimatedProperty::scale},
                                                                             {"alpha", AnimatedProperty::alpha}};
    return &names;
  }
};

void AnimationKey::Fields(RecordBuilder<AnimationKey>& r) {
  r.Field("time", &AnimationKey::time).Field("value", &AnimationKey::value);
}
void AnimationTrack::Fields(RecordBuilder<AnimationTrack>& r) {
  r.Field("target", &AnimationTrack::target)
      .Field("property", &AnimationTrack::property)
      .Field("keys", &AnimationTrack::keys);
}
void AnimationState::Fields(RecordBuilder<AnimationState>& r) {
  r.Field("name", &AnimationState::name)
      .Field("loop", &AnimationState::loop)
      .Field("length", &AnimationState::length)
      .Field("tracks", &AnimationState::tracks);
}
void AnimationTransition::Fields(RecordBuilder<AnimationTransition>& r) {
  r.Field("from", &AnimationTransition::from)
      .Field("trigger", &AnimationTransition::trigger)
      .Field("to", &AnimationTransition::to);
}

WH_REGISTER_COMPONENT(Animator) {
  type.Field("states", &Animator::states)
      .Field("transitions", &Animator::transitions)
      .Field("defaultState", &Animator::defaultState);
}

namespace {
float LastKeyTime(const AnimationState& s) {
  float t = 0;
  for (auto& track : s.tracks)
    if (!track.keys.empty()) t = std::max(t, track.keys.back().time);
  return t;
}

Vector3 SampleKeys(const std::vector<AnimationKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    return a.value + (b.value - a.value) * u;
  }
  return keys.back().value;
}

// Overwrites each graphic's own alpha rather than scaling it, so differences between children are
// lost.
void SetAlpha(GameObject& o, float a) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get())) g->color.a = a;
  for (auto& child : o.children()) SetAlpha(*child, a);
}
}  // namespace

const AnimationState* Animator::Find(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

float Animator::ClipLength(const std::string& state) const {
  const AnimationState* s = Find(state);
  if (!s) return 0;
  return s->length > 0 ? s->length : LastKeyTime(*s);
}

void Animator::Awake() {
  if (states.empty()) return;
  std::string first = defaultState.empty() ? states.front().name : defaultState;
  if (!Find(first)) {
    Log::Error("Animator on '" + gameObject()->Path() + "': no state named '" + first + "'");
    first = states.front().name;
  }
  Enter(first);
  // Poses the objects at once instead of leaving them as authored until the first Update.
  Sample();
}

void Animator::SetTrigger(const std::string& name) {
  // The set holds a name once: set twice before it is taken, a trigger causes one transition but
  // is logged twice.
  _triggers.insert(name);
  _log.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { _triggers.erase(name); }

void Animator::Enter(const std::string& name) {
  _current = name;
  _time = 0;
}

void Animator::Update() {
  _time += static_cast<float>(Time::deltaTime());
  for (const AnimationTransition& t : transitions) {
    if (!t.from.empty() && t.from != _current) continue;
    if (!_triggers.count(t.trigger)) continue;
    if (!Find(t.to)) {
      Log::Error("Animator on '" + gameObject()->Path() + "': trigger '" + t.trigger + "' leads to no state '" + t.to +
                 "'");
      _triggers.erase(t.trigger);
      continue;
    }
    _triggers.erase(t.trigger);
    Enter(t.to);
    break;
  }
  Sample();
}

void Animator::Sample() {
  const AnimationState* s = Find(_current);
  if (!s) return;
  float length = ClipLength(_current);
  float t = _time;
  if (s->loop && length > 0) t = std::fmod(t, length);
  for (const AnimationTrack& track : s->tracks) {
    if (track.keys.empty()) continue;
    GameObject* target = track.target ? track.target : gameObject();
    Vector3 v = SampleKeys(track.keys, t);
    switch (track.property) {
      case AnimatedProperty::position: target->transform().localPosition = v; break;
      case AnimatedProperty::scale: target->transform().localScale = v; break;
      case AnimatedProperty::alpha: SetAlpha(*target, v.x); break;
    }
  }
}
