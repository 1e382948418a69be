#include "platform/render/FrameDraw.h"

#include <cmath>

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
}  // namespace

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
      case Direct::Scaled: {
        int x0 = static_cast<int>(std::lround(op.dst.x)), y0 = static_cast<int>(std::lround(op.dst.y));
        SDL_Rect to{x0, y0, static_cast<int>(std::lround(op.dst.x + op.dst.w)) - x0,
                    static_cast<int>(std::lround(op.dst.y + op.dst.h)) - y0};
        if (Blit::Scaled(surface, pixels, to, clip, op.alpha, scratch)) return;
        break;
      }
      case Direct::Turned:
        // Where SDL would put it: its rectangle's corner cut to whole pixels.
        if (Blit::Turned(surface, pixels, static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), op.angle, op.pivot.x,
                         op.pivot.y, op.flip, clip, op.alpha))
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
  if (full) {
    target.Clip(nullptr);
    size_t first = FirstVisible(ops, screen);
    if (first == 0 && !Covers(ops, 0, screen)) target.Fill(nullptr, bg);
    for (size_t i = first; i < ops.size(); ++i) target.Run(ops[i], nullptr);
    calls = static_cast<int>(ops.size() - first);
  } else {
    for (const SDL_Rect& d : regions) {
      target.Clip(&d);
      size_t first = FirstVisible(ops, d);
      if (first == 0 && !Covers(ops, 0, d)) target.Fill(&d, bg);
      for (size_t i = first; i < ops.size(); ++i) {
        const Op& op = ops[i];
        if (!Intersects(op.bounds, d)) continue;
        target.Run(op, &d);
        ++calls;
      }
    }
    target.Clip(nullptr);
  }
  if (target.surface) SDL_RenderFlush(target.renderer);
  return calls;
}
}  // namespace Render
