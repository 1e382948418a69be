#include "platform/render/ScreenAnchor.h"

#include <algorithm>

#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace ScreenFit {
float Scale(Vector2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return 0;
  return std::min(screen.x / kReference.x, screen.y / kReference.y);
}

Vector2 Margin(Vector2 screen) {
  float k = Scale(screen);
  if (k <= 0 || screen.x > screen.y) return {};
  return {std::max(0.0f, (screen.x / k - kReference.x) / 2), std::max(0.0f, (screen.y / k - kReference.y) / 2)};
}

Vector2 ReferenceToScreen(Vector2 reference, Vector2 screen) {
  float k = Scale(screen);
  return {screen.x / 2 + (reference.x - kReference.x / 2) * k, screen.y / 2 + (reference.y - kReference.y / 2) * k};
}
}  // namespace ScreenFit

void ScreenAnchor::Awake() {
  if (auto* image = GetComponent<Image>()) _restSize = image->size;
  _restScale = transform().localScale;
  _rest = true;
  Apply();
}

namespace {
// Canvas units per unit of the object's parent: objects under a scaled holder (the category
// screen's own space) move by the margin in their parent's units. Whether a canvas is above is
// told through underCanvas.
float ParentUnits(const Transform& t, bool& underCanvas) {
  underCanvas = false;
  Transform* parent = t.parent();
  if (!parent) return 1;
  for (Transform* up = parent; up; up = up->parent())
    if (up->gameObject()->GetComponent<Canvas>()) {
      underCanvas = true;
      float canvas = up->lossyScale().x, own = parent->lossyScale().x;
      return canvas > 0 && own > 0 ? own / canvas : 1;
    }
  return 1;
}
}  // namespace

void ScreenAnchor::Apply() {
  if (!_rest) return;
  Vector2 screen = Camera::ScreenSize();
  bool underCanvas = false;
  Vector2 m = ScreenFit::Margin(screen) / ParentUnits(transform(), underCanvas);
  transform().anchorOffset = {edge.x * m.x, edge.y * m.y, 0};
  Vector2 full = ScreenFit::Margin(screen);
  float grow = std::max(1 + 2 * full.x / ScreenFit::kReference.x, 1 + 2 * full.y / ScreenFit::kReference.y);
  if (widen) transform().localScale.x = _restScale.x * (1 + 2 * full.x / ScreenFit::kReference.x);
  auto* image = GetComponent<Image>();
  bool coverSprite = false;
  if (image) {
    image->size =
        cover ? _restSize * grow : Vector2{_restSize.x + 2 * m.x * stretch.x, _restSize.y + 2 * m.y * stretch.y};
  } else if (cover && GetComponent<SpriteRenderer>()) {
    transform().localScale = {_restScale.x * grow, _restScale.y * grow, _restScale.z};
    coverSprite = true;
  }

  Seen& s = _seen;
  s.generation = ~uint64_t{0};
  s.screen = screen;
  s.edge = edge;
  s.stretch = stretch;
  s.cover = cover;
  s.widen = widen;
  s.chain.clear();
  s.scales.clear();
  if (underCanvas)
    for (const Transform* up = transform().parent(); up; up = up->parent()) {
      s.chain.push_back(up);
      s.scales.push_back(up->localScale.x);
    }
  s.image = image;
  s.scaled = widen || coverSprite;
  s.offset = transform().anchorOffset;
  s.scale = transform().localScale;
  if (image) s.size = image->size;
}

bool ScreenAnchor::Moved(Vector2 screen) const {
  const Seen& s = _seen;
  if (!_rest) return false;
  if (s.screen != screen || s.edge != edge || s.stretch != stretch || s.cover != cover || s.widen != widen) return true;
  for (size_t i = 0; i < s.chain.size(); ++i)
    if (s.chain[i]->localScale.x != s.scales[i]) return true;
  const Transform& t = transform();
  if (t.anchorOffset != s.offset || (s.scaled && t.localScale != s.scale)) return true;
  return s.image && s.image->size != s.size;
}

void ScreenAnchor::ApplyAll() {
  uint64_t generation = SceneRegistry::generation();
  Vector2 screen = Camera::ScreenSize();
  for (ScreenAnchor* a : Live<ScreenAnchor>::List()) {
    if (a->_seen.generation == generation && !a->Moved(screen)) continue;
    a->Apply();
    a->_seen.generation = generation;
  }
}

WH_REGISTER_COMPONENT(ScreenAnchor) {
  type.Field("edge", &ScreenAnchor::edge)
      .Field("stretch", &ScreenAnchor::stretch)
      .Field("cover", &ScreenAnchor::cover)
      .Field("widen", &ScreenAnchor::widen);
}
