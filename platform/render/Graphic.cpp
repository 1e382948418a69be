#include "platform/render/Graphic.h"

#include <algorithm>

#include "platform/render/ScreenAnchor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
Vector2 g_screen{1080, 1920};
}

void RectToWorld(const Transform& t, Vector2 size, Vector2 pivot, Vector2& min, Vector2& max) {
  Affine m = t.localToWorldMatrix();
  // Corners are measured from the pivot, which sits at the object's origin: size 100 × 50 with
  // pivot (0.5, 0) gives x from -50 to 50 and y from 0 to 50.
  Vector3 corners[4] = {{-pivot.x * size.x, -pivot.y * size.y, 0},
                        {(1 - pivot.x) * size.x, -pivot.y * size.y, 0},
                        {-pivot.x * size.x, (1 - pivot.y) * size.y, 0},
                        {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y, 0}};
  // Starts inside out, so the first corner sets both ends. Taking all four corners keeps min below
  // max even when a negative scale mirrors the rectangle.
  min = {1e30f, 1e30f};
  max = {-1e30f, -1e30f};
  for (auto& c : corners) {
    Vector3 w = m.Apply(c);
    min = {std::min(min.x, w.x), std::min(min.y, w.y)};
    max = {std::max(max.x, w.x), std::max(max.y, w.y)};
  }
}

bool SpriteRenderer::WorldRect(Vector2& min, Vector2& max) const {
  // Without a sprite there is no size to go by; min and max are left as they were.
  if (!sprite) return false;
  RectToWorld(transform(), sprite->worldSize(), {0.5f, 0.5f}, min, max);
  return true;
}

bool Image::WorldRect(Vector2& min, Vector2& max) const {
  RectToWorld(transform(), size, pivot, min, max);
  return true;
}

bool Text::WorldRect(Vector2& min, Vector2& max) const {
  RectToWorld(transform(), size, pivot, min, max);
  return true;
}

void Canvas::Fit() {
  Camera* cam = Camera::main();
  float ortho = cam ? cam->orthographicSize : 9.6f;
  // With a half height of 9.6 and a reference height of 1920, s is 19.2 / 1920 = 0.01, so 1920
  // canvas units span the view's 19.2 world units. A reference height of zero or less falls back
  // to 0.01.
  float s = referenceResolution.y > 0 ? 2 * ortho / referenceResolution.y : 0.01f;
  transform().localScale = {s, s, 1};
  if (cam) transform().localPosition = {cam->transform().position().x, cam->transform().position().y, 0};
}

Camera* Camera::main() { return Live<Camera>::First(); }

Vector2 Camera::ScreenSize() { return g_screen; }
void Camera::SetScreenSize(Vector2 pixels) { g_screen = pixels; }

float Camera::ViewHalfHeight() const {
  float k = ScreenFit::Scale(g_screen);
  return k > 0 ? orthographicSize * g_screen.y / (k * ScreenFit::kReference.y) : orthographicSize;
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
  float unitsPerPixel = 2 * ViewHalfHeight() / g_screen.y;
  Vector3 c = transform().position();
  return {c.x + (screen.x - g_screen.x / 2) * unitsPerPixel, c.y - (screen.y - g_screen.y / 2) * unitsPerPixel};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
  float pixelsPerUnit = g_screen.y / (2 * ViewHalfHeight());
  Vector3 c = transform().position();
  return {g_screen.x / 2 + (world.x - c.x) * pixelsPerUnit, g_screen.y / 2 - (world.y - c.y) * pixelsPerUnit};
}

template <>
struct EnumNames<TextAlignment> {
  static const std::vector<std::pair<const char*, TextAlignment>>* Get() {
    // Static, so the pointer handed out stays valid after Get returns.
    static const std::vector<std::pair<const char*, TextAlignment>> names = {
        {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
    return &names;
  }
};

WH_REGISTER_COMPONENT(SpriteRenderer) {
  type.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("letterSortingOrder", &SpriteRenderer::letterSortingOrder);
}

WH_REGISTER_COMPONENT(Image) {
  type.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("size", &Image::size)
      .Field("pivot", &Image::pivot)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("sortingOrder", &Image::sortingOrder);
}

WH_REGISTER_COMPONENT(Text) {
  type.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("size", &Text::size)
      .Field("pivot", &Text::pivot)
      .Field("bold", &Text::bold)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("sortingOrder", &Text::sortingOrder);
}

WH_REGISTER_COMPONENT(Canvas) {
  type.Field("referenceResolution", &Canvas::referenceResolution).Field("sortingOrder", &Canvas::sortingOrder);
}

WH_REGISTER_COMPONENT(Camera) {
  type.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}
