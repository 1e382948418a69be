#include "platform/render/Blit.h"

#include <SDL.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// x / 255 rounded, for x up to 255 * 255 (exact there).
inline unsigned Div255(unsigned x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// One pixel over another: each channel becomes (s * w + d * (256 - w)) / 256, w the source alpha
// (times the overall alpha) stretched to 0..256, and the alpha channel the same with s = 255.
// Every kind of row below computes exactly this.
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

}  // namespace

namespace Blit {
// One pixel at a time: the reference every faster kind of row must match exactly.
struct PixelRows {
  static void BlendRow(uint32_t* dst, const uint32_t* src, int n, unsigned alpha) {
    if (alpha == 255) {
      for (int i = 0; i < n; ++i) {
        uint32_t a = src[i] >> 24;
        if (a == 255) dst[i] = src[i];
        else if (a) dst[i] = Over(src[i], dst[i], 255);
      }
      return;
    }
    for (int i = 0; i < n; ++i)
      if (src[i] >> 24) dst[i] = Over(src[i], dst[i], alpha);
  }
  static void FillRow(uint32_t* dst, uint32_t pixel, int n, unsigned alpha) {
    unsigned a = pixel >> 24;
    if (alpha != 255) a = Div255(a * alpha);
    if (a == 0) return;
    if (a == 255 && alpha == 255) {
      std::fill(dst, dst + n, pixel);
      return;
    }
    for (int i = 0; i < n; ++i) dst[i] = Over(pixel, dst[i], alpha);
  }
};

#ifdef __SSE2__
// Four pixels at once; runs of four clear pixels are skipped and four opaque ones copied.
struct Sse2Rows {
  // Two pixels (as eight 16-bit lanes) over two others.
  static __m128i OverHalf(__m128i s, __m128i d, __m128i alpha, bool modulate) {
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

  static void BlendRow(uint32_t* dst, const uint32_t* src, int n, unsigned alpha) {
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
  // A row of one pixel: the blend's arithmetic with the source's share worked out once.
  static void FillRow(uint32_t* dst, uint32_t pixel, int n, unsigned alpha) {
    unsigned a = pixel >> 24;
    if (alpha != 255) a = Div255(a * alpha);
    if (a == 0) return;  // what BlendRow leaves: weight 0 keeps every channel
    if (a == 255 && alpha == 255) {
      std::fill(dst, dst + n, pixel);
      return;
    }
    unsigned w = a + (a >> 7);
    const __m128i zero = _mm_setzero_si128();
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel | 0xFF000000u)), zero);
    const __m128i sw = _mm_mullo_epi16(s16, _mm_set1_epi16(static_cast<short>(w)));
    const __m128i iw = _mm_set1_epi16(static_cast<short>(256 - w));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      __m128i lo = _mm_srli_epi16(_mm_add_epi16(sw, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), iw)), 8);
      __m128i hi = _mm_srli_epi16(_mm_add_epi16(sw, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), iw)), 8);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) dst[i] = Over(pixel, dst[i], alpha);
  }
};
#endif

template <class Rows>
bool Drawing<Rows>::Copy(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect* part, int x, int y,
                         const SDL_Rect* clip, bool blend, uint8_t alpha) {
  if (!dst || !src || dst->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      src->format->format != SDL_PIXELFORMAT_ARGB8888)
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
      Rows::BlendRow(reinterpret_cast<uint32_t*>(dstRow), reinterpret_cast<const uint32_t*>(srcRow), drawn.w, alpha);
    } else {
      std::memcpy(dstRow, srcRow, static_cast<size_t>(drawn.w) * 4);
    }
  }
  return true;
}

template <class Rows>
bool Drawing<Rows>::Scaled(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect& to, const SDL_Rect* clip,
                           uint8_t alpha, SDL_Surface*& scratch) {
  if (!dst || !src || dst->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      src->format->format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  if (to.w <= 0 || to.h <= 0 || alpha == 0 || src->w <= 0 || src->h <= 0) return true;
  SDL_Rect bounds{0, 0, dst->w, dst->h};
  if (clip && !SDL_IntersectRect(clip, &bounds, &bounds)) return true;
  SDL_Rect drawn;
  if (!SDL_IntersectRect(&to, &bounds, &drawn)) return true;
  // Where each pixel's centre falls in src (16.16, pixel centres at whole numbers), clamped to
  // the edge pixels' centres; a pixel's value depends on its place in `to` alone, never on the
  // clip, so regions drawn apart meet without a seam.
  auto place = [](int i, int from, int into) {
    int64_t at = ((2 * static_cast<int64_t>(i) + 1) * from << 16) / (2 * static_cast<int64_t>(into)) - 32768;
    return std::clamp<int64_t>(at, 0, static_cast<int64_t>(from - 1) << 16);
  };
  // Columns of src the drawn part reads.
  const int firstCol = static_cast<int>(place(drawn.x - to.x, src->w, to.w) >> 16);
  const int lastCol =
      std::min(src->w - 1, static_cast<int>(place(drawn.x + drawn.w - 1 - to.x, src->w, to.w) >> 16) + 1);
  const int span = lastCol - firstCol + 1;
  // Scratch: row 0 two source rows mixed, row 1 one row of the drawing's pixels.
  const int need = std::max(span, drawn.w);
  if (!scratch || scratch->w < need || scratch->h < 2) {
    int w = std::max(need, scratch ? scratch->w : 0);
    if (scratch) SDL_FreeSurface(scratch);
    scratch = SDL_CreateRGBSurfaceWithFormat(0, w, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scratch) return false;
  }
  auto scratchRow = [&](int i) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(scratch->pixels) + i * scratch->pitch);
  };
  uint32_t* out = scratchRow(1);
  // Per column: which pair of source pixels (from firstCol) and the right one's share out of 256.
  thread_local std::vector<uint32_t> cols;
  cols.resize(static_cast<size_t>(drawn.w));
  for (int i = 0; i < drawn.w; ++i) {
    int64_t at = place(drawn.x + i - to.x, src->w, to.w);
    cols[i] = static_cast<uint32_t>(((at >> 16) - firstCol) << 8 | ((at >> 8) & 0xFF));
  }
  // a and b mixed, b's share w out of 256, channel by channel (two channels per multiply).
  auto mix = [](uint32_t a, uint32_t b, uint32_t w) {
    uint32_t iw = 256 - w;
    uint32_t rb = (((a & 0xFF00FFu) * iw + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    uint32_t ag = (((a >> 8) & 0xFF00FFu) * iw + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
  };
  const size_t spanBytes = static_cast<size_t>(span) * 4;
  auto srcRow = [&](int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch) + firstCol;
  };
  // Runs of equal source rows (over the columns read), numbered: mixing two rows of one run gives
  // that row, and one row gives the same pixels wherever it is drawn, so pictures with long runs
  // of equal rows (an overlay, a panel's plain middle) are worked out once per run.
  const int firstRow = static_cast<int>(place(drawn.y - to.y, src->h, to.h) >> 16);
  const int lastRow =
      std::min(src->h - 1, static_cast<int>(place(drawn.y + drawn.h - 1 - to.y, src->h, to.h) >> 16) + 1);
  thread_local std::vector<int> runs;
  runs.assign(static_cast<size_t>(lastRow - firstRow + 1), 0);
  for (int y = firstRow + 1; y <= lastRow; ++y)
    runs[y - firstRow] = runs[y - 1 - firstRow] + (std::memcmp(srcRow(y - 1), srcRow(y), spanBytes) != 0);
  uint32_t* mixed = scratchRow(0);
  int lastRun = -1;   // the run `out` was made from, -1 for none or for two rows mixed
  bool flat = false;  // every pixel of `out` is out[0]
  auto* dstRow = static_cast<uint8_t*>(dst->pixels) + drawn.y * dst->pitch + drawn.x * 4;
  for (int row = 0; row < drawn.h; ++row, dstRow += dst->pitch) {
    int64_t at = place(drawn.y + row - to.y, src->h, to.h);
    int y0 = static_cast<int>(at >> 16), y1 = std::min(y0 + 1, src->h - 1);
    uint32_t wy = static_cast<uint32_t>((at >> 8) & 0xFF);
    int run = runs[y0 - firstRow];
    const uint32_t* from = srcRow(y0);
    if (wy != 0 && runs[y1 - firstRow] != run) {
      const uint32_t* r1 = srcRow(y1);
      for (int c = 0; c < span; ++c) mixed[c] = mix(from[c], r1[c], wy);
      from = mixed;
      run = -1;
    }
    if (run < 0 || run != lastRun) {
      for (int i = 0; i < drawn.w; ++i) {
        uint32_t k = cols[i], c = k >> 8, w = k & 0xFF;
        out[i] = w == 0 ? from[c] : mix(from[c], from[c + 1], w);
      }
      flat = std::all_of(out + 1, out + drawn.w, [&](uint32_t p) { return p == out[0]; });
      lastRun = run;
    }
    if (flat) Rows::FillRow(reinterpret_cast<uint32_t*>(dstRow), out[0], drawn.w, alpha);
    else Rows::BlendRow(reinterpret_cast<uint32_t*>(dstRow), out, drawn.w, alpha);
  }
  return true;
}

template <class Rows>
bool Drawing<Rows>::Fill(SDL_Surface* dst, uint32_t pixel, const SDL_Rect& to, const SDL_Rect* clip, uint8_t alpha) {
  if (!dst || dst->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  SDL_Rect bounds{0, 0, dst->w, dst->h};
  if (clip && !SDL_IntersectRect(clip, &bounds, &bounds)) return true;
  SDL_Rect drawn;
  if (alpha == 0 || !SDL_IntersectRect(&to, &bounds, &drawn)) return true;
  auto* row = static_cast<uint8_t*>(dst->pixels) + drawn.y * dst->pitch + drawn.x * 4;
  for (int y = 0; y < drawn.h; ++y, row += dst->pitch)
    Rows::FillRow(reinterpret_cast<uint32_t*>(row), pixel, drawn.w, alpha);
  return true;
}
template struct Drawing<PixelRows>;
#ifdef __SSE2__
template struct Drawing<Sse2Rows>;
#endif
}  // namespace Blit
