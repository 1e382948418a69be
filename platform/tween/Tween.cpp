#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Runtime.h"

namespace {
// Frame times are floats summed in double; a delay of 0.15 s must end on the 9th frame of 1/60 s,
// not the 10th, so instants this close count as equal.
constexpr double kEpsilon = 1e-5;

struct Entry {
  TweenData data;
  uint64_t id = 0;
  int64_t createdFrame = 0;
  uint64_t startOrder = 0;  // assigned when the delay runs out; running entries are sorted by it
  double clock = 0;         // seconds since the call (waiting entries)
  double run = 0;           // seconds since the start (running entries)
  Vector3 written;          // what the runner last wrote to the property for this tween
  Vector3 callValue;        // the property before the step in which a zero-delay tween starts
  bool posed = false;       // callValue is a pose set at the call over a running tween's value
  uint32_t graphics = ~uint32_t{0};  // alpha: its slot in Runner::alphaTargets, once it wrote
  bool fresh = true;        // not yet seen by the runner
  bool done = false;
};

// The graphics an alpha tween sets: found once, and again only after the scene's structure
// changed (a component or object added, removed, moved), not at every step.
struct AlphaTargets {
  uint64_t generation = ~uint64_t{0};
  std::vector<Graphic*> graphics;
};

// One property of one object; the tweens that share it are the ones that overlap.
struct PropertyKey {
  uint64_t target;
  TweenProperty property;
  bool operator==(const PropertyKey&) const = default;
};
struct PropertyKeyHash {
  size_t operator()(const PropertyKey& k) const { return std::hash<uint64_t>()(k.target * 4 + static_cast<uint64_t>(k.property)); }
};

// Per property, during a step with starts: which running tween drives it, and the last tween
// that ended in this step while it drove.
struct PropertyState {
  size_t driver = ~size_t{0};  // into running; may be done, then earlier ones are searched
  uint64_t endedOrder = 0;     // its start order, 0: none
  double endedInstant = 0;
  Vector3 endedValue;
};

// Something that happens inside one step, at `instant` seconds after the step began.
// Simultaneous events play ends first, so that a chained tween reads the value its predecessor
// just left; an end that comes up before its own tween's start (a duration shorter than the
// tolerance) is held back and played right after that start.
struct Event {
  enum Kind : uint8_t { End = 0, Start = 1 };
  double instant;
  Kind kind;
  bool fresh;      // the tween started in this step
  uint64_t order;  // among simultaneous events of a kind; ends follow start order
  size_t index;    // into running, or into starting when fresh
};

struct Runner {
  std::vector<Entry> waiting;   // creation order, so sorted by id
  std::vector<Entry> running;   // start order
  std::vector<Entry> starting;  // scratch: delays that ran out this step
  std::vector<size_t> startedAt;  // scratch: starting[i] -> its index in running, once started
  std::vector<char> endHeld;      // scratch: starting[i]'s end came up before its start
  std::vector<Event> events;    // scratch
  std::unordered_map<PropertyKey, PropertyState, PropertyKeyHash> properties;  // scratch
  std::vector<AlphaTargets> alphaTargets;
  std::vector<uint32_t> freeAlphaTargets;
  uint64_t nextId = 1;
  uint64_t nextStartOrder = 1;
};

Runner& R() {
  static Runner runner;
  return runner;
}

// Every Graphic on the object and below it, inactive ones included.
void CollectGraphics(GameObject& o, std::vector<Graphic*>& out) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back(g);
  for (auto& child : o.children()) CollectGraphics(*child, out);
}

void SetAlpha(GameObject& o, float a) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get())) g->color.a = a;
  for (auto& child : o.children()) SetAlpha(*child, a);
}

Vector3 Read(GameObject& o, TweenProperty p) {
  Transform& t = o.transform();
  switch (p) {
    case TweenProperty::MoveLocal: return t.localPosition;
    case TweenProperty::Scale: return t.localScale;
    case TweenProperty::RotateLocal: return t.localEulerAngles;
    case TweenProperty::Alpha: {
      auto* g = o.GetComponentInChildren<Graphic>(true);
      return {g ? g->color.a : 1.0f, 0, 0};
    }
  }
  return {};
}

void Write(GameObject& o, TweenProperty p, Vector3 v) {
  Transform& t = o.transform();
  switch (p) {
    case TweenProperty::MoveLocal: t.localPosition = v; return;
    case TweenProperty::Scale: t.localScale = v; return;
    case TweenProperty::RotateLocal: t.localEulerAngles = v; return;
    case TweenProperty::Alpha: SetAlpha(o, v.x); return;
  }
}

const std::vector<Graphic*>& GraphicsOf(Runner& r, Entry& e, GameObject& o) {
  if (e.graphics == ~uint32_t{0}) {
    if (r.freeAlphaTargets.empty()) {
      e.graphics = static_cast<uint32_t>(r.alphaTargets.size());
      r.alphaTargets.emplace_back();
    } else {
      e.graphics = r.freeAlphaTargets.back();
      r.freeAlphaTargets.pop_back();
      r.alphaTargets[e.graphics].generation = ~uint64_t{0};
    }
  }
  AlphaTargets& t = r.alphaTargets[e.graphics];
  if (t.generation != SceneRegistry::generation()) {
    t.graphics.clear();
    CollectGraphics(o, t.graphics);
    t.generation = SceneRegistry::generation();
  }
  return t.graphics;
}

// Read and Write for a running tween: an alpha tween goes through its resolved graphics.
Vector3 ReadFor(Runner& r, Entry& e, GameObject& o) {
  if (e.data.property != TweenProperty::Alpha) return Read(o, e.data.property);
  const auto& graphics = GraphicsOf(r, e, o);
  return {graphics.empty() ? 1.0f : graphics.front()->color.a, 0, 0};
}

void WriteFor(Runner& r, Entry& e, GameObject& o, Vector3 v) {
  if (e.data.property != TweenProperty::Alpha) return Write(o, e.data.property, v);
  for (Graphic* g : GraphicsOf(r, e, o)) g->color.a = v.x;
}

// An entry leaves the runner.
void Discard(Runner& r, Entry& e) {
  if (e.graphics == ~uint32_t{0}) return;
  r.alphaTargets[e.graphics].graphics.clear();
  r.freeAlphaTargets.push_back(e.graphics);
  e.graphics = ~uint32_t{0};
}

Entry* FindWaiting(uint64_t id) {
  auto& w = R().waiting;
  auto it = std::lower_bound(w.begin(), w.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
  return it != w.end() && it->id == id ? &*it : nullptr;
}

Entry* FindAny(uint64_t id) {
  if (Entry* e = FindWaiting(id)) return e;
  for (auto& e : R().running)
    if (e.id == id && !e.done) return &e;
  return nullptr;
}

TweenHandle Schedule(GameObject* object, TweenProperty property, Vector3 to, float duration, const char* kind) {
  if (!object) {
    Log::Warning(std::string(kind) + " tween on a missing object ignored");
    return {};
  }
  Runner& r = R();
  Entry e;
  e.data.target = object;
  e.data.property = property;
  e.data.to = to;
  e.data.duration = std::isfinite(duration) ? duration : 0;
  e.id = r.nextId++;
  e.createdFrame = Time::frameCount();
  r.waiting.push_back(e);
  return TweenHandle(e.id);
}

// Sorts the step's events by instant; events closer than kEpsilon to their neighbour form one
// cluster that counts as simultaneous and is ordered by kind and then by order.
void SortEvents(std::vector<Event>& events) {
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.instant < b.instant; });
  auto byKind = [](const Event& a, const Event& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.order < b.order;
  };
  size_t begin = 0;
  for (size_t i = 1; i <= events.size(); ++i) {
    if (i < events.size() && events[i].instant - events[i - 1].instant < kEpsilon) continue;
    std::sort(events.begin() + static_cast<std::ptrdiff_t>(begin), events.begin() + static_cast<std::ptrdiff_t>(i), byKind);
    begin = i;
  }
}

// The tween stage of the frame loop. Platform is an object library, so this initialiser is kept.
[[maybe_unused]] const bool kInstalled = [] {
  Runtime::SetStage(FrameStage::Tweens, [] { Tween::Advance(Time::deltaTime()); });
  return true;
}();
}  // namespace

Vector3 SampleTween(const TweenData& tween, float elapsed) {
  if (!(elapsed > 0)) return tween.from;
  if (!(tween.duration > 0) || elapsed >= tween.duration) return tween.to;
  float e = Ease::Evaluate(tween.ease, elapsed / tween.duration);
  return tween.from + (tween.to - tween.from) * e;
}

float NearestAngle(float target, float start) {
  float same = std::fabs(target - start);
  float below = std::fabs(target - 360 - start);
  float above = std::fabs(target + 360 - start);
  if (same < below && same < above) return target;
  return below < above ? target - 360 : target + 360;
}

Vector3 NearestAngles(Vector3 target, Vector3 start) {
  return {NearestAngle(target.x, start.x), NearestAngle(target.y, start.y), NearestAngle(target.z, start.z)};
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (Entry* e = _id ? FindWaiting(_id) : nullptr) e->data.delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle TweenHandle::SetEase(int ease) const {
  if (Entry* e = _id ? FindAny(_id) : nullptr) e->data.ease = ease;
  return *this;
}

TweenHandle Tween::MoveLocal(GameObject* object, Vector3 to, float duration) {
  return Schedule(object, TweenProperty::MoveLocal, to, duration, "move local");
}
TweenHandle Tween::Scale(GameObject* object, Vector3 to, float duration) {
  return Schedule(object, TweenProperty::Scale, to, duration, "scale");
}
TweenHandle Tween::Alpha(GameObject* object, float to, float duration) {
  return Schedule(object, TweenProperty::Alpha, {to, 0, 0}, duration, "alpha");
}
TweenHandle Tween::RotateLocal(GameObject* object, Vector3 eulerDegrees, float duration) {
  return Schedule(object, TweenProperty::RotateLocal, eulerDegrees, duration, "rotate local");
}

bool Tween::IsTweening(const GameObject* object) {
  if (!object) return false;
  uint64_t id = object->instanceId();
  for (auto& e : R().waiting)
    if (e.data.target.id() == id) return true;
  for (auto& e : R().running)
    if (e.data.target.id() == id && !e.done) return true;
  return false;
}

int Tween::ActiveCount() { return static_cast<int>(R().waiting.size() + R().running.size()); }

namespace {
constexpr size_t kNone = ~size_t{0};

PropertyKey KeyOf(const Entry& e) { return {e.data.target.id(), e.data.property}; }

bool SameValue(TweenProperty p, Vector3 a, Vector3 b) { return p == TweenProperty::Alpha ? a.x == b.x : a == b; }

// Indexes the running tweens by property; the last of each is its driver, as running is in start
// order. Only steps in which something starts need it.
void IndexProperties(Runner& r) {
  r.properties.clear();
  for (size_t i = 0; i < r.running.size(); ++i) r.properties[KeyOf(r.running[i])].driver = i;
}

// The tween that drives the property now: the latest started that has not ended, or null.
Entry* Driver(Runner& r, PropertyState& state, PropertyKey key) {
  for (size_t i = state.driver; i != kNone; --i) {
    Entry& e = r.running[i];
    if (!e.done && KeyOf(e) == key) {
      state.driver = i;
      return &e;
    }
    if (i == 0) break;
  }
  state.driver = kNone;
  return nullptr;
}
}  // namespace

// One step in four moves:
//  1. waiting tweens spend the step on their delay; those whose delay runs out become starts,
//     keeping the time left over in the step. A zero-delay tween starts at its call, so it
//     notes the property as it stands before the step: a pose set at the call over a running
//     tween's value is its start value, not what that tween moves on to in this step;
//  2. running tweens advance; those that do not end this step write their sample at once (the
//     common case, and all there is to a step without events);
//  3. the step's starts and ends are played in the order they happen within the step: an end
//     writes its target, a start takes the property's value at its instant (the driving
//     tween's sample there, or what a tween that ended before it left) and joins the running
//     list at the back, as the latest started; rotations pick their nearest angles;
//  4. if anything started or ended, every running tween writes again in start order, so the
//     last started drives each property it shares with others.
void Tween::Advance(float dtf) {
  Runner& r = R();
  const double dt = dtf > 0 ? dtf : 0;
  const int64_t frame = Time::frameCount();
  r.events.clear();
  r.starting.clear();
  bool indexed = false;

  // Tweens started in this step sort after every older one among simultaneous ends.
  const uint64_t freshOrder = uint64_t{1} << 62;
  size_t keep = 0;
  for (size_t i = 0; i < r.waiting.size(); ++i) {
    Entry& e = r.waiting[i];
    // A tween called earlier in this frame has had no time yet; one called after last frame's
    // tween stage (or between frames) has had this whole step.
    double step = e.fresh && e.createdFrame == frame ? 0 : dt;
    e.fresh = false;
    e.clock += step;
    double over = e.clock - e.data.delay;
    if (over + kEpsilon < 0) {
      if (keep != i) r.waiting[keep] = e;
      ++keep;
      continue;
    }
    if (e.data.delay < kEpsilon && !r.running.empty()) {
      if (!indexed) IndexProperties(r), indexed = true;
      auto it = r.properties.find(KeyOf(e));
      GameObject* target = e.data.target.Get();
      if (it != r.properties.end() && target) {
        Vector3 now = Read(*target, e.data.property);
        // Still untouched since the step began: the running ones are all live.
        const Entry& driver = r.running[it->second.driver];
        if (!SameValue(e.data.property, now, driver.written)) e.callValue = now, e.posed = true;
      }
    }
    e.run = std::max(0.0, over);
    double startInstant = std::max(0.0, dt - e.run);
    size_t s = r.starting.size();
    r.events.push_back({startInstant, Event::Start, true, e.id, s});
    if (e.run + kEpsilon >= e.data.duration) {
      double endInstant = std::max(startInstant, dt - (e.run - e.data.duration));
      r.events.push_back({endInstant, Event::End, true, freshOrder + e.id, s});
    }
    r.starting.push_back(e);
  }
  r.waiting.resize(keep);

  bool anyDropped = false;
  for (size_t i = 0; i < r.running.size(); ++i) {
    Entry& e = r.running[i];
    e.run += dt;
    if (e.run + kEpsilon >= e.data.duration) {
      double instant = std::max(0.0, dt - (e.run - e.data.duration));
      r.events.push_back({instant, Event::End, false, e.startOrder, i});
      continue;
    }
    GameObject* target = e.data.target.Get();
    if (!target) {
      e.done = anyDropped = true;
      continue;
    }
    e.written = SampleTween(e.data, static_cast<float>(e.run));
    WriteFor(r, e, *target, e.written);
  }

  if (r.events.empty()) {
    if (anyDropped) {
      for (Entry& e : r.running)
        if (e.done) Discard(r, e);
      std::erase_if(r.running, [](const Entry& e) { return e.done; });
    }
    return;
  }

  SortEvents(r.events);
  if (!r.starting.empty() && !indexed) IndexProperties(r), indexed = true;
  r.startedAt.assign(r.starting.size(), kNone);
  r.endHeld.assign(r.starting.size(), 0);
  auto finish = [&r, indexed](size_t i, double instant) {
    Entry& e = r.running[i];
    if (e.done) return;  // its object was gone when it started
    if (indexed) {
      PropertyKey key = KeyOf(e);
      PropertyState& state = r.properties[key];
      if (Driver(r, state, key) == &e) state.endedOrder = e.startOrder, state.endedInstant = instant, state.endedValue = e.data.to;
    }
    e.done = true;
    e.written = e.data.to;
    if (GameObject* target = e.data.target.Get()) WriteFor(r, e, *target, e.data.to);
  };
  for (const Event& ev : r.events) {
    if (ev.kind == Event::End) {
      if (!ev.fresh) {
        finish(ev.index, ev.instant);
      } else if (r.startedAt[ev.index] == kNone) {
        r.endHeld[ev.index] = 1;
      } else {
        finish(r.startedAt[ev.index], ev.instant);
      }
      continue;
    }
    Entry e = r.starting[ev.index];
    e.startOrder = r.nextStartOrder++;
    size_t at = r.running.size();
    if (GameObject* target = e.data.target.Get()) {
      PropertyKey key = KeyOf(e);
      PropertyState& state = r.properties[key];
      Entry* driver = Driver(r, state, key);
      // A tween that ended at this very instant while it drove leaves its target to read; from
      // any later instant on, an earlier-started one still running drives again.
      bool justEnded = state.endedOrder && ev.instant - state.endedInstant < kEpsilon &&
                       (!driver || driver->startOrder < state.endedOrder);
      if (e.posed)
        e.data.from = e.callValue;
      else if (driver && !justEnded)
        e.data.from = SampleTween(driver->data, static_cast<float>(driver->run - (dt - ev.instant)));
      else if (justEnded)
        e.data.from = state.endedValue;
      else
        e.data.from = ReadFor(r, e, *target);
      if (e.data.property == TweenProperty::RotateLocal) e.data.to = NearestAngles(e.data.to, e.data.from);
      state.driver = at;
    } else {
      e.done = true;
    }
    r.startedAt[ev.index] = at;
    r.running.push_back(e);
    if (r.endHeld[ev.index]) finish(at, ev.instant);
  }

  keep = 0;
  for (size_t i = 0; i < r.running.size(); ++i) {
    Entry& e = r.running[i];
    GameObject* target = e.done ? nullptr : e.data.target.Get();
    if (!target) {
      Discard(r, e);
      continue;
    }
    e.written = SampleTween(e.data, static_cast<float>(e.run));
    WriteFor(r, e, *target, e.written);
    if (keep != i) r.running[keep] = e;
    ++keep;
  }
  r.running.resize(keep);
}

void Tween::Reset() {
  Runner& r = R();
  r.waiting.clear();
  r.running.clear();
  r.starting.clear();
  r.events.clear();
  r.startedAt.clear();
  r.endHeld.clear();
  r.properties.clear();
  r.alphaTargets.clear();
  r.freeAlphaTargets.clear();
}
