// Pose of a game object: local position, Euler rotation in degrees and scale, relative to the
// parent. World pose is the parent's pose applied to the local pose. Rotation order is Z, then X,
// then Y, so a 2D scene only ever needs z.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

// A 3×4 affine matrix: rows of (linear part | translation).
struct Affine {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  static Affine TRS(Vector3 t, Vector3 eulerDegrees, Vector3 s);
  Affine operator*(const Affine& o) const;
  Vector3 Apply(Vector3 p) const;
  Vector3 ApplyVector(Vector3 v) const;
  // Inverse of a non-singular matrix; the identity for a singular one (zero scale).
  Affine Inverse() const;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : _owner(owner) {}

  Vector3 localPosition;
  Vector3 localEulerAngles;
  Vector3 localScale = Vector3::one();
  // Added to localPosition in the world pose: the shift a screen anchor gives an object on a
  // screen of another shape than the reference (ScreenAnchor.h). Kept apart so that motions,
  // which set localPosition, keep their reference values.
  Vector3 anchorOffset;

  GameObject* gameObject() const { return _owner; }
  Transform* parent() const;
  // Keeps the world pose when worldPositionStays is true (as dragging in an editor would);
  // false keeps the local values. A null parent makes the object a root of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // Direct child by exact name, or a path "A/B/C" through children; null when absent.
  Transform* Find(const std::string& nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  Affine localToWorldMatrix() const;
  Vector3 position() const;
  void SetPosition(Vector3 world);
  // Sum of the Z rotations up the chain (what a 2D renderer needs) and the product of scales.
  float worldRotationZ() const;
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return localToWorldMatrix().Inverse().Apply(world); }

 private:
  GameObject* _owner;
};
