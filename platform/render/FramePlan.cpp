#include "platform/render/FramePlan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Registry.h"

namespace Render {
void Plan::Walk(const GameObject& o, int layer) {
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

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameOp(const Op& a, const Op& b) {
  if (a.type != b.type || a.alpha != b.alpha || a.blend != b.blend || a.scaled != b.scaled) return false;
  if (a.type == Op::Fill) return a.pixel == b.pixel && SameRect(a.dst, b.dst);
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

Direct DirectWay(const Op& op) {
  if (op.type != Op::Copy) return Direct::None;
  if (op.exact) return Direct::Copy;
  if (op.cut) return Direct::None;
  if (op.angle == 0 && op.flip == SDL_FLIP_NONE) return op.scaled ? Direct::Scaled : Direct::None;
  // SDL draws a whole turn unflipped as a plain copy.
  if (op.flip == SDL_FLIP_NONE && static_cast<int>(op.angle / 360) == op.angle / 360) return Direct::None;
  if (!op.blend || static_cast<int>(op.dst.w) < 1 || static_cast<int>(op.dst.h) < 1) return Direct::None;
  return Direct::Turned;
}

uint64_t KeyOf(const Op& op) { return op.owner * 2 + op.part; }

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

Color GlyphColours::Of(Color tile) {
  for (const auto& [under, letter] : _known)
    if (under.r == tile.r && under.g == tile.g && under.b == tile.b) return letter;
  Color letter = GlyphColour(tile);
  if (_known.size() >= kMax) _known.erase(_known.begin());
  _known.emplace_back(tile, letter);
  return letter;
}

namespace {
auto ByOrder = [](const auto& a, const auto& b) { return a.order < b.order; };

// Scaled draws reach at most this far past the size at rest (an overshoot), and a size that
// keeps the shape within this share.
constexpr float kMaxMotionScale = 1.25f;
constexpr float kSameShape = 0.02f;

// Builds the frame's list of draws from the scene, in draw order.
class OpBuilder {
 public:
  OpBuilder(TextureCache& textures, const View& view, std::vector<Op>& ops,
            std::unordered_map<uint64_t, Motion>& motions, GlyphColours& glyphColours, int64_t frame)
      : _textures(textures), _view(view), _ops(ops), _motions(motions), _glyphColours(glyphColours), _frame(frame) {}

  void Add(const Graphic* g, Kind kind, Color tint, Piece piece = Piece::Whole) {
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
      Picture(s->sprite.get(), q, tint, 1, k, piece);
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
  void Picture(const Sprite* sprite, Quad q, Color tint, float fill, float k, Piece piece = Piece::Whole) {
    if (q.rect.w < 0.5f || q.rect.h < 0.5f || OffScreen(q, _view)) return;
    if (!sprite) {
      q.rect.w *= fill;
      Solid(q, tint);
      return;
    }
    // A missing or damaged picture: a magenta box, with its letter on top, so it shows and plays.
    if (sprite->placeholder) {
      q.rect.w *= fill;
      if (piece != Piece::Letter) Solid(q, Color{1, 0, 1, tint.a});
      if (piece != Piece::Picture && !sprite->glyph.empty() && fill >= 1) Glyph(*sprite, q, tint, 0);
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
    if (std::optional<uint32_t> flat = _textures.FlatPixel(*sprite)) {
      if (piece != Piece::Letter) Flat(*flat, q, snapped, tint, fill);
      if (piece != Piece::Picture && !sprite->glyph.empty() && fill >= 1) Glyph(*sprite, snapped, tint, 0);
      return;
    }
    int tw = w, th = h;
    if (k > 0) {
      const Motion& m = _motions[_owner];
      tw = std::max(1, static_cast<int>(std::lround(m.restW)));
      th = std::max(1, static_cast<int>(std::lround(m.restH)));
      if (tw == w && th == h) k = 0;
    }
    const int glyphRest = k > 0 ? th : 0;
    if (piece == Piece::Letter) {
      if (!sprite->glyph.empty() && fill >= 1) Glyph(*sprite, snapped, tint, glyphRest);
      return;
    }
    // A stand-in of another size may come (TextureCache::Picture); it is drawn scaled.
    const size_t leftOut = _textures.leftOut();
    const CachedTexture* tex = _textures.Picture(*sprite, tw, th, tint, fill >= 1);
    if (!tex) {
      // Left out until it is made: its own colour stands in, so a late background does not show
      // the camera's colour first; the picture's arrival is a new op, whose damage redraws it.
      if (_textures.leftOut() > leftOut && q.angle == 0 && q.flip == SDL_FLIP_NONE)
        if (std::optional<uint32_t> standIn = _textures.LateStandIn(*sprite)) Flat(*standIn, q, snapped, tint, fill);
      return;
    }
    if (tex->width != tw || tex->height != th) {
      k = static_cast<float>(h) / static_cast<float>(tex->height);
      th = tex->height;
    }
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
    if (piece == Piece::Picture) return;
    if (!sprite->glyph.empty() && fill >= 1) Glyph(*sprite, snapped, tint, glyphRest);
  }

  // A picture of one flat colour: its pixel, tinted as a texture would be, laid over the
  // rectangle (cut to its filled share), or a solid quad when it is turned or flipped.
  void Flat(uint32_t pixel, const Quad& q, const Quad& snapped, Color tint, float fill) {
    const uint32_t mr = Byte(tint.r), mg = Byte(tint.g), mb = Byte(tint.b);
    uint32_t r = ((pixel >> 16) & 0xFF) * mr / 255, g = ((pixel >> 8) & 0xFF) * mg / 255, b = (pixel & 0xFF) * mb / 255;
    pixel = (pixel & 0xFF000000u) | r << 16 | g << 8 | b;
    if (q.angle != 0 || q.flip != SDL_FLIP_NONE) {
      Quad cut = q;
      cut.rect.w *= fill;
      Solid(cut, Color{r / 255.0f, g / 255.0f, b / 255.0f, (pixel >> 24) / 255.0f * tint.a});
      return;
    }
    Op op = Base();
    op.type = Op::Fill;
    op.pixel = pixel;
    op.dst = snapped.rect;
    if (fill < 1) op.dst.w = std::round(snapped.rect.w * fill);
    if (op.dst.w <= 0) return;
    op.exact = true;
    op.bounds = {static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), static_cast<int>(op.dst.w),
                 static_cast<int>(op.dst.h)};
    _ops.push_back(op);
  }

  // restHeight > 0: the tile grows or shrinks; the letter is drawn scaled from its size on the
  // tile at rest.
  void Glyph(const Sprite& sprite, const Quad& tile, Color tint, int restHeight) {
    int px = GlyphPixels(static_cast<float>(restHeight > 0 ? restHeight : tile.rect.h));
    if (px < 2) return;
    Color under = _textures.PictureCentreColour(sprite) * Color{tint.r, tint.g, tint.b, 1};
    const CachedTexture* g = _textures.Glyph(sprite.glyph, px, true, _glyphColours.Of(under));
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
  GlyphColours& _glyphColours;
  int64_t _frame;
  uint64_t _owner = 0;
  uint8_t _part = 0;
  Uint8 _alpha = 255;
};
}  // namespace

void FramePlan::List(TextureCache& textures, const View& view, std::vector<Op>& ops) {
  // What to draw, in order: the structure from the plan, the orders and tints as they are now.
  if (_plan.generation != SceneRegistry::generation()) {
    _plan = Plan{};
    ForEachRoot([&](GameObject& root) { _plan.Walk(root, -1); });
    _plan.generation = SceneRegistry::generation();
    // Sizes of graphics gone or hidden are forgotten: shown again, they start from rest.
    for (auto it = _motions.begin(); it != _motions.end();)
      it = it->second.frame + 1 < Time::frameCount() ? _motions.erase(it) : std::next(it);
  }
  _world.clear();
  _layers.resize(_plan.canvases.size());
  for (size_t i = 0; i < _layers.size(); ++i) {
    _layers[i].order = _plan.canvases[i]->sortingOrder;
    _layers[i].under.clear();
    _layers[i].items.clear();
  }
  for (const PlanItem& p : _plan.items) {
    int order = p.graphic->sortingOrder;
    if (p.layer < 0 || p.kind == Kind::Sprite) {
      auto* s = p.kind == Kind::Sprite ? static_cast<const SpriteRenderer*>(p.graphic) : nullptr;
      if (s && s->letterSortingOrder != SpriteRenderer::kLetterWithPicture && s->sprite && !s->sprite->glyph.empty()) {
        _world.push_back({&p, order, Piece::Picture});
        _world.push_back({&p, s->letterSortingOrder, Piece::Letter});
      } else {
        _world.push_back({&p, order});
      }
    } else
      (order < 0 ? _layers[static_cast<size_t>(p.layer)].under : _layers[static_cast<size_t>(p.layer)].items)
          .push_back({&p, order});
  }
  std::stable_sort(_world.begin(), _world.end(), ByOrder);
  std::stable_sort(_layers.begin(), _layers.end(), ByOrder);
  _tints.clear();
  for (auto& [button, target] : _plan.buttons) _tints.emplace_back(target, button->CurrentTint());
  auto tintOf = [&](const Graphic* g) {
    Color c = g->color;
    for (auto& [target, tint] : _tints)
      if (target == g) c = g->color * tint;
    return c;
  };

  ops.clear();
  OpBuilder build(textures, view, ops, _motions, _glyphColours, Time::frameCount());
  auto add = [&](const Item& i) { build.Add(i.plan->graphic, i.plan->kind, tintOf(i.plan->graphic), i.piece); };
  for (Layer& layer : _layers) {
    std::stable_sort(layer.under.begin(), layer.under.end(), ByOrder);
    for (const Item& i : layer.under) add(i);
  }
  for (const Item& i : _world) add(i);
  for (Layer& layer : _layers) {
    std::stable_sort(layer.items.begin(), layer.items.end(), ByOrder);
    for (const Item& i : layer.items) add(i);
  }
}

bool Damage::Find(const std::vector<Op>& ops, const std::vector<Op>& last, const SDL_Rect& screen, bool direct,
                  std::vector<SDL_Rect>& regions, bool& full) {
  // Draws are matched by their graphic in order, so a change of order counts as a change of both.
  regions.clear();
  full = false;
  auto damage = [&](const Op& op) {
    SDL_Rect b;
    if (SDL_IntersectRect(&op.bounds, &screen, &b)) regions.push_back(b);
  };
  bool sameKeys = ops.size() == last.size();
  for (size_t i = 0; sameKeys && i < ops.size(); ++i) sameKeys = KeyOf(ops[i]) == KeyOf(last[i]);
  if (sameKeys) {
    for (size_t i = 0; i < ops.size(); ++i)
      if (!SameOp(ops[i], last[i])) damage(ops[i]), damage(last[i]);
  } else {
    _lastIndex.clear();
    for (size_t i = 0; i < last.size(); ++i) _lastIndex.emplace(KeyOf(last[i]), i);
    size_t next = 0;  // in last: matches must keep their order
    for (const Op& op : ops) {
      auto it = _lastIndex.find(KeyOf(op));
      if (it == _lastIndex.end() || it->second < next) {
        damage(op);
        continue;
      }
      for (; next < it->second; ++next) damage(last[next]);
      const Op& was = last[next++];
      if (!SameOp(op, was)) damage(op), damage(was);
    }
    for (; next < last.size(); ++next) damage(last[next]);
  }
  if (regions.empty()) return false;
  // A draw that is not a plain copy is never cut: a region it touches grows to hold it.
  for (bool grew = true; grew && !full;) {
    grew = false;
    for (const Op& op : ops) {
      // Drawn straight into the pixels, a copy gives each pixel the same value however it is
      // clipped (DirectWay), so a region's edge may cut it too.
      if (op.exact || (direct && DirectWay(op) != Direct::None)) continue;
      for (SDL_Rect& d : regions) {
        SDL_Rect b;
        if (!Intersects(op.bounds, d) || !SDL_IntersectRect(&op.bounds, &screen, &b) || Contains(d, b)) continue;
        d = Union(d, b);
        grew = true;
      }
    }
    // Regions that overlap become one.
    for (size_t i = 0; i < regions.size(); ++i)
      for (size_t j = i + 1; j < regions.size();) {
        if (Intersects(regions[i], regions[j])) {
          regions[i] = Union(regions[i], regions[j]);
          regions[j] = regions.back();
          regions.pop_back();
          grew = true;
          j = i + 1;
        } else {
          ++j;
        }
      }
    long long area = 0;
    for (const SDL_Rect& d : regions) area += static_cast<long long>(d.w) * d.h;
    // Region by region costs SDL a pass over every draw each; drawing straight into the
    // target it costs next to nothing, so only a nearly whole screen of damage is drawn whole.
    long long whole = static_cast<long long>(screen.w) * screen.h;
    full = direct ? area * 10 > whole * 9 : area * 2 > whole;
  }
  return true;
}
}  // namespace Render
