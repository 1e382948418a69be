// Drawable components: world sprites, and images and text labels on a canvas. They hold what is
// drawn; the renderer (Renderer.h) draws them. Alpha tweens set the alpha of color on every
// Graphic of an object and of its children.
//
// Sizes: a SpriteRenderer is sized in world units by its sprite (100 pixels a unit) times the
// object's scale; Images and Texts on a canvas are sized by `size` in canvas units (reference
// pixels of a 1080 × 1920 portrait screen), centred on the object's position unless pivot says
// otherwise.
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Math.h"

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Draw order among graphics of the same layer: lower first; ties keep hierarchy order.
  int sortingOrder = 0;
  // Whether the pointer can land on it (user-interface graphics only).
  bool raycastTarget = true;

  // The world-space rectangle the graphic covers (axis-aligned, ignoring rotation), for hit tests.
  virtual bool WorldRect(Vector2& min, Vector2& max) const = 0;
};

class SpriteRenderer : public Graphic {
  WH_COMPONENT(SpriteRenderer)
 public:
  // Marks "the letter goes with its picture" in letterSortingOrder.
  static constexpr int kLetterWithPicture = INT_MIN;

  std::shared_ptr<Sprite> sprite;
  // Where set, a glyph sprite's letter is drawn at this order among the world sprites instead of
  // right over its picture, so that something can lie between a tile and its letter.
  int letterSortingOrder = kLetterWithPicture;
  bool WorldRect(Vector2& min, Vector2& max) const override;
};

enum class FillMethod { Horizontal = 0 };

class Image : public Graphic {
  WH_COMPONENT(Image)
 public:
  std::shared_ptr<Sprite> sprite;
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};
  // 0..1, filling from the left (score bars, timers).
  float fillAmount = 1;
  bool preserveAspect = false;
  bool WorldRect(Vector2& min, Vector2& max) const override;
};

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class Text : public Graphic {
  WH_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 48;  // canvas units
  TextAlignment alignment = TextAlignment::Center;
  Vector2 size{400, 100};
  Vector2 pivot{0.5f, 0.5f};
  bool bold = true;
  Text() { raycastTarget = false; }
  bool WorldRect(Vector2& min, Vector2& max) const override;
};

// Maps a size and pivot in the object's units to a world rectangle through its transform.
void RectToWorld(const Transform& t, Vector2 size, Vector2 pivot, Vector2& min, Vector2& max);

// Scales its object so that the reference's height in canvas units is the main camera's
// orthographic height: canvas units are fixed against the world, and the reference is what the
// camera is sure to show (Camera::ViewHalfHeight).
class Canvas : public Component {
  WH_COMPONENT(Canvas)
 public:
  Vector2 referenceResolution{1080, 1920};
  int sortingOrder = 0;
  // Sets the object's scale from the main camera; the renderer calls it every frame.
  void Fit();

 protected:
  void Awake() override { Fit(); }
};

class Camera : public Component {
  WH_COMPONENT(Camera)
 public:
  // Half the reference screen's height in world units. A screen narrower than the reference sees
  // further up and down (ViewHalfHeight), so the reference's width always fits.
  float orthographicSize = 9.6f;
  Color backgroundColor{0.93f, 0.95f, 0.98f, 1};
  // The first live camera, or null.
  static Camera* main();
  // Half the height the camera shows on the current screen, in world units: orthographicSize,
  // or more on a screen narrower than the reference's 9 : 16.
  float ViewHalfHeight() const;
  // Pixel size of the screen (window or offscreen target).
  static Vector2 ScreenSize();
  static void SetScreenSize(Vector2 pixels);
  // Screen pixels (origin top-left, y down) to world, and back.
  Vector2 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 WorldToScreenPoint(Vector2 world) const;
};
