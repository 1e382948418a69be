// Tweens: move local, scale, alpha and rotate local on one game object, with a delay and an ease.
// A tween is a small value (TweenData) sampled by one pure function; the runner owns time and
// advances every tween in the frame loop's tween stage with the frame time. Depends on
// platform/scene (objects, handles, the frame loop) and platform/render (Graphic, for alpha).
//
//   Tween::MoveLocal(obj, {0, 0, 0}, 0.25f).SetDelay(0.5f).SetEase(positionEaseInType);
//
// Conventions the choreography relies on:
// - Delays count from the call, so a chain of tweens is built by delays alone. With no delay a
//   tween starts at the runner's next update: the tween stage of the same frame when called
//   before it (from Start, Update or a timed sequence), else the next frame's.
// - The start value is read when the delay runs out, not at the call: a pose set at the call is
//   what a delayed tween starts from unless something moved it in between. A delay that runs
//   out inside a frame reads the property as it stood at that instant, also while another tween
//   of it runs (that tween's value there, not at either end of the frame). A zero-delay tween
//   starts at its call, so a pose set at the call is its start value even when an older tween
//   of the property is still running (a popup snapped to zero size grows again from zero).
// - Time left over in the frame in which a delay runs out counts towards the tween, so a tween
//   whose delay is another's delay + duration takes over exactly where that one ended.
// - At the end of its duration the property is exactly the target; the tween is then discarded.
// - Tweens of a destroyed object are dropped without touching it. Tweens keep running on
//   inactive objects; nothing cancels a tween.
// - Rotate local: when the tween starts, each target angle t is replaced by whichever of t,
//   t - 360 and t + 360 lies nearest the starting angle of that axis; t only when strictly nearer
//   than both, and a tie between t - 360 and t + 360 goes to t + 360.
// - Alpha sets color.a of every Graphic (SpriteRenderer, Image, Text) on the object and below,
//   inactive ones included; it starts from the alpha of the first Graphic found there (1 when
//   there is none).
// - Overlapping tweens of one property of one object: while several run, the one that started
//   last drives the property (started in the same instant: the one created last). A tween that
//   ends writes its target; if an earlier-started one is still running, that one drives again
//   from the next write on. So once all have ended the property is at the target of the one
//   that ended last (ended in the same instant: the one that started last).
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"

enum class TweenProperty : uint8_t { MoveLocal, Scale, Alpha, RotateLocal };

// One tween as a value. Alpha uses x of from and to.
struct TweenData {
  Handle<GameObject> target;
  TweenProperty property = TweenProperty::MoveLocal;
  Vector3 from;                                    // read from the target when the delay runs out
  Vector3 to;                                      // for RotateLocal, the nearest angles once started
  float duration = 0;                              // seconds; 0 or less jumps to the target at the start
  float delay = 0;                                 // seconds from the call
  int ease = static_cast<int>(EaseKind::notUsed);  // an EaseKind value; outside 1..34 is linear
};

// The property value `elapsed` seconds after the tween started (its delay already spent):
// `from` at 0 and before, exactly `to` from the duration on.
Vector3 SampleTween(const TweenData& tween, float elapsed);

// The rotation rule for one axis: the angle among target, target - 360, target + 360 to run to
// from `start`.
float NearestAngle(float target, float start);
Vector3 NearestAngles(Vector3 target, Vector3 start);

// Names a tween just created, to set its delay and ease in the same statement. An empty handle
// (from a null object) ignores its setters.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : _id(id) {}
  // Seconds from the call; negative counts as 0. Ignored once the tween has started.
  TweenHandle SetDelay(float seconds) const;
  // Any int is accepted, as scene data stores eases as ints: 1..34 are curves, others linear.
  TweenHandle SetEase(EaseKind ease) const { return SetEase(static_cast<int>(ease)); }
  TweenHandle SetEase(int ease) const;
  uint64_t id() const { return _id; }
  explicit operator bool() const { return _id != 0; }

 private:
  uint64_t _id = 0;
};

class Tween {
 public:
  // Each schedules a tween of one property of `object` to `to` over `duration` seconds. A null
  // object logs a warning and returns an empty handle.
  static TweenHandle MoveLocal(GameObject* object, Vector3 to, float duration);
  static TweenHandle Scale(GameObject* object, Vector3 to, float duration);
  static TweenHandle Alpha(GameObject* object, float to, float duration);
  static TweenHandle RotateLocal(GameObject* object, Vector3 eulerDegrees, float duration);

  // Whether any tween of this object is waiting on its delay or running. False for null.
  static bool IsTweening(const GameObject* object);
  // Tweens waiting or running, over all objects.
  static int ActiveCount();

  // The runner's step: advances every tween by dt seconds. The tween stage of the frame loop
  // calls it with the frame time; benchmarks call it directly.
  static void Advance(float dt);
  // Discards every tween, for a clean slate in tests.
  static void Reset();
};
