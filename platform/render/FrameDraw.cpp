#include "platform/render/FrameDraw.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/render/Blit.h"
#include "platform/render/TextureCache.h"

namespace Render {
namespace {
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

// Where a scaled copy lands: its rectangle's edges rounded to whole pixels.
SDL_Rect ScaledTo(const Op& op) {
  int x0 = static_cast<int>(std::lround(op.dst.x)), y0 = static_cast<int>(std::lround(op.dst.y));
  return {x0, y0, static_cast<int>(std::lround(op.dst.x + op.dst.w)) - x0,
          static_cast<int>(std::lround(op.dst.y + op.dst.h)) - y0};
}

// A large picture's opaque inside (Blit::OpaqueInside), worked out once per texture: serials are
// never reused, and forgetting them all now and then only costs working some out again. Working
// one out reads the whole picture (a few ms for a screenful at 1440 × 3120), so a frame works out
// at most one (`fresh` counts down); the others are not known to hide anything until a later frame.
SDL_Rect InsideOf(const CachedTexture& t, int& fresh) {
  thread_local std::unordered_map<uint64_t, SDL_Rect> known;
  if (auto it = known.find(t.serial); it != known.end()) return it->second;
  if (fresh <= 0) return {0, 0, 0, 0};
  --fresh;
  if (known.size() >= 1024) known.clear();
  return known[t.serial] = Blit::OpaqueInside(t.pixels);
}

// The pixels a draw straight into the target certainly paints opaque, replacing what is under
// them (empty when none are known): a copy that does not blend, a fill of an opaque pixel, and
// the opaque inside of a large picture copied or scaled at full alpha (a scaled pixel whose pair
// of pixels both lie inside is opaque too; one pixel more is kept clear of the edge).
SDL_Rect Hides(const Op& op, const SDL_Rect& screen, int& fresh) {
  const SDL_Rect none{0, 0, 0, 0};
  if (op.alpha != 255) return none;
  if (op.type == Op::Fill) return op.pixel >> 24 == 255 ? op.bounds : none;
  const Direct way = DirectWay(op);
  if (way == Direct::Copy && !op.blend) return op.bounds;
  if ((way != Direct::Copy && way != Direct::Scaled) ||
      static_cast<int64_t>(op.bounds.w) * op.bounds.h * 16 < static_cast<int64_t>(screen.w) * screen.h)
    return none;
  const SDL_Rect in = InsideOf(*op.texture, fresh);
  if (in.w <= 0 || in.h <= 0) return none;
  if (way == Direct::Copy) {
    SDL_Rect part = op.cut ? op.src : SDL_Rect{0, 0, op.texture->width, op.texture->height}, inPart;
    if (!SDL_IntersectRect(&in, &part, &inPart)) return none;
    return {static_cast<int>(op.dst.x) + inPart.x - part.x, static_cast<int>(op.dst.y) + inPart.y - part.y, inPart.w,
            inPart.h};
  }
  // Pixel i of the scaled copy samples the picture at (i + 0.5) / k - 0.5.
  const SDL_Rect to = ScaledTo(op);
  auto span = [](int from, int length, int size, int into, int& first, int& last) {
    double k = static_cast<double>(into) / size;
    first = static_cast<int>(std::ceil((from + 0.5) * k - 0.5)) + 1;
    last = static_cast<int>(std::floor((from + length - 0.5) * k - 0.5)) - 1;
  };
  int x0, x1, y0, y1;
  span(in.x, in.w, op.texture->width, to.w, x0, x1);
  span(in.y, in.h, op.texture->height, to.h, y0, y1);
  if (x1 < x0 || y1 < y0) return none;
  return {to.x + x0, to.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A draw after others that hides a large part of the target, and the part it hides.
struct Hider {
  size_t index;
  SDL_Rect rect;
};

void FindHiders(const Target& target, const std::vector<Op>& ops, const SDL_Rect& screen, std::vector<Hider>& hiders) {
  hiders.clear();
  int fresh = 1;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (!target.Direct(ops[i])) continue;
    SDL_Rect hidden = Hides(ops[i], screen, fresh);
    if (!SDL_IntersectRect(&hidden, &screen, &hidden) ||
        static_cast<int64_t>(hidden.w) * hidden.h * 32 < static_cast<int64_t>(screen.w) * screen.h)
      continue;
    hiders.push_back({i, hidden});
  }
}

// The rectangles of `pieces` less `cut`: each piece it overlaps becomes the strips around it.
void Subtract(std::vector<SDL_Rect>& pieces, const SDL_Rect& cut) {
  for (size_t i = pieces.size(); i-- > 0;) {
    SDL_Rect p = pieces[i], both;
    if (!SDL_IntersectRect(&p, &cut, &both)) continue;
    pieces[i] = pieces.back();
    pieces.pop_back();
    if (both.y > p.y) pieces.push_back({p.x, p.y, p.w, both.y - p.y});
    if (both.y + both.h < p.y + p.h) pieces.push_back({p.x, both.y + both.h, p.w, p.y + p.h - both.y - both.h});
    if (both.x > p.x) pieces.push_back({p.x, both.y, both.x - p.x, both.h});
    if (both.x + both.w < p.x + p.w) pieces.push_back({both.x + both.w, both.y, p.x + p.w - both.x - both.w, both.h});
  }
}

// Draws ops[i] inside clip (null: the whole target), leaving out what later draws hide: wholly,
// or, when it is drawn straight into the pixels (where a clip never changes a pixel drawn),
// piece by piece. False when nothing of it was left to draw.
bool DrawUnhidden(Target& target, const std::vector<Op>& ops, size_t i, const SDL_Rect* clip, const SDL_Rect& screen,
                  const std::vector<Hider>& hiders, std::vector<SDL_Rect>& pieces) {
  const Op& op = ops[i];
  SDL_Rect area;
  if (!SDL_IntersectRect(&op.bounds, clip ? clip : &screen, &area)) return false;
  pieces.assign(1, area);
  bool cut = false;
  for (const Hider& h : hiders) {
    if (h.index <= i || !Intersects(h.rect, area)) continue;
    cut = true;
    Subtract(pieces, h.rect);
    if (pieces.empty()) return false;
  }
  if (!cut || !target.Direct(op)) {
    target.Run(op, clip);
    return true;
  }
  for (const SDL_Rect& piece : pieces) target.Run(op, &piece);
  return true;
}
}  // namespace

bool Target::Direct(const Op& op) const {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (op.type == Op::Fill) return true;
  return op.type == Op::Copy && op.texture->pixels && op.texture->pixels->format->format == SDL_PIXELFORMAT_ARGB8888 &&
         DirectWay(op) != Render::Direct::None;
}

void Target::Fill(const SDL_Rect* rect, Color c) {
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

void Target::Clip(const SDL_Rect* rect) { SDL_RenderSetClipRect(renderer, rect); }

void Target::Run(const Op& op, const SDL_Rect* clip) {
  if (op.type == Op::Fill) {
    SDL_Rect to{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), static_cast<int>(op.dst.w),
                static_cast<int>(op.dst.h)};
    if (surface && Blit::Fill(surface, op.pixel, to, clip, op.alpha)) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, (op.pixel >> 16) & 0xFF, (op.pixel >> 8) & 0xFF, op.pixel & 0xFF,
                           static_cast<Uint8>((op.pixel >> 24) * op.alpha / 255));
    SDL_RenderFillRect(renderer, &to);
    if (surface) SDL_RenderFlush(renderer);
    return;
  }
  if (op.type == Op::Copy && surface && op.texture->pixels) {
    const SDL_Surface* pixels = op.texture->pixels;
    switch (DirectWay(op)) {
      case Direct::Copy:
        if (Blit::Copy(surface, pixels, op.cut ? &op.src : nullptr, static_cast<int>(op.dst.x),
                       static_cast<int>(op.dst.y), clip, op.blend, op.alpha))
          return;
        break;
      case Direct::Scaled:
        if (Blit::Scaled(surface, pixels, ScaledTo(op), clip, op.alpha, scratch)) return;
        break;
      case Direct::Turned:
        // Where SDL would put it: its rectangle cut to whole pixels.
        if (Blit::Turned(surface, pixels,
                         {static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), static_cast<int>(op.dst.w),
                          static_cast<int>(op.dst.h)},
                         op.angle, op.pivot.x, op.pivot.y, op.flip, clip, op.alpha))
          return;
        break;
      case Direct::None: break;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  RunInSdl(op);
  if (surface) SDL_RenderFlush(renderer);
}

void Target::RunInSdl(const Op& op) {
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

int DrawOps(Target& target, const std::vector<Op>& ops, const std::vector<SDL_Rect>& regions, bool full,
            const SDL_Rect& screen, Color bg) {
  int calls = 0;
  if (target.surface) SDL_RenderFlush(target.renderer);
  thread_local std::vector<Hider> hiders;
  thread_local std::vector<SDL_Rect> pieces;
  if (full) {
    target.Clip(nullptr);
    size_t first = FirstVisible(ops, screen);
    if (first == 0 && !Covers(ops, 0, screen)) target.Fill(nullptr, bg);
    FindHiders(target, ops, screen, hiders);
    for (size_t i = first; i < ops.size(); ++i) calls += DrawUnhidden(target, ops, i, nullptr, screen, hiders, pieces);
  } else {
    FindHiders(target, ops, screen, hiders);
    for (const SDL_Rect& d : regions) {
      target.Clip(&d);
      size_t first = FirstVisible(ops, d);
      if (first == 0 && !Covers(ops, 0, d)) target.Fill(&d, bg);
      for (size_t i = first; i < ops.size(); ++i) calls += DrawUnhidden(target, ops, i, &d, screen, hiders, pieces);
    }
    target.Clip(nullptr);
  }
  if (target.surface) SDL_RenderFlush(target.renderer);
  return calls;
}
}  // namespace Render
