#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Registry.h"

namespace {
// Frame times are floats summed in double; a delay of 0.15 s must end on the 9th frame of 1/60 s,
// not the 10th, so instants this close count as equal.
constexpr double kEpsilon = 1e-5;
constexpr size_t kNone = ~size_t{0};

// The one sampling rule, for a TweenData or a running tween (pose: Vector3, alpha: float). The
// tween is read through a reference after the curve is evaluated, so a step's loop keeps nothing
// live across that call.
template <class Tweenish>
auto Sample(const Tweenish& t, float elapsed) -> decltype(t.from) {
  if (!(elapsed > 0)) return t.from;
  if (!(t.duration > 0) || elapsed >= t.duration) return t.to;
  float e = Ease::Evaluate(t.ease, elapsed / t.duration);
  return t.from + (t.to - t.from) * e;
}

// A running tween's value `elapsed` seconds after its start (by default, where it has got to).
template <class Hot>
auto SampleNow(const Hot& t, double elapsed) {
  return Sample(t, static_cast<float>(elapsed));
}
template <class Hot>
auto SampleNow(const Hot& t) {
  return SampleNow(t, t.run);
}

// A tween still on its delay. Kept in creation order, so sorted by id.
struct Waiting {
  TweenData data;
  uint64_t id = 0;
  int64_t createdFrame = 0;
  double clock = 0;    // seconds since the call
  double run = 0;      // once the delay ran out in a step: the part of the step left to the tween
  Vector3 callValue;   // the property before the step in which a zero-delay tween starts
  bool posed = false;  // callValue is a pose set at the call over a running tween's value
  bool fresh = true;   // not yet seen by the runner
};

// Running tweens sit in two dense lanes, each in start order: poses (move local, scale and
// rotate local, which all write one Vector3 of the transform) and fades (alpha, which writes the
// alpha of a run of graphics). What every step reads and writes is in a lane's `hot` records, the
// field or the graphics resolved when the tween starts; what only starts, ends, look-ups and
// destroys need is in `info`, at the same index. No two lanes write the same thing, so writing
// each lane in start order keeps "the last started drives" for every property. The pointers stay
// good while the scene's structure count stands still (a destroyed object or component always
// moves it), so a step checks lifetimes only when that count moved, not per tween.
struct PoseTween {
  Vector3* field;  // localPosition, localScale or localEulerAngles of the target
  Vector3 from, to;
  float duration;
  int ease;
  double run;  // seconds since the start
};
struct FadeTween {
  uint32_t first, count;  // the graphics it sets: Runner::faded[first, first + count)
  float from, to;
  float duration;
  int ease;
  double run;
};
struct RunInfo {
  uint64_t id;
  Handle<GameObject> target;
  uint64_t startOrder;
  TweenProperty property;
  bool done;  // ended (or its object was gone when it started) in this step
};
template <class Hot>
struct Lane {
  std::vector<Hot> hot;
  std::vector<RunInfo> info;
  size_t size() const { return hot.size(); }
  void clear() { hot.clear(), info.clear(); }
  // Keeps, in order, the tweens for which keep(hot, info) is true; it may update them.
  template <class Fn>
  void KeepIf(Fn keep) {
    size_t kept = 0;
    for (size_t i = 0; i < hot.size(); ++i) {
      if (!keep(hot[i], info[i])) continue;
      if (kept != i) hot[kept] = hot[i], info[kept] = info[i];
      ++kept;
    }
    hot.resize(kept);
    info.resize(kept);
  }
};
enum LaneId : uint8_t { kPoses = 0, kFades = 1 };
LaneId LaneOf(TweenProperty p) { return p == TweenProperty::Alpha ? kFades : kPoses; }

// One property of one object; the tweens that share it are the ones that overlap.
struct PropertyKey {
  uint64_t target;
  TweenProperty property;
  bool operator==(const PropertyKey&) const = default;
};
struct PropertyKeyHash {
  size_t operator()(const PropertyKey& k) const {
    return std::hash<uint64_t>()(k.target * 4 + static_cast<uint64_t>(k.property));
  }
};
PropertyKey KeyOf(const RunInfo& i) { return {i.target.id(), i.property}; }
PropertyKey KeyOf(const Waiting& w) { return {w.data.target.id(), w.data.property}; }

// Per property, during a step with starts: which running tween drives it, and the last tween
// that ended in this step while it drove.
struct PropertyState {
  size_t driver = kNone;    // into the property's lane; may be done, then earlier ones are searched
  uint64_t endedOrder = 0;  // its start order, 0: none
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
  LaneId lane;     // of the tween
  uint64_t order;  // among simultaneous events of a kind; ends follow start order
  size_t index;    // into the lane, or into starting when fresh
};

// Advances every tween of a lane by dt: those that end in this step become events, the others
// write their sample at once.
template <class Hot, class Write>
void StepLane(Lane<Hot>& lane, LaneId id, double dt, std::vector<Event>& events, Write write) {
  Hot* hot = lane.hot.data();
  const size_t n = lane.size();
  for (size_t i = 0; i < n; ++i) {
    Hot& t = hot[i];
    t.run += dt;
    if (t.run + kEpsilon >= t.duration) {
      events.push_back({std::max(0.0, dt - (t.run - t.duration)), Event::End, false, id, lane.info[i].startOrder, i});
      continue;
    }
    write(t);
  }
}

struct Runner {
  std::vector<Waiting> waiting;
  Lane<PoseTween> poses;
  Lane<FadeTween> fades;
  std::vector<Graphic*> faded;          // the runs of graphics of the fades, in lane order
  uint64_t resolvedFor = ~uint64_t{0};  // the structure count the lanes' pointers were resolved at
  std::vector<Waiting> starting;        // scratch: delays that ran out this step
  std::vector<size_t> startedAt;        // scratch: starting[i] -> its index in its lane, once started
  std::vector<char> endHeld;            // scratch: starting[i]'s end came up before its start
  std::vector<Event> events;            // scratch
  std::unordered_map<PropertyKey, PropertyState, PropertyKeyHash> properties;  // scratch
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

Vector3* FieldOf(GameObject& o, TweenProperty p) {
  Transform& t = o.transform();
  switch (p) {
    case TweenProperty::MoveLocal: return &t.localPosition;
    case TweenProperty::Scale: return &t.localScale;
    case TweenProperty::RotateLocal: return &t.localEulerAngles;
    case TweenProperty::Alpha: break;
  }
  return nullptr;
}

// The property as it stands, outside the lanes (alpha: the first Graphic found, 1 when none).
Vector3 Read(GameObject& o, TweenProperty p) {
  if (p != TweenProperty::Alpha) return *FieldOf(o, p);
  auto* g = o.GetComponentInChildren<Graphic>(true);
  return {g ? g->color.a : 1.0f, 0, 0};
}

void Resolve(Runner& r, FadeTween& f, GameObject& o) {
  f.first = static_cast<uint32_t>(r.faded.size());
  CollectGraphics(o, r.faded);
  f.count = static_cast<uint32_t>(r.faded.size() - f.first);
}

void SetAlpha(Runner& r, const FadeTween& f, float a) {
  Graphic* const* g = r.faded.data() + f.first;
  for (uint32_t k = 0; k < f.count; ++k) g[k]->color.a = a;
}

// The structure changed since the lanes were resolved: objects may have died, graphics come and
// gone. Tweens of dead objects leave untouched; the others resolve their field or graphics again.
void Reresolve(Runner& r) {
  r.poses.KeepIf([](PoseTween& t, const RunInfo& info) {
    GameObject* o = info.target.Get();
    if (o) t.field = FieldOf(*o, info.property);
    return o != nullptr;
  });
  r.faded.clear();
  r.fades.KeepIf([&r](FadeTween& f, const RunInfo& info) {
    GameObject* o = info.target.Get();
    if (o) Resolve(r, f, *o);
    return o != nullptr;
  });
  r.resolvedFor = SceneRegistry::generation();
}

// Fades that ended leave their runs behind in `faded`; once those outweigh the live ones, the
// live runs move down (lane order is the order of the runs, so this never overwrites one).
void CompactFaded(Runner& r) {
  size_t live = 0;
  for (const FadeTween& f : r.fades.hot) live += f.count;
  if (r.faded.size() <= 2 * live + 64) return;
  uint32_t to = 0;
  for (FadeTween& f : r.fades.hot) {
    if (f.first != to) std::copy(r.faded.begin() + f.first, r.faded.begin() + f.first + f.count, r.faded.begin() + to);
    f.first = to;
    to += f.count;
  }
  r.faded.resize(to);
}

// Lane-independent access for the rare paths (starts, ends, overlaps); alpha is x of a Vector3.
RunInfo& InfoOf(Runner& r, LaneId lane, size_t i) { return lane == kPoses ? r.poses.info[i] : r.fades.info[i]; }
size_t SizeOf(Runner& r, LaneId lane) { return lane == kPoses ? r.poses.size() : r.fades.size(); }
double RunOf(Runner& r, LaneId lane, size_t i) { return lane == kPoses ? r.poses.hot[i].run : r.fades.hot[i].run; }
Vector3 SampleAt(Runner& r, LaneId lane, size_t i, double elapsed) {
  if (lane == kPoses) return SampleNow(r.poses.hot[i], elapsed);
  return {SampleNow(r.fades.hot[i], elapsed), 0, 0};
}
Vector3 TargetOf(Runner& r, LaneId lane, size_t i) {
  return lane == kPoses ? r.poses.hot[i].to : Vector3{r.fades.hot[i].to, 0, 0};
}
void WriteAt(Runner& r, LaneId lane, size_t i, Vector3 v) {
  if (lane == kPoses) *r.poses.hot[i].field = v;
  else SetAlpha(r, r.fades.hot[i], v.x);
}

Waiting* FindWaiting(uint64_t id) {
  auto& w = R().waiting;
  auto it = std::lower_bound(w.begin(), w.end(), id, [](const Waiting& e, uint64_t v) { return e.id < v; });
  return it != w.end() && it->id == id ? &*it : nullptr;
}

// The running tween with this id, as its lane and index; false when none.
bool FindRunning(uint64_t id, LaneId& lane, size_t& index) {
  Runner& r = R();
  for (LaneId l : {kPoses, kFades}) {
    const auto& info = l == kPoses ? r.poses.info : r.fades.info;
    for (size_t i = 0; i < info.size(); ++i)
      if (info[i].id == id && !info[i].done) return lane = l, index = i, true;
  }
  return false;
}

TweenHandle Schedule(GameObject* object, TweenProperty property, Vector3 to, float duration, const char* kind) {
  if (!object) {
    Log::Warning(std::string(kind) + " tween on a missing object ignored");
    return {};
  }
  Runner& r = R();
  Waiting e;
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
    std::sort(events.begin() + static_cast<std::ptrdiff_t>(begin), events.begin() + static_cast<std::ptrdiff_t>(i),
              byKind);
    begin = i;
  }
}

bool SameValue(TweenProperty p, Vector3 a, Vector3 b) { return p == TweenProperty::Alpha ? a.x == b.x : a == b; }

// Indexes the running tweens by property; the last of each is its driver, as a lane is in start
// order. Only steps in which something starts need it.
void IndexProperties(Runner& r) {
  r.properties.clear();
  for (size_t i = 0; i < r.poses.size(); ++i) r.properties[KeyOf(r.poses.info[i])].driver = i;
  for (size_t i = 0; i < r.fades.size(); ++i) r.properties[KeyOf(r.fades.info[i])].driver = i;
}

// The tween that drives the property now, as its index in the property's lane: the latest
// started that has not ended, or kNone.
size_t Driver(Runner& r, PropertyState& state, PropertyKey key) {
  LaneId lane = LaneOf(key.property);
  for (size_t i = state.driver; i != kNone; --i) {
    const RunInfo& info = InfoOf(r, lane, i);
    if (!info.done && KeyOf(info) == key) return state.driver = i;
    if (i == 0) break;
  }
  return state.driver = kNone;
}
}  // namespace

Vector3 SampleTween(const TweenData& tween, float elapsed) { return Sample(tween, elapsed); }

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
  if (Waiting* e = _id ? FindWaiting(_id) : nullptr)
    e->data.delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle TweenHandle::SetEase(int ease) const {
  if (!_id) return *this;
  if (Waiting* e = FindWaiting(_id)) {
    e->data.ease = ease;
    return *this;
  }
  LaneId lane;
  size_t i;
  if (!FindRunning(_id, lane, i)) return *this;
  if (lane == kPoses) R().poses.hot[i].ease = ease;
  else R().fades.hot[i].ease = ease;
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
  Runner& r = R();
  for (auto& e : r.waiting)
    if (e.data.target.id() == id) return true;
  for (const auto* info : {&r.poses.info, &r.fades.info})
    for (const RunInfo& i : *info)
      if (i.target.id() == id && !i.done) return true;
  return false;
}

int Tween::ActiveCount() {
  Runner& r = R();
  return static_cast<int>(r.waiting.size() + r.poses.size() + r.fades.size());
}

// One step in four moves:
//  1. waiting tweens spend the step on their delay; those whose delay runs out become starts,
//     keeping the time left over in the step. A zero-delay tween starts at its call, so it
//     notes the property as it stands before the step: a pose set at the call over a running
//     tween's value is its start value, not what that tween moves on to in this step;
//  2. running tweens advance; those that do not end this step write their sample at once (the
//     common case, and all there is to a step without events);
//  3. the step's starts and ends are played in the order they happen within the step: an end
//     writes its target, a start takes the property's value at its instant (the driving
//     tween's sample there, or what a tween that ended before it left) and joins its lane at the
//     back, as the latest started; rotations pick their nearest angles;
//  4. if anything started or ended, every running tween writes again in start order, so the
//     last started drives each property it shares with others.
void Tween::Advance(float dtf) {
  Runner& r = R();
  const double dt = dtf > 0 ? dtf : 0;
  const int64_t frame = Time::frameCount();
  if (r.resolvedFor != SceneRegistry::generation()) Reresolve(r);
  r.events.clear();
  r.starting.clear();
  bool indexed = false;

  // Tweens started in this step sort after every older one among simultaneous ends.
  const uint64_t freshOrder = uint64_t{1} << 62;
  const bool anyRunning = r.poses.size() + r.fades.size() > 0;
  size_t keep = 0;
  for (size_t i = 0; i < r.waiting.size(); ++i) {
    Waiting& e = r.waiting[i];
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
    if (e.data.delay < kEpsilon && anyRunning) {
      if (!indexed) IndexProperties(r), indexed = true;
      auto it = r.properties.find(KeyOf(e));
      GameObject* target = e.data.target.Get();
      if (it != r.properties.end() && target) {
        // Nothing has moved yet in this step, so the driver last wrote its sample where it is.
        LaneId lane = LaneOf(e.data.property);
        size_t d = it->second.driver;
        Vector3 written = SampleAt(r, lane, d, RunOf(r, lane, d));
        Vector3 now = Read(*target, e.data.property);
        if (!SameValue(e.data.property, now, written)) e.callValue = now, e.posed = true;
      }
    }
    e.run = std::max(0.0, over);
    double startInstant = std::max(0.0, dt - e.run);
    size_t s = r.starting.size();
    r.events.push_back({startInstant, Event::Start, true, LaneOf(e.data.property), e.id, s});
    if (e.run + kEpsilon >= e.data.duration) {
      double endInstant = std::max(startInstant, dt - (e.run - e.data.duration));
      r.events.push_back({endInstant, Event::End, true, LaneOf(e.data.property), freshOrder + e.id, s});
    }
    r.starting.push_back(e);
  }
  r.waiting.resize(keep);

  auto writePose = [](PoseTween& t) { *t.field = SampleNow(t); };
  auto writeFade = [&r](FadeTween& f) { SetAlpha(r, f, SampleNow(f)); };
  StepLane(r.poses, kPoses, dt, r.events, writePose);
  StepLane(r.fades, kFades, dt, r.events, writeFade);
  if (r.events.empty()) return;

  SortEvents(r.events);
  if (!r.starting.empty() && !indexed) IndexProperties(r), indexed = true;
  r.startedAt.assign(r.starting.size(), kNone);
  r.endHeld.assign(r.starting.size(), 0);
  auto finish = [&r, indexed](LaneId lane, size_t i, double instant) {
    RunInfo& info = InfoOf(r, lane, i);
    if (info.done) return;  // its object was gone when it started
    if (indexed) {
      PropertyKey key = KeyOf(info);
      PropertyState& state = r.properties[key];
      if (Driver(r, state, key) == i)
        state.endedOrder = info.startOrder, state.endedInstant = instant, state.endedValue = TargetOf(r, lane, i);
    }
    info.done = true;
    WriteAt(r, lane, i, TargetOf(r, lane, i));
  };
  for (const Event& ev : r.events) {
    if (ev.kind == Event::End) {
      if (!ev.fresh) {
        finish(ev.lane, ev.index, ev.instant);
      } else if (r.startedAt[ev.index] == kNone) {
        r.endHeld[ev.index] = 1;
      } else {
        finish(ev.lane, r.startedAt[ev.index], ev.instant);
      }
      continue;
    }
    const Waiting& e = r.starting[ev.index];
    const LaneId lane = ev.lane;
    const size_t at = SizeOf(r, lane);
    GameObject* target = e.data.target.Get();
    RunInfo info{e.id, e.data.target, r.nextStartOrder++, e.data.property, target == nullptr};
    Vector3 from, to = e.data.to;
    FadeTween fade{0, 0, 0, to.x, e.data.duration, e.data.ease, e.run};
    if (target) {
      if (lane == kFades) Resolve(r, fade, *target);
      PropertyKey key = KeyOf(e);
      PropertyState& state = r.properties[key];
      size_t driver = Driver(r, state, key);
      // A tween that ended at this very instant while it drove leaves its target to read; from
      // any later instant on, an earlier-started one still running drives again.
      bool justEnded = state.endedOrder && ev.instant - state.endedInstant < kEpsilon &&
                       (driver == kNone || InfoOf(r, lane, driver).startOrder < state.endedOrder);
      if (e.posed) from = e.callValue;
      else if (driver != kNone && !justEnded)
        from = SampleAt(r, lane, driver, RunOf(r, lane, driver) - (dt - ev.instant));
      else if (justEnded) from = state.endedValue;
      else if (lane == kFades) from = {fade.count ? r.faded[fade.first]->color.a : 1.0f, 0, 0};
      else from = Read(*target, e.data.property);
      if (e.data.property == TweenProperty::RotateLocal) to = NearestAngles(to, from);
      state.driver = at;
    }
    if (lane == kPoses) {
      r.poses.hot.push_back(
          {target ? FieldOf(*target, e.data.property) : nullptr, from, to, e.data.duration, e.data.ease, e.run});
      r.poses.info.push_back(info);
    } else {
      fade.from = from.x;
      r.fades.hot.push_back(fade);
      r.fades.info.push_back(info);
    }
    r.startedAt[ev.index] = at;
    if (r.endHeld[ev.index]) finish(lane, at, ev.instant);
  }

  r.poses.KeepIf([&](PoseTween& t, const RunInfo& info) { return !info.done && (writePose(t), true); });
  r.fades.KeepIf([&](FadeTween& f, const RunInfo& info) { return !info.done && (writeFade(f), true); });
  CompactFaded(r);
}

void Tween::Reset() {
  Runner& r = R();
  r.waiting.clear();
  r.poses.clear();
  r.fades.clear();
  r.faded.clear();
  r.resolvedFor = ~uint64_t{0};
  r.starting.clear();
  r.events.clear();
  r.startedAt.clear();
  r.endHeld.clear();
  r.properties.clear();
}
