// 2D box colliders and the queries on them: which colliders lie under a point, and which a ray
// passes through up to a length. Boxes are axis-aligned in world space (object rotation is
// ignored), sized in the object's units and scaled by its world scale.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Math.h"

class BoxCollider2D : public Component {
  WH_COMPONENT(BoxCollider2D)
 public:
  Vector2 size{1, 1};
  Vector2 offset{0, 0};
  // The box in world space. Kept from the last call while the local poses of the object and its
  // ancestors, the size and the offset are what they were, so repeated queries over a resting
  // grid do not rebuild world matrices.
  void WorldBounds(Vector2& min, Vector2& max) const;

 private:
  struct Pose {
    const Transform* transform;
    Vector3 position, euler, scale;
  };
  static constexpr int kCachedDepth = 8;
  mutable Pose _chain[kCachedDepth];
  mutable int _depth = -1;  // -1: nothing cached (or a chain deeper than kCachedDepth)
  mutable uint64_t _generation = 0;
  mutable Vector2 _size, _offset, _min, _max;
};

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  Vector2 point;  // where the ray enters the box (the origin when it starts inside)
  float distance = 0;
};

// The live colliders and their world boxes at one moment, for many point queries in a row
// (a drag walks its path in small steps); stale as soon as anything moves.
struct ColliderSnapshot {
  struct Entry {
    BoxCollider2D* collider;
    Vector2 min, max;
  };
  std::vector<Entry> entries;  // hierarchy order: later entries are on top
  // The topmost collider containing the point, or null.
  BoxCollider2D* TopAt(Vector2 point) const;
};

namespace Physics2D {
ColliderSnapshot Snapshot();
// Every live collider the ray passes through within distance, nearest first. The direction
// need not be normalised; a zero direction hits only boxes containing the origin.
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance);
// Live colliders containing the point, the one drawn last (topmost) first.
std::vector<BoxCollider2D*> OverlapPointAll(Vector2 point);
}  // namespace Physics2D
