/*
 * Keeps each collider's world box and answers point and ray queries over the live colliders. Every
 * query gets its boxes from WorldBounds, which recomputes one only when something it depends on
 * has changed. Point queries go through a Snapshot in hierarchy order and search it backwards, so
 * the topmost collider comes first; rays test each box directly and sort by distance.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

// Walks up the parents comparing each pose with the one stored; any difference means a recompute.
// It writes the cache although const.
void BoxCollider2D::WorldBounds(Vector2& min, Vector2& max) const {
  const Transform& t = transform();
  bool same = _depth >= 0 && _generation == SceneRegistry::generation() && _size == size && _offset == offset;
  const Transform* at = &t;
  int depth = 0;
  for (; same && at; at = at->parent(), ++depth) {
    const Pose& p = _chain[depth];
    same = depth < _depth && p.transform == at && p.position == at->localPosition && p.euler == at->localEulerAngles &&
           p.scale == at->localScale;
  }
  // The depths must match too: a chain that has lost its upper ancestors matches as far as it goes
  // but is shorter.
  if (same && depth == _depth) {
    min = _min;
    max = _max;
    return;
  }
  Vector3 c = t.TransformPoint({offset.x, offset.y, 0});
  Vector3 s = t.lossyScale();
  // The absolute value keeps min below max under a mirroring scale: size 2 and scale -1.5 give a
  // half width of 1.5.
  Vector2 half{std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
  min = {c.x - half.x, c.y - half.y};
  max = {c.x + half.x, c.y + half.y};
  _depth = 0;
  for (at = &t; at && _depth < kCachedDepth; at = at->parent(), ++_depth)
    _chain[_depth] = {at, at->localPosition, at->localEulerAngles, at->localScale};
  if (at) _depth = -1;  // deeper than we keep: always recomputed
  _generation = SceneRegistry::generation();
  _size = size;
  _offset = offset;
  _min = min;
  _max = max;
}

namespace {
// Hierarchy order of live colliders: later entries are drawn later, so they are on top.
const std::vector<BoxCollider2D*>& LiveColliders() { return Live<BoxCollider2D>::List(); }

// Slab test; false when the ray misses the box within maxDistance.
bool Intersect(Vector2 o, Vector2 d, Vector2 min, Vector2 max, float maxDistance, float& enter) {
  // The part of the ray inside every slab so far. Starting at 0 makes a ray that begins inside a
  // box enter at distance 0.
  float t0 = 0, t1 = maxDistance;
  float od[2] = {o.x, o.y}, dd[2] = {d.x, d.y}, lo[2] = {min.x, min.y}, hi[2] = {max.x, max.y};
  for (int i = 0; i < 2; ++i) {
    // Parallel to this slab: dividing would give infinities or NaN, so the origin must simply lie
    // between its sides.
    if (std::fabs(dd[i]) < 1e-12f) {
      if (od[i] < lo[i] || od[i] > hi[i]) return false;
      continue;
    }
    // From x = 0 along +1, a box from 2 to 4 gives a = 2 and b = 4: a length of 3 hits at 2, a
    // length of 1 misses.
    float a = (lo[i] - od[i]) / dd[i], b = (hi[i] - od[i]) / dd[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  enter = t0;
  return true;
}
}  // namespace

namespace {
bool Contains(const ColliderSnapshot::Entry& e, Vector2 p) {
  return p.x >= e.min.x && p.x <= e.max.x && p.y >= e.min.y && p.y <= e.max.y;
}
}  // namespace

BoxCollider2D* ColliderSnapshot::TopAt(Vector2 p) const {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (Contains(*it, p)) return it->collider;
  return nullptr;
}

namespace Physics2D {
ColliderSnapshot Snapshot() {
  ColliderSnapshot snapshot;
  for (BoxCollider2D* c : LiveColliders()) {
    ColliderSnapshot::Entry e{c, {}, {}};
    c->WorldBounds(e.min, e.max);
    snapshot.entries.push_back(e);
  }
  return snapshot;
}

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance) {
  std::vector<RaycastHit2D> hits;
  Vector2 dir = direction.Normalized();
  if (distance < 0) distance = 0;
  for (BoxCollider2D* c : LiveColliders()) {
    Vector2 min, max;
    c->WorldBounds(min, max);
    float enter = 0;
    if (!Intersect(origin, dir, min, max, dir == Vector2{} ? 0 : distance, enter)) continue;
    hits.push_back({c, origin + dir * enter, enter});
  }
  // Stable, so boxes entered at the same distance stay in hierarchy order, the lower one first.
  std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<BoxCollider2D*> OverlapPointAll(Vector2 p) {
  ColliderSnapshot snapshot = Snapshot();
  std::vector<BoxCollider2D*> out;
  for (auto it = snapshot.entries.rbegin(); it != snapshot.entries.rend(); ++it)
    if (Contains(*it, p)) out.push_back(it->collider);
  return out;
}
}  // namespace Physics2D

WH_REGISTER_COMPONENT(BoxCollider2D) {
  type.Field("size", &BoxCollider2D::size).Field("offset", &BoxCollider2D::offset);
}
