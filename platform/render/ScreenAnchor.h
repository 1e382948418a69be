// How the 1080 × 1920 reference screen sits on a screen of another shape, and the component that
// pins a canvas object to the screen's edges.
//
// The reference fits inside any screen: it scales by whichever of width or height is tighter and
// sits in the middle, so nothing authored for it is cut on a 20:9 phone or a 4:3 tablet. On a
// portrait screen what shows past it (the margin) belongs to the scene: backgrounds grow to cover
// it and edge strips move out to the edges. A landscape screen keeps the reference's width and
// leaves the sides to the camera's background colour (a desktop window turned sideways).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Math.h"

class Image;
class Transform;

namespace ScreenFit {
inline constexpr Vector2 kReference{1080, 1920};
// Screen pixels per reference unit on a screen of this pixel size (0 for an empty screen).
float Scale(Vector2 screen);
// Reference units shown past the reference on each side (x: left and right, y: top and bottom),
// on a portrait screen; zero on a landscape one, whose sides are not the scene's.
Vector2 Margin(Vector2 screen);
// Reference coordinates (origin at the top-left corner of the reference, y down) to screen pixels.
Vector2 ReferenceToScreen(Vector2 reference, Vector2 screen);
}  // namespace ScreenFit

// Pins its object to the screen's edges and grows its Image over the margin, on the current
// screen (Camera::ScreenSize), each time the screen is fitted and when it wakes.
// - edge: -1, 0 or 1 per axis (left/bottom, middle, right/top): the object moves that way by the
//   margin, through Transform::anchorOffset, so motions that set localPosition keep their
//   reference values. A fraction moves it by that share of the margin.
// - stretch: 0 or 1 per axis: the Image on the object grows by the two margins on that axis
//   (strips across the screen, flat shades); 0.5 grows it by one margin (with edge 0.5 it then
//   reaches one edge of the screen and keeps its other end).
// - widen: the object's x scale follows the width shown over the reference's, so parts laid out
//   across the reference (the two halves of the scene transition) spread across the screen and
//   still leave it wholly at the ends of their motions.
// - cover: the Image (or SpriteRenderer) grows evenly until it covers the whole screen, as a
//   background picture must without being distorted; its middle stays in the middle.
// The sizes it starts from are those the object has when it wakes. Units are canvas units; a
// world sprite's cover uses the camera's view instead.
class ScreenAnchor : public Component {
  WH_COMPONENT(ScreenAnchor)
 public:
  Vector2 edge{0, 0};
  Vector2 stretch{0, 0};
  bool cover = false;
  bool widen = false;

  void Apply();
  // What waking does, for an object of a scene built but never entered (whose components never
  // wake): takes its sizes at rest and applies the anchor.
  void ApplyApart() { Awake(); }
  // Applies every live anchor whose result may differ from what it last wrote: the screen's size,
  // the structure, a scale between it and its canvas (a popup growing from nothing), its own
  // fields or what it wrote (changed by someone else) moved since. FitToScreen calls it every
  // frame; an unchanged scene costs a comparison per anchor and ancestor.
  static void ApplyAll();

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }

 private:
  // What Apply read and wrote last. The pointers are trusted only while the structure count is
  // the one ApplyAll saw then (never after an Apply from elsewhere, mid-change of the tree).
  struct Seen {
    uint64_t generation = ~uint64_t{0};
    Vector2 screen, edge, stretch;
    bool cover = false, widen = false;
    // The parent up to the root, with their x scales, when the parent units came from a canvas.
    std::vector<const Transform*> chain;
    std::vector<float> scales;
    Image* image = nullptr;
    bool scaled = false;  // localScale is written (widen, or cover on a sprite)
    Vector3 offset, scale;
    Vector2 size;
  };
  bool Moved(Vector2 screen) const;

  Vector2 _restSize;
  Vector3 _restScale;
  bool _rest = false;
  Seen _seen;
};
