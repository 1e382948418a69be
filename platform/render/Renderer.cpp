#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/Blit.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
// Preparing textures ahead (Preparation) goes on in a frame until its drawing and preparing have
// taken this long (longer when nothing was drawn); a finished picture is taken in only when its
// bytes fit the time left at this rate (fresh memory for a texture costs most of it), a letter or
// label only while this much time is left.
constexpr double kPrepareUntilMs = 2.0;
constexpr double kPrepareUntilAtRestMs = 3.5;
constexpr double kAdoptBytesPerMs = 1.4 * (1 << 20);
constexpr double kTextRoomMs = 0.4;
// Letter ink height as a share of the tile's height; DejaVu Sans Bold's capitals stand 0.73 em.
constexpr float kGlyphInkShare = 0.55f;
constexpr float kCapHeightEm = 0.73f;
constexpr Color kDarkLetter{0x1B / 255.0f, 0x1F / 255.0f, 0x2A / 255.0f, 1};
constexpr Color kDefaultBackground{0.93f, 0.95f, 0.98f, 1};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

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

// What a draw needs to know of the scene's structure: every live graphic with its kind and the
// canvas it belongs to (-1: none), the canvases, and which graphic each button tints. Rebuilt
// only when the structure changes (SceneRegistry), not every frame.
struct PlanItem {
  const Graphic* graphic;
  Kind kind;
  int layer;
};
struct Plan {
  uint64_t generation = ~uint64_t{0};
  std::vector<PlanItem> items;  // hierarchy order
  std::vector<const Canvas*> canvases;
  std::vector<std::pair<const Button*, const Graphic*>> buttons;

  void Walk(const GameObject& o, int layer) {
    if (!o.activeInHierarchy()) return;
    if (const Canvas* c = o.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
      canvases.push_back(c);
      layer = static_cast<int>(canvases.size()) - 1;
    }
    VisitDrawables(
        o, true, [&](const Button* b, const Graphic* target) { buttons.emplace_back(b, target); },
        [&](const Graphic* g, Kind kind) {
          items.push_back({g, kind, layer});
        });
    for (auto& child : o.children()) Walk(*child, layer);
  }
};

struct Item {
  const PlanItem* plan;
  int order;
};

struct Layer {
  int order;
  std::vector<Item> under;  // negative sortingOrder: behind the world
  std::vector<Item> items;
};

auto ByOrder = [](const auto& a, const auto& b) { return a.order < b.order; };

void ForEachRoot(const std::function<void(GameObject&)>& fn) {
  for (Scene* s : {&SceneManager::activeScene(), &SceneManager::survivors()})
    for (auto& root : s->roots()) fn(*root);
}

// One draw of a frame, as a value, so that two frames can be compared.
struct Op {
  enum Type : uint8_t { Copy, Solid };
  Type type = Copy;
  const CachedTexture* texture = nullptr;
  uint64_t serial = 0;
  SDL_Rect src{};
  bool cut = false;  // src is used
  SDL_FRect dst{};
  SDL_FPoint pivot{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Vertex v[4]{};
  Uint8 alpha = 255;
  bool blend = true;
  bool scaled = false;  // drawn at another size than its texture's
  // A copy at its own size, whole pixels, unturned: clipping it cuts it exactly.
  bool exact = false;
  SDL_Rect bounds{};  // pixels it may touch
  uint64_t owner = 0;
  uint8_t part = 0;
};

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameOp(const Op& a, const Op& b) {
  if (a.type != b.type || a.alpha != b.alpha || a.blend != b.blend || a.scaled != b.scaled) return false;
  if (a.type == Op::Solid) {
    for (int i = 0; i < 4; ++i) {
      const SDL_Vertex &x = a.v[i], &y = b.v[i];
      if (x.position.x != y.position.x || x.position.y != y.position.y || x.color.r != y.color.r ||
          x.color.g != y.color.g || x.color.b != y.color.b || x.color.a != y.color.a)
        return false;
    }
    return true;
  }
  return a.serial == b.serial && a.cut == b.cut &&
         (!a.cut || (a.src.x == b.src.x && a.src.y == b.src.y && a.src.w == b.src.w && a.src.h == b.src.h)) &&
         SameRect(a.dst, b.dst) && a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y && a.angle == b.angle &&
         a.flip == b.flip;
}

bool Intersects(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The pixel box around points, a little wider than they reach (filtering, rounding).
SDL_Rect BoundsOf(const SDL_FPoint* p, int n) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  }
  constexpr float kMargin = 2;
  int ix0 = static_cast<int>(std::floor(x0 - kMargin)), iy0 = static_cast<int>(std::floor(y0 - kMargin));
  int ix1 = static_cast<int>(std::ceil(x1 + kMargin)), iy1 = static_cast<int>(std::ceil(y1 + kMargin));
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// A quad on screen: its unrotated rectangle and the point (relative to it) it turns about.
struct Quad {
  SDL_FRect rect;
  SDL_FPoint pivot;
  double angle;  // degrees clockwise on screen
  SDL_RendererFlip flip;
};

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

// The scale an object is drawn at once it has grown in: a zero factor anywhere up the chain
// (an object collapsed to nothing, as a grow-in starts) counts as 1.
Vector3 NominalScale(const Transform& t) {
  Vector3 s{1, 1, 1};
  for (const Transform* p = &t; p; p = p->parent()) {
    Vector3 l = p->localScale;
    s = Vector3::Scale(s, {l.x == 0 ? 1 : l.x, l.y == 0 ? 1 : l.y, l.z == 0 ? 1 : l.z});
  }
  return s;
}

// An image that keeps its picture's aspect fits it inside its rectangle, centred.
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

// A glyph's pixel size on a tile of this height.
int GlyphPixels(float tileHeight) { return static_cast<int>(std::lround(tileHeight * kGlyphInkShare / kCapHeightEm)); }

bool OffScreen(const Quad& q, const View& view) {
  // Generous: a rotated quad reaches at most its diagonal from the pivot.
  float reach = q.rect.w + q.rect.h;
  float px = q.rect.x + q.pivot.x, py = q.rect.y + q.pivot.y;
  return px + reach < 0 || py + reach < 0 || px - reach > view.screen.x || py - reach > view.screen.y;
}

// Textures a screen is about to need, made before it draws them: every graphic of the loaded
// scenes, shown or not (a hidden play area, closed popups), at the size it has once grown in
// (NominalScale) and at both whole-pixel sizes its rectangle can round to wherever it comes to
// stand. Pictures go to the texture cache's helper thread, smallest first; letters and labels
// are made on this thread, a few in each frame that has time to spare. It changes what is
// cached, never what a draw shows.
class Preparation {
 public:
  // After a change of the scene's structure: asks for what the graphics now need and was not
  // asked for before. New objects are often laid out by their Start, a frame later, so the two
  // frames after a change are planned for again.
  void Plan(TextureCache& textures, const View& view, size_t byteLimit) {
    if (_generation != SceneRegistry::generation()) {
      _generation = SceneRegistry::generation();
      _again = 2;
    } else if (_again > 0) {
      --_again;
    } else {
      return;
    }
    _graphics.clear();
    _tints.clear();
    ForEachRoot([&](GameObject& root) { Walk(root); });
    _pictures.clear();
    _now.clear();
    for (auto& [g, kind] : _graphics) Ask(view, g, kind);
    std::swap(_now, _seen);
    std::stable_sort(_pictures.begin(), _pictures.end(),
                     [](const PictureAsk& a, const PictureAsk& b) { return a.w * a.h < b.w * b.h; });
    for (const PictureAsk& p : _pictures) textures.Prepare(*p.sprite, p.w, p.h, p.tint, byteLimit);
    _pictures.clear();
  }

  // Makes queued letters, then labels, while less than `budgetMs` have gone (none when it is
  // not positive). Letters first: a board shows many at once.
  void MakeText(TextureCache& textures, double budgetMs) {
    if (budgetMs <= 0) return;
    auto t0 = std::chrono::steady_clock::now();
    while (!_glyphs.empty() || !_labels.empty()) {
      std::deque<TextAsk>& queue = _glyphs.empty() ? _labels : _glyphs;
      TextAsk a = std::move(queue.front());
      queue.pop_front();
      if (a.sprite) {
        Color under = textures.PictureCentreColour(*a.sprite) * Color{a.colour.r, a.colour.g, a.colour.b, 1};
        textures.Glyph(a.sprite->glyph, a.px, true, GlyphColour(under));
      } else {
        textures.Label(a.text, a.px, a.bold, a.wrap, a.align, a.colour);
      }
      if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() >= budgetMs) return;
    }
  }

 private:
  struct PictureAsk {
    std::shared_ptr<Sprite> sprite;
    int w, h;
    Color tint;
  };
  // A glyph (sprite set: its letter on a tile of that tint) or a label.
  struct TextAsk {
    std::shared_ptr<Sprite> sprite;
    std::string text;
    int px = 0;
    bool bold = true;
    int wrap = 0;
    TextAlignment align = TextAlignment::Center;
    Color colour;
  };

  void Walk(const GameObject& o) {
    VisitDrawables(
        o, false, [&](const Button* b, const Graphic* target) { _tints.emplace_back(target, b); },
        [&](const Graphic* g, Kind kind) { _graphics.emplace_back(g, kind); });
    for (auto& child : o.children()) Walk(*child);
  }

  static size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
  static size_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  }
  static size_t Rgb(Color c) { return (size_t{Byte(c.r)} << 16) | (size_t{Byte(c.g)} << 8) | Byte(c.b); }

  void Ask(const View& view, const Graphic* g, Kind kind) {
    // The looks it can be drawn in: its colour, and pressed when a button tints it.
    Color looks[2] = {g->color, g->color};
    int lookCount = 1;
    for (auto& [target, button] : _tints)
      if (target == g) {
        looks[0] = g->color * button->CurrentTint();
        looks[1] = g->color * button->pressedColor;
        lookCount = button->interactable ? 2 : 1;
      }
    const Transform& t = g->transform();
    Vector3 scale = NominalScale(t);
    const Sprite* sprite = nullptr;
    std::shared_ptr<Sprite> owned;
    Quad q{};
    if (kind == Kind::Sprite) {
      owned = static_cast<const SpriteRenderer*>(g)->sprite;
      if (owned) q = PlaceRect(t, view, owned->worldSize(), {0.5f, 0.5f}, scale);
    } else if (kind == Kind::Image) {
      auto* img = static_cast<const Image*>(g);
      owned = img->sprite;
      q = PlaceRect(t, view, img->size, img->pivot, scale);
      KeepAspect(*img, q);
    }
    sprite = owned.get();
    size_t sig = Mix(static_cast<size_t>(kind), reinterpret_cast<size_t>(sprite));
    sig = Mix(Mix(sig, Bits(q.rect.w)), Bits(q.rect.h));
    for (int i = 0; i < lookCount; ++i) sig = Mix(sig, Rgb(looks[i]));
    const Text* text = kind == Kind::Text ? static_cast<const Text*>(g) : nullptr;
    Quad box{};
    if (text) {
      box = PlaceRect(t, view, text->size, text->pivot, scale);
      sig = Mix(Mix(Mix(sig, std::hash<std::string>{}(text->text)), Bits(text->fontSize * std::abs(scale.y))),
                Bits(box.rect.w));
    }
    uint64_t id = g->instanceId();
    _now[id] = sig;
    if (auto it = _seen.find(id); it != _seen.end() && it->second == sig) return;

    if (text) {
      if (text->text.empty()) return;
      int px = static_cast<int>(std::lround(text->fontSize * std::abs(scale.y) * view.pixelsPerUnit));
      if (px < 1) return;
      int wrap = std::max(1, static_cast<int>(std::floor(box.rect.w)));
      _labels.push_back({nullptr, text->text, px, text->bold, wrap, text->alignment, looks[0]});
      return;
    }
    if (!sprite || sprite->placeholder || q.rect.w < 0.5f || q.rect.h < 0.5f) return;
    // A rectangle's edges are rounded where it stands, so its size is either whole pixel
    // either side of its exact size.
    int w0 = std::max(1, static_cast<int>(std::floor(q.rect.w + 1e-3f))),
        w1 = std::max(1, static_cast<int>(std::ceil(q.rect.w - 1e-3f)));
    int h0 = std::max(1, static_cast<int>(std::floor(q.rect.h + 1e-3f))),
        h1 = std::max(1, static_cast<int>(std::ceil(q.rect.h - 1e-3f)));
    for (int i = 0; i < lookCount; ++i) {
      for (int w : {w0, w1}) {
        for (int h : {h0, h1}) {
          _pictures.push_back({owned, w, h, looks[i]});
          if (h1 == h0) break;
        }
        if (w1 == w0) break;
      }
      if (sprite->glyph.empty()) continue;
      for (int h : {h0, h1}) {
        int px = GlyphPixels(static_cast<float>(h));
        if (px >= 2) _glyphs.push_back({owned, {}, px, true, 0, TextAlignment::Center, looks[i]});
        if (h1 == h0 || GlyphPixels(static_cast<float>(h1)) == GlyphPixels(static_cast<float>(h0))) break;
      }
    }
  }

  uint64_t _generation = ~uint64_t{0};
  int _again = 0;
  std::vector<std::pair<const Graphic*, Kind>> _graphics;
  std::vector<std::pair<const Graphic*, const Button*>> _tints;
  std::vector<PictureAsk> _pictures;
  std::unordered_map<uint64_t, size_t> _seen, _now;  // graphic -> what was asked for it
  std::deque<TextAsk> _glyphs, _labels;
};
}  // namespace

Color GlyphColour(Color tile) {
  Color opaque{tile.r, tile.g, tile.b, 1};
  if (Color::Contrast(Color::white(), opaque) >= 4.5f) return Color::white();
  if (Color::Contrast(kDarkLetter, opaque) >= 4.5f) return kDarkLetter;
  // Mid tones where neither reaches it: the better of white and black.
  return Color::Contrast(Color::white(), opaque) >= Color::Contrast(Color::black(), opaque) ? Color::white()
                                                                                            : Color::black();
}

void FitToScreen(Vector2 pixels) {
  Camera::SetScreenSize(pixels);
  for (Canvas* c : Live<Canvas>::List()) c->Fit();
}

namespace {
// A graphic's size from frame to frame, so that one that grows or shrinks (its size differs from
// the frame before's) is drawn scaled from one texture at its size at rest, rather than from a
// new texture at every passing size: the size it last stood still at, or, when it was collapsed
// to nothing, the size it has once grown in (NominalScale).
struct Motion {
  float w = 0, h = 0, lastW = 0, lastH = 0;
  int64_t frame = -2, lastFrame = -2;
  float restW = 0, restH = 0;
  // Records this frame's size (a second draw in a frame replaces the first); true when it
  // differs from the size of the frame before.
  bool Update(int64_t now, float nw, float nh) {
    if (frame != now) {
      lastW = w, lastH = h, lastFrame = frame;
      frame = now;
    }
    w = nw, h = nh;
    return lastFrame == now - 1 && (std::abs(lastW - w) > 1e-3f || std::abs(lastH - h) > 1e-3f);
  }
};
// Scaled draws reach at most this far past the size at rest (an overshoot), and a size that
// keeps the shape within this share.
constexpr float kMaxMotionScale = 1.25f;
constexpr float kSameShape = 0.02f;
}  // namespace

struct Renderer::Frame {
  ~Frame() {
    if (scratch) SDL_FreeSurface(scratch);
  }
  SDL_Surface* scratch = nullptr;
  std::unordered_map<uint64_t, Motion> motions;  // by graphic
  Plan plan;
  std::vector<Op> ops, last;  // this draw's and the one the target holds
  std::vector<Item> world;
  std::vector<Layer> layers;
  std::vector<std::pair<const Graphic*, Color>> tints;
  std::unordered_map<uint64_t, size_t> lastIndex;  // owner and part -> index in last
  std::vector<SDL_Rect> damage;
  Vector2 size;
  Color background;
  View view;
  Preparation preparation;
};

Renderer::Renderer(RenderBackend& backend)
    : _backend(backend),
      _textures(std::make_unique<TextureCache>(backend.renderer(), backend.softwareSurface() != nullptr)),
      _frame(std::make_unique<Frame>()) {}

Renderer::~Renderer() = default;

size_t Renderer::cachedTextures() const { return _textures->size(); }

namespace {
// Builds the frame's list of draws from the scene, in draw order.
class OpBuilder {
 public:
  OpBuilder(TextureCache& textures, const View& view, std::vector<Op>& ops,
            std::unordered_map<uint64_t, Motion>& motions, int64_t frame)
      : _textures(textures), _view(view), _ops(ops), _motions(motions), _frame(frame) {}

  void Add(const Graphic* g, Kind kind, Color tint) {
    if (tint.a <= 0) return;
    _owner = g->instanceId();
    _part = 0;
    _alpha = Byte(tint.a);
    const Transform& t = g->transform();
    if (kind == Kind::Sprite) {
      auto* s = static_cast<const SpriteRenderer*>(g);
      if (!s->sprite) return;
      Quad q = PlaceRect(t, _view, s->sprite->worldSize(), {0.5f, 0.5f});
      float k = Moving(t, q, s->sprite->worldSize(), {0.5f, 0.5f}, nullptr);
      Picture(s->sprite.get(), q, tint, 1, k);
      return;
    }
    if (kind == Kind::Image) {
      auto* img = static_cast<const Image*>(g);
      Quad q = PlaceRect(t, _view, img->size, img->pivot);
      KeepAspect(*img, q);
      float k = Moving(t, q, img->size, img->pivot, img);
      float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
      if (fill <= 0) return;
      Picture(img->sprite.get(), q, tint, fill, k);
      return;
    }
    auto* text = static_cast<const Text*>(g);
    if (text->text.empty()) return;
    Quad box = PlaceRect(t, _view, text->size, text->pivot);
    float k = Moving(t, box, text->size, text->pivot, nullptr);
    if (OffScreen(box, _view)) return;
    float scaleY = std::abs(t.lossyScale().y);
    if (k > 0) {
      // Growing or shrinking: the label as it is at rest, scaled.
      const Motion& m = _motions[_owner];
      int px = static_cast<int>(std::lround(text->fontSize * scaleY / k * _view.pixelsPerUnit));
      int wrap = std::max(1, static_cast<int>(std::floor(m.restW)));
      const CachedTexture* label =
          px < 1 ? nullptr : _textures.Label(text->text, px, text->bold, wrap, text->alignment, tint);
      if (!label) return;
      float w = label->width * k, h = label->height * k;
      float x = box.rect.x;
      if (text->alignment == TextAlignment::Center) x += (box.rect.w - w) / 2;
      if (text->alignment == TextAlignment::Right) x += box.rect.w - w;
      PlaceScaled(*label, {x, box.rect.y + (box.rect.h - h) / 2, w, h}, box);
      return;
    }
    int px = static_cast<int>(std::lround(text->fontSize * scaleY * _view.pixelsPerUnit));
    if (px < 1) return;
    int wrap = std::max(1, static_cast<int>(std::floor(box.rect.w)));
    const CachedTexture* label = _textures.Label(text->text, px, text->bold, wrap, text->alignment, tint);
    if (!label) return;
    float x = box.rect.x;
    if (text->alignment == TextAlignment::Center) x += (box.rect.w - label->width) / 2;
    if (text->alignment == TextAlignment::Right) x += box.rect.w - label->width;
    Place(*label, {x, box.rect.y + (box.rect.h - label->height) / 2}, box);
  }

 private:
  // The factor from the graphic's size at rest to its size now (quad q) while it grows or
  // shrinks from a rest of the same shape, by no more than kMaxMotionScale; 0 when it is drawn
  // at its own size. Remembers its sizes (Motion).
  float Moving(const Transform& t, const Quad& q, Vector2 size, Vector2 pivot, const Image* img) {
    Motion& m = _motions[_owner];
    if (q.rect.w < 0.5f || q.rect.h < 0.5f) {
      m.Update(_frame, 0, 0);
      // Only a factor of exactly zero says what it grows back to; a nearly collapsed one keeps
      // what was known.
      Quad n = PlaceRect(t, _view, size, pivot, NominalScale(t));
      if (img) KeepAspect(*img, n);
      if (n.rect.w >= 0.5f && n.rect.h >= 0.5f) m.restW = n.rect.w, m.restH = n.rect.h;
      return 0;
    }
    if (!m.Update(_frame, q.rect.w, q.rect.h)) {
      m.restW = q.rect.w, m.restH = q.rect.h;
      return 0;
    }
    if (m.restW < 0.5f || m.restH < 0.5f) return 0;
    float kx = q.rect.w / m.restW, ky = q.rect.h / m.restH;
    if (std::abs(kx - ky) > kSameShape * std::max(kx, ky) || ky > kMaxMotionScale) return 0;
    return ky;
  }

  // A texture drawn scaled into `rect` (not a plain copy: never cut by a region), turning with
  // `frame` about frame's pivot.
  void PlaceScaled(const CachedTexture& tex, SDL_FRect rect, const Quad& frame) {
    Op op = Base();
    op.texture = &tex;
    op.serial = tex.serial;
    op.dst = rect;
    op.pivot = {frame.rect.x + frame.pivot.x - op.dst.x, frame.rect.y + frame.pivot.y - op.dst.y};
    op.angle = frame.angle;
    op.blend = true;
    op.scaled = true;
    Finish(op);
  }

  // A texture at its own size with its top-left corner at the whole pixel `at` falls in,
  // turning with `frame` about frame's pivot.
  void Place(const CachedTexture& tex, Vector2 at, const Quad& frame) {
    Op op = Base();
    op.texture = &tex;
    op.serial = tex.serial;
    op.dst = {std::floor(at.x), std::floor(at.y), static_cast<float>(tex.width), static_cast<float>(tex.height)};
    op.pivot = {frame.rect.x + frame.pivot.x - op.dst.x, frame.rect.y + frame.pivot.y - op.dst.y};
    op.angle = frame.angle;
    op.blend = !(tex.opaque && _alpha == 255);
    Finish(op);
  }

  // k > 0: growing or shrinking (Moving), drawn scaled from the picture at its size at rest.
  void Picture(const Sprite* sprite, Quad q, Color tint, float fill, float k) {
    if (q.rect.w < 0.5f || q.rect.h < 0.5f || OffScreen(q, _view)) return;
    if (!sprite) {
      q.rect.w *= fill;
      Solid(q, tint);
      return;
    }
    // A missing or damaged picture: a magenta box, with its letter on top, so it shows and plays.
    if (sprite->placeholder) {
      q.rect.w *= fill;
      Solid(q, Color{1, 0, 1, tint.a});
      if (!sprite->glyph.empty() && fill >= 1) Glyph(*sprite, q, tint, 0);
      return;
    }
    // The rectangle to whole pixels: edges rounded, so neighbours meet without gaps or overlaps.
    float x0 = std::round(q.rect.x), y0 = std::round(q.rect.y);
    float x1 = std::round(q.rect.x + q.rect.w), y1 = std::round(q.rect.y + q.rect.h);
    int w = std::max(1, static_cast<int>(x1 - x0)), h = std::max(1, static_cast<int>(y1 - y0));
    Quad snapped = q;
    snapped.rect = {x0, y0, static_cast<float>(w), static_cast<float>(h)};
    snapped.pivot = {q.rect.x + q.pivot.x - x0, q.rect.y + q.pivot.y - y0};
    if (fill < 1) k = 0;
    int tw = w, th = h;
    if (k > 0) {
      const Motion& m = _motions[_owner];
      tw = std::max(1, static_cast<int>(std::lround(m.restW)));
      th = std::max(1, static_cast<int>(std::lround(m.restH)));
      if (tw == w && th == h) k = 0;
    }
    const CachedTexture* tex = _textures.Picture(*sprite, tw, th, tint);
    if (!tex) return;
    Op op = Base();
    op.texture = tex;
    op.serial = tex->serial;
    op.dst = snapped.rect;
    op.pivot = snapped.pivot;
    op.angle = q.angle;
    op.flip = q.flip;
    op.blend = !(tex->opaque && _alpha == 255);
    op.scaled = k > 0;
    if (fill < 1) {
      op.cut = true;
      op.src = {0, 0, static_cast<int>(std::lround(w * fill)), h};
      if (op.src.w <= 0) return;
      op.dst.w = static_cast<float>(op.src.w);
    }
    Finish(op);
    if (!sprite->glyph.empty() && fill >= 1) Glyph(*sprite, snapped, tint, k > 0 ? th : 0);
  }

  // restHeight > 0: the tile grows or shrinks; the letter is drawn scaled from its size on the
  // tile at rest.
  void Glyph(const Sprite& sprite, const Quad& tile, Color tint, int restHeight) {
    int px = GlyphPixels(static_cast<float>(restHeight > 0 ? restHeight : tile.rect.h));
    if (px < 2) return;
    Color under = _textures.PictureCentreColour(sprite) * Color{tint.r, tint.g, tint.b, 1};
    const CachedTexture* g = _textures.Glyph(sprite.glyph, px, true, GlyphColour(under));
    if (!g) return;
    _part = 1;
    float cx = tile.rect.x + tile.rect.w / 2, cy = tile.rect.y + tile.rect.h / 2;
    if (restHeight > 0) {
      float k = tile.rect.h / static_cast<float>(restHeight);
      PlaceScaled(*g, {cx - g->inkCentre.x * k, cy - g->inkCentre.y * k, g->width * k, g->height * k}, tile);
      return;
    }
    Place(*g, {cx - g->inkCentre.x, cy - g->inkCentre.y}, tile);
  }

  void Solid(const Quad& q, Color tint) {
    Op op = Base();
    op.type = Op::Solid;
    double a = q.angle * kDeg2Rad;
    float cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
    SDL_FPoint origin{q.rect.x + q.pivot.x, q.rect.y + q.pivot.y};
    SDL_Color col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    float xs[4] = {0, q.rect.w, q.rect.w, 0}, ys[4] = {0, 0, q.rect.h, q.rect.h};
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i) {
      float dx = xs[i] - q.pivot.x, dy = ys[i] - q.pivot.y;
      op.v[i] = {{origin.x + dx * cs - dy * sn, origin.y + dx * sn + dy * cs}, col, {0, 0}};
      corners[i] = op.v[i].position;
    }
    op.bounds = BoundsOf(corners, 4);
    _ops.push_back(op);
  }

  Op Base() const {
    Op op;
    op.owner = _owner;
    op.part = _part;
    op.alpha = _alpha;
    return op;
  }

  void Finish(Op& op) {
    op.exact = !op.scaled && op.angle == 0 && op.flip == SDL_FLIP_NONE;
    if (op.exact) {
      op.bounds = {static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), static_cast<int>(op.dst.w),
                   static_cast<int>(op.dst.h)};
    } else {
      double a = op.angle * kDeg2Rad;
      float cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
      SDL_FPoint origin{op.dst.x + op.pivot.x, op.dst.y + op.pivot.y};
      float xs[4] = {0, op.dst.w, op.dst.w, 0}, ys[4] = {0, 0, op.dst.h, op.dst.h};
      SDL_FPoint corners[4];
      for (int i = 0; i < 4; ++i) {
        float dx = xs[i] - op.pivot.x, dy = ys[i] - op.pivot.y;
        corners[i] = {origin.x + dx * cs - dy * sn, origin.y + dx * sn + dy * cs};
      }
      op.bounds = BoundsOf(corners, 4);
    }
    _ops.push_back(op);
  }

  TextureCache& _textures;
  const View& _view;
  std::vector<Op>& _ops;
  std::unordered_map<uint64_t, Motion>& _motions;
  int64_t _frame;
  uint64_t _owner = 0;
  uint8_t _part = 0;
  Uint8 _alpha = 255;
};

uint64_t KeyOf(const Op& op) { return op.owner * 2 + op.part; }

// Whether ops[i] is a plain opaque copy that paints every pixel of the region, so that nothing
// drawn before it (the clear included) shows there.
bool Covers(const std::vector<Op>& ops, size_t i, const SDL_Rect& region) {
  if (i >= ops.size()) return false;
  const Op& op = ops[i];
  return op.type == Op::Copy && op.exact && !op.blend && Contains(op.bounds, region);
}

// The first op worth drawing in the region: the last one that covers it, or 0.
size_t FirstVisible(const std::vector<Op>& ops, const SDL_Rect& region) {
  for (size_t i = ops.size(); i-- > 0;)
    if (Covers(ops, i, region)) return i;
  return 0;
}

// Where a frame is drawn: the renderer, and the surface under it when plain copies go straight
// into it (SDL's queue is flushed after each draw SDL makes, so the two keep their order).
struct Target {
  SDL_Renderer* renderer;
  SDL_Surface* surface;
  TextureCache& textures;
  SDL_Surface*& scratch;  // scaled copies' pixels, kept between frames

  void Fill(const SDL_Rect* rect, Color c) {
    if (surface) {
      // The surface's own clip rectangle is the renderer's to set; it is put back as it was.
      SDL_Rect kept;
      SDL_GetClipRect(surface, &kept);
      SDL_SetClipRect(surface, nullptr);
      SDL_FillRect(surface, rect, SDL_MapRGBA(surface->format, Byte(c.r), Byte(c.g), Byte(c.b), 255));
      SDL_SetClipRect(surface, &kept);
      return;
    }
    SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (rect) SDL_RenderFillRect(renderer, rect);
    else SDL_RenderClear(renderer);
  }

  void Clip(const SDL_Rect* rect) { SDL_RenderSetClipRect(renderer, rect); }

  void Run(const Op& op, const SDL_Rect* clip) {
    if (op.type == Op::Copy && surface && op.texture->pixels) {
      if (op.exact && Blit::Copy(surface, op.texture->pixels, op.cut ? &op.src : nullptr, static_cast<int>(op.dst.x),
                                 static_cast<int>(op.dst.y), clip, op.blend, op.alpha))
        return;
      if (op.scaled && !op.cut && op.angle == 0 && op.flip == SDL_FLIP_NONE) {
        int x0 = static_cast<int>(std::lround(op.dst.x)), y0 = static_cast<int>(std::lround(op.dst.y));
        SDL_Rect to{x0, y0, static_cast<int>(std::lround(op.dst.x + op.dst.w)) - x0,
                    static_cast<int>(std::lround(op.dst.y + op.dst.h)) - y0};
        if (Blit::Scaled(surface, op.texture->pixels, to, clip, op.alpha, scratch)) return;
      }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    RunInSdl(op);
    if (surface) SDL_RenderFlush(renderer);
  }

 private:
  void RunInSdl(const Op& op) {
    if (op.type == Op::Solid) {
      static const int idx[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(renderer, nullptr, op.v, 4, idx, 6);
      return;
    }
    SDL_Texture* t = textures.Texture(*op.texture);
    if (!t) return;
    SDL_SetTextureAlphaMod(t, op.alpha);
    SDL_SetTextureBlendMode(t, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (op.exact) {
      SDL_Rect dst{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), static_cast<int>(op.dst.w),
                   static_cast<int>(op.dst.h)};
      SDL_RenderCopy(renderer, t, op.cut ? &op.src : nullptr, &dst);
      return;
    }
    SDL_RenderCopyExF(renderer, t, op.cut ? &op.src : nullptr, &op.dst, op.angle, &op.pivot, op.flip);
  }
};
}  // namespace

bool Renderer::Draw() {
  auto t0 = std::chrono::steady_clock::now();
  bool changed = DrawFrame();
  if (!_backend.renderer()) return changed;
  // What is about to be needed is made in frames with time to spare: their drawing was cheap.
  Frame& f = *_frame;
  f.preparation.Plan(*_textures, f.view, TextureCache::kPrepareBytes);
  double until = changed ? kPrepareUntilMs : kPrepareUntilAtRestMs;
  auto left = [&] {
    return until - std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  // Kept pixels are taken in as they are; a texture costs a copy into fresh memory.
  if (left() > 0)
    _textures->AdoptPrepared(_textures->keepsPixels() ? SIZE_MAX : static_cast<size_t>(left() * kAdoptBytesPerMs));
  f.preparation.MakeText(*_textures, left() - kTextRoomMs);
  return changed;
}

bool Renderer::DrawFrame() {
  SDL_Renderer* r = _backend.renderer();
  _drawCalls = 0;
  if (!r) return false;
  Frame& f = *_frame;
  _textures->BeginFrame();
  View& view = f.view;
  view = View{};
  view.screen = _backend.OutputSize();
  FitToScreen(view.screen);
  Camera* cam = Camera::main();
  float ortho = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 9.6f;
  view.pixelsPerUnit = view.screen.y / (2 * ortho);
  if (cam) view.centre = cam->transform().position().xy();
  Color bg = cam ? cam->backgroundColor : kDefaultBackground;

  // What to draw, in order: the structure from the plan, the orders and tints as they are now.
  if (f.plan.generation != SceneRegistry::generation()) {
    f.plan = Plan{};
    ForEachRoot([&](GameObject& root) { f.plan.Walk(root, -1); });
    f.plan.generation = SceneRegistry::generation();
    // Sizes of graphics gone or hidden are forgotten: shown again, they start from rest.
    for (auto it = f.motions.begin(); it != f.motions.end();)
      it = it->second.frame + 1 < Time::frameCount() ? f.motions.erase(it) : std::next(it);
  }
  f.world.clear();
  f.layers.resize(f.plan.canvases.size());
  for (size_t i = 0; i < f.layers.size(); ++i) {
    f.layers[i].order = f.plan.canvases[i]->sortingOrder;
    f.layers[i].under.clear();
    f.layers[i].items.clear();
  }
  for (const PlanItem& p : f.plan.items) {
    int order = p.graphic->sortingOrder;
    if (p.layer < 0 || p.kind == Kind::Sprite) f.world.push_back({&p, order});
    else
      (order < 0 ? f.layers[static_cast<size_t>(p.layer)].under : f.layers[static_cast<size_t>(p.layer)].items)
          .push_back({&p, order});
  }
  std::stable_sort(f.world.begin(), f.world.end(), ByOrder);
  std::stable_sort(f.layers.begin(), f.layers.end(), ByOrder);
  f.tints.clear();
  for (auto& [button, target] : f.plan.buttons) f.tints.emplace_back(target, button->CurrentTint());
  auto tintOf = [&](const Graphic* g) {
    Color c = g->color;
    for (auto& [target, tint] : f.tints)
      if (target == g) c = g->color * tint;
    return c;
  };

  f.ops.clear();
  OpBuilder build(*_textures, view, f.ops, f.motions, Time::frameCount());
  auto add = [&](const Item& i) { build.Add(i.plan->graphic, i.plan->kind, tintOf(i.plan->graphic)); };
  for (Layer& layer : f.layers) {
    std::stable_sort(layer.under.begin(), layer.under.end(), ByOrder);
    for (const Item& i : layer.under) add(i);
  }
  for (const Item& i : f.world) add(i);
  for (Layer& layer : f.layers) {
    std::stable_sort(layer.items.begin(), layer.items.end(), ByOrder);
    for (const Item& i : layer.items) add(i);
  }

  bool sameTarget = _valid && f.size == view.screen && f.background == bg;
  SDL_Rect screen{0, 0, static_cast<int>(view.screen.x), static_cast<int>(view.screen.y)};
  // Which regions differ from what the target holds: the places of every draw that changed,
  // appeared or went. Draws are matched by their graphic in order, so a change of order counts
  // as a change of both.
  f.damage.clear();
  bool full = !sameTarget;
  if (!full) {
    auto damage = [&](const Op& op) {
      SDL_Rect b;
      if (SDL_IntersectRect(&op.bounds, &screen, &b)) f.damage.push_back(b);
    };
    bool sameKeys = f.ops.size() == f.last.size();
    for (size_t i = 0; sameKeys && i < f.ops.size(); ++i) sameKeys = KeyOf(f.ops[i]) == KeyOf(f.last[i]);
    if (sameKeys) {
      for (size_t i = 0; i < f.ops.size(); ++i)
        if (!SameOp(f.ops[i], f.last[i])) damage(f.ops[i]), damage(f.last[i]);
    } else {
      f.lastIndex.clear();
      for (size_t i = 0; i < f.last.size(); ++i) f.lastIndex.emplace(KeyOf(f.last[i]), i);
      size_t next = 0;  // in last: matches must keep their order
      for (const Op& op : f.ops) {
        auto it = f.lastIndex.find(KeyOf(op));
        if (it == f.lastIndex.end() || it->second < next) {
          damage(op);
          continue;
        }
        for (; next < it->second; ++next) damage(f.last[next]);
        const Op& was = f.last[next++];
        if (!SameOp(op, was)) damage(op), damage(was);
      }
      for (; next < f.last.size(); ++next) damage(f.last[next]);
    }
    if (f.damage.empty()) return false;
    // A draw that is not a plain copy is never cut: a region it touches grows to hold it.
    for (bool grew = true; grew && !full;) {
      grew = false;
      for (const Op& op : f.ops) {
        if (op.exact) continue;
        for (SDL_Rect& d : f.damage) {
          SDL_Rect b;
          if (!Intersects(op.bounds, d) || !SDL_IntersectRect(&op.bounds, &screen, &b) || Contains(d, b)) continue;
          d = Union(d, b);
          grew = true;
        }
      }
      // Regions that overlap become one.
      for (size_t i = 0; i < f.damage.size(); ++i)
        for (size_t j = i + 1; j < f.damage.size();) {
          if (Intersects(f.damage[i], f.damage[j])) {
            f.damage[i] = Union(f.damage[i], f.damage[j]);
            f.damage[j] = f.damage.back();
            f.damage.pop_back();
            grew = true;
            j = i + 1;
          } else {
            ++j;
          }
        }
      long long area = 0;
      for (const SDL_Rect& d : f.damage) area += static_cast<long long>(d.w) * d.h;
      // Region by region costs SDL a pass over every draw each; drawing straight into the
      // target it costs next to nothing, so only a nearly whole screen of damage is drawn whole.
      long long whole = static_cast<long long>(screen.w) * screen.h;
      full = _backend.softwareSurface() ? area * 10 > whole * 9 : area * 2 > whole;
    }
  }
  if (!_retained || !_backend.keepsPixels()) full = full || !f.damage.empty() || !sameTarget;

  Target target{r, _backend.softwareSurface(), *_textures, f.scratch};
  if (target.surface) SDL_RenderFlush(r);
  if (full) {
    target.Clip(nullptr);
    size_t first = FirstVisible(f.ops, screen);
    if (first == 0 && !Covers(f.ops, 0, screen)) target.Fill(nullptr, bg);
    for (size_t i = first; i < f.ops.size(); ++i) target.Run(f.ops[i], nullptr);
    _drawCalls = static_cast<int>(f.ops.size() - first);
  } else {
    for (const SDL_Rect& d : f.damage) {
      target.Clip(&d);
      size_t first = FirstVisible(f.ops, d);
      if (first == 0 && !Covers(f.ops, 0, d)) target.Fill(&d, bg);
      for (size_t i = first; i < f.ops.size(); ++i) {
        const Op& op = f.ops[i];
        if (!Intersects(op.bounds, d)) continue;
        target.Run(op, &d);
        ++_drawCalls;
      }
    }
    target.Clip(nullptr);
  }
  if (target.surface) SDL_RenderFlush(r);
  std::swap(f.ops, f.last);
  f.size = view.screen;
  f.background = bg;
  _valid = true;
  return true;
}

bool Renderer::DrawAndPresent() {
  if (!Draw()) return false;
  _backend.Present();
  return true;
}

bool Renderer::Screenshot(const std::string& file) {
  // A target that does not keep its pixels holds nothing worth reading unless drawn anew.
  if (!_backend.keepsPixels()) Invalidate();
  Draw();
  return _backend.SavePNG(file);
}
