// Plain copies of 32-bit ARGB pixels straight into a software target, for the renderer's most
// common draw: a texture at its own size at a whole-pixel place, opaque or alpha-blended, with
// an overall alpha; and the same scaled, for graphics that grow or shrink. SDL's own blitters do the same a pixel at a time; these take four at once
// (SSE2) and skip runs that are fully transparent or, copied as they are, fully opaque.
// Depends on SDL's surface type only.
#pragma once

#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace Blit {
// Copies src (or its part `part`, null for all of it) with its top-left corner at (x, y) of
// dst, inside `clip` (null: all of dst). With blend, each pixel is laid over what is there by
// its alpha times alpha/255 ("over", straight alpha; an opaque pixel at alpha 255 replaces what
// is there exactly); without, pixels replace what is there, alpha included. Both surfaces must
// be ARGB8888; false, drawing nothing, when they are not.
bool Copy(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect* part, int x, int y, const SDL_Rect* clip, bool blend,
          uint8_t alpha);
// src scaled (linear filtering, as SDL's scaled copies) to fill `to`, then laid over dst as
// Copy does with blend, inside `clip`. The whole of src is scaled whatever the clip, so a clip
// never changes the pixels drawn. `scratch` holds the scaled pixels between calls (grown when
// too small; the caller frees it). False, drawing nothing, for other pixel formats.
bool Scaled(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect& to, const SDL_Rect* clip, uint8_t alpha,
            SDL_Surface*& scratch);
}  // namespace Blit
