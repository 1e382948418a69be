#include "platform/render/Blit.h"

#include <SDL.h>
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace {
// x / 255 rounded, for x up to 255 * 255 (exact there).
inline unsigned Div255(unsigned x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// One pixel over another: each channel becomes (s * w + d * (256 - w)) / 256, w the source alpha
// (times the overall alpha) stretched to 0..256, and the alpha channel the same with s = 255.
// The four-pixel loop below computes exactly this.
inline uint32_t Over(uint32_t s, uint32_t d, unsigned alpha) {
  unsigned a = s >> 24;
  if (alpha != 255) a = Div255(a * alpha);
  unsigned w = a + (a >> 7), iw = 256 - w;
  unsigned r = (((s >> 16) & 0xFF) * w + ((d >> 16) & 0xFF) * iw) >> 8;
  unsigned g = (((s >> 8) & 0xFF) * w + ((d >> 8) & 0xFF) * iw) >> 8;
  unsigned b = ((s & 0xFF) * w + (d & 0xFF) * iw) >> 8;
  unsigned outA = (255 * w + (d >> 24) * iw) >> 8;
  return (outA << 24) | (r << 16) | (g << 8) | b;
}

// Two pixels (as eight 16-bit lanes) over two others.
inline __m128i OverHalf(__m128i s, __m128i d, __m128i alpha, bool modulate) {
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  if (modulate) {
    a = _mm_add_epi16(_mm_mullo_epi16(a, alpha), _mm_set1_epi16(128));
    a = _mm_srli_epi16(_mm_add_epi16(a, _mm_srli_epi16(a, 8)), 8);
  }
  __m128i w = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
  __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
  // The alpha lanes blend from 255.
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  s = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, w), _mm_mullo_epi16(d, iw)), 8);
}

void BlendRow(uint32_t* dst, const uint32_t* src, int n, unsigned alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i alpha16 = _mm_set1_epi16(static_cast<short>(alpha));
  const bool modulate = alpha != 255;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i sa = _mm_and_si128(s, alphaBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
    if (!modulate && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaBits)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = OverHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alpha16, modulate);
    __m128i hi = OverHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alpha16, modulate);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i)
    if (src[i] >> 24) dst[i] = Over(src[i], dst[i], alpha);
}
}  // namespace

namespace Blit {
bool Copy(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect* part, int x, int y, const SDL_Rect* clip, bool blend,
          uint8_t alpha) {
  if (!dst || !src || dst->format->format != SDL_PIXELFORMAT_ARGB8888 || src->format->format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  SDL_Rect from = part ? *part : SDL_Rect{0, 0, src->w, src->h};
  SDL_Rect whole{0, 0, src->w, src->h};
  if (!SDL_IntersectRect(&from, &whole, &from)) return true;
  SDL_Rect to{x + (from.x - (part ? part->x : 0)), y + (from.y - (part ? part->y : 0)), from.w, from.h};
  SDL_Rect bounds{0, 0, dst->w, dst->h};
  if (clip && !SDL_IntersectRect(clip, &bounds, &bounds)) return true;
  SDL_Rect drawn;
  if (!SDL_IntersectRect(&to, &bounds, &drawn)) return true;
  from.x += drawn.x - to.x;
  from.y += drawn.y - to.y;
  if (blend && alpha == 0) return true;
  auto* dstRow = static_cast<uint8_t*>(dst->pixels) + drawn.y * dst->pitch + drawn.x * 4;
  auto* srcRow = static_cast<const uint8_t*>(src->pixels) + from.y * src->pitch + from.x * 4;
  for (int row = 0; row < drawn.h; ++row, dstRow += dst->pitch, srcRow += src->pitch) {
    if (blend) {
      BlendRow(reinterpret_cast<uint32_t*>(dstRow), reinterpret_cast<const uint32_t*>(srcRow), drawn.w, alpha);
    } else {
      std::memcpy(dstRow, srcRow, static_cast<size_t>(drawn.w) * 4);
    }
  }
  return true;
}

bool Scaled(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect& to, const SDL_Rect* clip, uint8_t alpha,
            SDL_Surface*& scratch) {
  if (!dst || !src || dst->format->format != SDL_PIXELFORMAT_ARGB8888 || src->format->format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  if (to.w <= 0 || to.h <= 0 || alpha == 0) return true;
  if (!scratch || scratch->w < to.w || scratch->h < to.h) {
    int w = std::max(to.w, scratch ? scratch->w : 0), h = std::max(to.h, scratch ? scratch->h : 0);
    if (scratch) SDL_FreeSurface(scratch);
    scratch = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scratch) return false;
  }
  SDL_Rect into{0, 0, to.w, to.h};
  if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(src), nullptr, scratch, &into) != 0) return false;
  return Copy(dst, scratch, &into, to.x, to.y, clip, true, alpha);
}
}  // namespace Blit
