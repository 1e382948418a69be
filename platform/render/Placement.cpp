#include "platform/render/Placement.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Render {
namespace {
// Letter ink height as a share of the tile's height; DejaVu Sans Bold's capitals stand 0.73 em.
constexpr float kGlyphInkShare = 0.55f;
constexpr float kCapHeightEm = 0.73f;
}  // namespace

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void ForEachRoot(const std::function<void(GameObject&)>& fn) {
  for (Scene* s : {&SceneManager::activeScene(), &SceneManager::survivors()})
    for (auto& root : s->roots()) fn(*root);
}

Quad PlaceRect(const Transform& t, const View& view, Vector2 size, Vector2 pivot, Vector3 scale) {
  float w = size.x * std::abs(scale.x) * view.pixelsPerUnit;
  float h = size.y * std::abs(scale.y) * view.pixelsPerUnit;
  Vector2 at = view.ToScreen(t.position());
  Quad q;
  q.rect = {at.x - pivot.x * w, at.y - (1 - pivot.y) * h, w, h};
  q.pivot = {pivot.x * w, (1 - pivot.y) * h};
  q.angle = -t.worldRotationZ();
  int flip = SDL_FLIP_NONE;
  if (scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
  q.flip = static_cast<SDL_RendererFlip>(flip);
  return q;
}

Quad PlaceRect(const Transform& t, const View& view, Vector2 size, Vector2 pivot) {
  return PlaceRect(t, view, size, pivot, t.lossyScale());
}

Vector3 NominalScale(const Transform& t) {
  Vector3 s{1, 1, 1};
  for (const Transform* p = &t; p; p = p->parent()) {
    Vector3 l = p->localScale;
    s = Vector3::Scale(s, {l.x == 0 ? 1 : l.x, l.y == 0 ? 1 : l.y, l.z == 0 ? 1 : l.z});
  }
  return s;
}

void KeepAspect(const Image& img, Quad& q) {
  if (!img.preserveAspect || !img.sprite || img.sprite->pixelSize.y <= 0 || q.rect.h <= 0) return;
  float aspect = img.sprite->pixelSize.x / img.sprite->pixelSize.y;
  if (q.rect.w / q.rect.h > aspect) {
    float w = q.rect.h * aspect;
    q.rect.x += (q.rect.w - w) / 2;
    q.pivot.x -= (q.rect.w - w) / 2;
    q.rect.w = w;
  } else {
    float h = q.rect.w / aspect;
    q.rect.y += (q.rect.h - h) / 2;
    q.pivot.y -= (q.rect.h - h) / 2;
    q.rect.h = h;
  }
}

int GlyphPixels(float tileHeight) { return static_cast<int>(std::lround(tileHeight * kGlyphInkShare / kCapHeightEm)); }

bool OffScreen(const Quad& q, const View& view) {
  // Generous: a rotated quad reaches at most its diagonal from the pivot.
  float reach = q.rect.w + q.rect.h;
  float px = q.rect.x + q.pivot.x, py = q.rect.y + q.pivot.y;
  return px + reach < 0 || py + reach < 0 || px - reach > view.screen.x || py - reach > view.screen.y;
}
}  // namespace Render
