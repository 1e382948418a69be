// A small state machine of authored animation clips, the engine's animator: named states, each
// with a clip of keyframed tracks (local position, local scale, alpha) on objects of the scene,
// switched by named triggers. Everything is scene data:
//
//   {"type": "Animator", "fields": {
//      "defaultState": "Open",
//      "states": [{"name": "Open", "tracks": [
//                   {"target": {"object": "Overlay/Left"}, "property": "position",
//                    "keys": [{"time": 0, "value": [-270, 0, 0]}, {"time": 0.5, "value": [-810, 0, 0]}]}]},
//                 {"name": "Closed", "loop": false, "tracks": [...]}],
//      "transitions": [{"from": "Open", "trigger": "Close", "to": "Closed"},
//                      {"from": "", "trigger": "end", "to": "Faded"}]}}   // "" = from any state
//
// A trigger stays set until a transition out of the current state takes it (then it is reset),
// so a trigger set where no transition waits for it fires later, when one does. Each frame the
// animator first takes at most one transition, then samples the current clip at its time
// (linear between keys, held before the first and after the last; a looping clip wraps at its
// length, the time of its last key unless `length` says otherwise). A track with no target
// animates the animator's own object. Alpha keys use x, applied to every graphic of the target
// and its children. Depends on platform/scene and platform/render (Graphic).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

enum class AnimatedProperty { position = 0, scale = 1, alpha = 2 };

struct AnimationKey {
  float time = 0;
  Vector3 value;
  static void Fields(RecordBuilder<AnimationKey>& r);
};

struct AnimationTrack {
  GameObject* target = nullptr;
  AnimatedProperty property = AnimatedProperty::position;
  std::vector<AnimationKey> keys;
  static void Fields(RecordBuilder<AnimationTrack>& r);
};

struct AnimationState {
  std::string name;
  bool loop = false;
  float length = 0;  // 0: the time of the last key of any track
  std::vector<AnimationTrack> tracks;
  static void Fields(RecordBuilder<AnimationState>& r);
};

struct AnimationTransition {
  std::string from;  // "" for any state
  std::string trigger;
  std::string to;
  static void Fields(RecordBuilder<AnimationTransition>& r);
};

class Animator : public Component {
  WH_COMPONENT(Animator)
 public:
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;
  // The state entered on creation; the first state when empty.
  std::string defaultState;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) > 0; }
  const std::string& currentState() const { return _current; }
  // Seconds since the current state was entered.
  float stateTime() const { return _time; }
  // The length of a state's clip (0 for an unknown state).
  float ClipLength(const std::string& state) const;
  // Every trigger set so far, in order (tests read it).
  const std::vector<std::string>& triggerLog() const { return _log; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  const AnimationState* Find(const std::string& name) const;
  void Enter(const std::string& name);
  void Sample();

  std::string _current;
  float _time = 0;
  std::set<std::string> _triggers;
  std::vector<std::string> _log;
};
