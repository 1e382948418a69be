#include "platform/scene/Transform.h"

#include <cmath>

#include "platform/scene/GameObject.h"

Affine Affine::TRS(Vector3 t, Vector3 e, Vector3 s) {
  float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
  float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
  float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
  // R = Ry * Rx * Rz: Z is applied first.
  float r[3][3] = {
      {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
      {cx * sz, cx * cz, -sx},
      {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
  };
  Affine a;
  float sc[3] = {s.x, s.y, s.z};
  float tr[3] = {t.x, t.y, t.z};
  for (int i = 0; i < 3; ++i) {
    // Multiplying column j by scale j applies the scale before the rotation: scale (2, 1, 1) with
    // z = 90 takes (1, 0, 0) to (0, 2, 0).
    for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * sc[j];
    a.m[i][3] = tr[i];
  }
  return a;
}

Affine Affine::operator*(const Affine& o) const {
  Affine out;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      // The fourth row is not stored and counts as 0 0 0 1, so only the last column picks up this
      // matrix's own translation. The product applies o first, then this matrix.
      float v = j == 3 ? m[i][3] : 0;
      for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
      out.m[i][j] = v;
    }
  }
  return out;
}

Vector3 Affine::Apply(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation, as suits directions and offsets: they turn and scale but do not
// move.
Vector3 Affine::ApplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::Inverse() const {
  const float(*a)[4] = m;
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  // For a TRS matrix the determinant is the product of the three scales. A uniform scale of 1e-7
  // gives 1e-21 and counts as singular, while 1e-6 gives 1e-18 and is still inverted.
  if (std::fabs(det) < 1e-20f) return Affine{};
  float inv = 1.0f / det;
  Affine r;
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  // The inverse's translation is the old one taken through the inverted linear part and negated.
  // With scale 2 and translation 6 it is -3, so 6 maps to 6 / 2 - 3 = 0.
  for (int i = 0; i < 3; ++i) r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
  return r;
}

Transform* Transform::parent() const {
  GameObject* p = _owner->parentObject();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // World values must be read before Reparent, since they are derived from the current parent.
  Vector3 world = position();
  Vector3 scale = lossyScale();
  float rotZ = worldRotationZ();
  _owner->Reparent(newParent ? newParent->gameObject() : nullptr);
  if (!worldPositionStays) return;
  SetPosition(world);
  Transform* p = parent();
  Vector3 ps = p ? p->lossyScale() : Vector3::one();
  // A parent scale close to zero cannot be divided out, so the world scale is then taken as the
  // local one. Otherwise a world scale of 6 under a parent scaled by 2 becomes a local 3.
  auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
  localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  // Restores the sum of Z angles: with 90 before and 120 under the new parent, the local angle
  // drops by 30.
  localEulerAngles.z += rotZ - worldRotationZ();
}

int Transform::childCount() const { return static_cast<int>(_owner->children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& kids = _owner->children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[index]->transform();
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    // The first child with a matching name is taken and not reconsidered: with two children named
    // A, the path "A/B" gives null when only the second has a B.
    for (auto& child : at->_owner->children())
      if (child->name == part) {
        next = &child->transform();
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const { return _owner->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { _owner->MoveToSiblingIndex(index); }
void Transform::SetAsLastSibling() { _owner->MoveToSiblingIndex(1 << 30); }

Affine Transform::localToWorldMatrix() const {
  Affine local = Affine::TRS(localPosition + anchorOffset, localEulerAngles, localScale);
  Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  Vector3 local = localPosition + anchorOffset;
  return p ? p->localToWorldMatrix().Apply(local) : local;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  localPosition = (p ? p->localToWorldMatrix().Inverse().Apply(world) : world) - anchorOffset;
}

float Transform::worldRotationZ() const {
  Transform* p = parent();
  return localEulerAngles.z + (p ? p->worldRotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}
