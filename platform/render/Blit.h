// Plain copies of 32-bit ARGB pixels straight into a software target, for the renderer's most
// common draw: a texture at its own size at a whole-pixel place, opaque or alpha-blended, with
// an overall alpha; the same scaled, for graphics that grow or shrink; and one pixel value laid over
// a rectangle. SDL's own blitters do the same a pixel at a time; where the compiler targets SSE2
// these take four at once and skip runs that are fully transparent or, copied as they are, fully
// opaque; elsewhere (ARM phones, WebAssembly) they go a pixel at a time, to the same pixels.
// Depends on SDL's surface type only.
#pragma once

#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace Blit {
// The rows a drawing is made of: a pixel at a time (every build), or four at once (only where
// the compiler targets SSE2). Both give exactly the same pixels.
struct PixelRows;
struct Sse2Rows;

template <class Rows>
struct Drawing {
  // Copies src (or its part `part`, null for all of it) with its top-left corner at (x, y) of
  // dst, inside `clip` (null: all of dst). With blend, each pixel is laid over what is there by
  // its alpha times alpha/255 ("over", straight alpha; an opaque pixel at alpha 255 replaces what
  // is there exactly); without, pixels replace what is there, alpha included. Both surfaces must
  // be ARGB8888; false, drawing nothing, when they are not.
  static bool Copy(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect* part, int x, int y, const SDL_Rect* clip,
                   bool blend, uint8_t alpha);
  // src scaled (linear filtering) to fill `to`, then laid over dst as Copy does with blend, inside
  // `clip`. Only the part inside the clip and dst is worked out, and each pixel's value depends
  // on its place in `to` alone, so a clip never changes the pixels drawn. `scratch` holds a row
  // or two of pixels between calls (grown when too small; the caller frees it). False, drawing
  // nothing, for other pixel formats.
  static bool Scaled(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect& to, const SDL_Rect* clip, uint8_t alpha,
                     SDL_Surface*& scratch);
  // One ARGB pixel value laid over dst in the rectangle `to`, inside `clip`, exactly as Copy with
  // blend lays a picture of nothing but that pixel: for flat pictures (a dimming overlay), drawn
  // at any size without scaling anything. False, drawing nothing, for other pixel formats.
  static bool Fill(SDL_Surface* dst, uint32_t pixel, const SDL_Rect& to, const SDL_Rect* clip, uint8_t alpha);
};

// What this build draws with, and the pixel-at-a-time drawing builds without SSE2 use, kept
// callable everywhere so that it is tested against the other.
#ifdef __SSE2__
using Native = Drawing<Sse2Rows>;
#else
using Native = Drawing<PixelRows>;
#endif
using Portable = Drawing<PixelRows>;

// src (ARGB8888, blended) drawn into the rectangle `to`, turned `angle` degrees clockwise about
// `centre` (relative to `to`) and flipped by `flip` (1: across, 2: upside down, as
// SDL_RendererFlip), its alpha times alpha/255, inside `clip` (null: all of dst): exactly the
// pixels SDL 2's software renderer draws for that SDL_RenderCopyEx on x86, filtered as a texture
// of linear scale mode (at another size than src's, stretched first with SDL's own linear
// stretch, as SDL does). SDL makes a turned copy of the whole picture every call and lays it
// over; this works out only the pixels inside the clip and inside the picture, and each pixel
// depends on its place alone, so a clip never changes the pixels drawn. False, drawing nothing,
// for other pixel formats or when the stretch fails.
bool Turned(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect& to, double angle, float centreX, float centreY,
            int flip, const SDL_Rect* clip, uint8_t alpha);

// A rectangle of src's pixels (ARGB8888) that are all opaque, as large as a quick search about
// the centre finds (a panel's inside, short of its rounded corners); empty for none or for other
// pixel formats. What a plain or scaled copy of it at full alpha lays there replaces what is
// under it, so a caller may leave what is under it undrawn.
SDL_Rect OpaqueInside(const SDL_Surface* src);

inline constexpr auto Copy = &Native::Copy;
inline constexpr auto Scaled = &Native::Scaled;
inline constexpr auto Fill = &Native::Fill;
}  // namespace Blit
