// Where the scene's graphics land on the target: the camera's view in pixels, the on-screen
// rectangle of a sprite, image or label, and the walk over an object's graphics that the frame
// plan and the picture preparation share. Depends on the scene's and the graphics' types.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

namespace Render {
// A colour channel as the byte a draw uses.
Uint8 Byte(float v);

// World to target pixels through the main camera (or a default one at the origin).
struct View {
  Vector2 centre;
  float pixelsPerUnit = 100;
  Vector2 screen;
  Vector2 ToScreen(Vector3 w) const {
    return {screen.x / 2 + (w.x - centre.x) * pixelsPerUnit, screen.y / 2 - (w.y - centre.y) * pixelsPerUnit};
  }
};

enum class Kind : uint8_t { Sprite, Image, Text };

// The object's buttons (with the graphic each tints) and graphics (with their kind), in order:
// only the live ones, or every enabled one whether its object is active or not.
template <class OnButton, class OnGraphic>
void VisitDrawables(const GameObject& o, bool liveOnly, OnButton onButton, OnGraphic onGraphic) {
  for (auto& comp : o.components()) {
    if (liveOnly ? !comp->isActiveAndEnabled() : !comp->enabled()) continue;
    if (auto* b = dynamic_cast<const Button*>(comp.get())) {
      if (const Graphic* target = b->targetGraphic ? b->targetGraphic : o.GetComponent<Image>()) onButton(b, target);
      continue;
    }
    auto* g = dynamic_cast<const Graphic*>(comp.get());
    if (!g) continue;
    onGraphic(g, dynamic_cast<const SpriteRenderer*>(g) ? Kind::Sprite
                 : dynamic_cast<const Image*>(g)        ? Kind::Image
                                                        : Kind::Text);
  }
}

// Every root of the active scene, then of the survivors.
void ForEachRoot(const std::function<void(GameObject&)>& fn);

// A quad on screen: its unrotated rectangle and the point (relative to it) it turns about.
struct Quad {
  SDL_FRect rect;
  SDL_FPoint pivot;
  double angle;  // degrees clockwise on screen
  SDL_RendererFlip flip;
};

// The quad of a rectangle of `size` world units about `pivot` (0..1, from the bottom left) at the
// object's place, at `scale` (its world scale when not given).
Quad PlaceRect(const Transform& t, const View& view, Vector2 size, Vector2 pivot, Vector3 scale);
Quad PlaceRect(const Transform& t, const View& view, Vector2 size, Vector2 pivot);
// The scale an object is drawn at once it has grown in: a zero factor anywhere up the chain
// (an object collapsed to nothing, as a grow-in starts) counts as 1.
Vector3 NominalScale(const Transform& t);
// An image that keeps its picture's aspect fits it inside its rectangle, centred.
void KeepAspect(const Image& img, Quad& q);
// A glyph's pixel size on a tile of this height.
int GlyphPixels(float tileHeight);
// Whether the quad lies wholly off the target (generously: as if turned any way).
bool OffScreen(const Quad& q, const View& view);
}  // namespace Render
