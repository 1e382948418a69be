#include "platform/render/Blit.h"

#include <SDL.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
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

// SDL's own blends, which round otherwise than Over: its x86 blitter for pixels with alpha at an
// overall alpha of 255 (each term shifted down on its own), and its generated ARGB8888 one for the
// rest (the source premultiplied, then divided by 255). What depends on the source pixel alone is
// kept for the next: a turned picture's inside is one colour pixel after pixel. Two channels are
// worked at once, 16 bits apart; no channel's sum reaches the next.
class SdlBlend {
 public:
  explicit SdlBlend(unsigned alpha) : _alpha(alpha) { Take(0); }

  uint32_t Over(uint32_t s, uint32_t d) {
    if (s != _s) Take(s);
    if (_a == 0) return d;
    if (_whole) return s;
    const uint32_t rb = d & 0xFF00FFu, ag = (d >> 8) & 0xFF00FFu;
    if (_alpha == 255) return _share + ((((rb * _ia) >> 8) & 0xFF00FFu) | ((ag * _ia) & 0xFF00FF00u));
    // x / 255 rounded down for x up to 255 * 255, channel by channel.
    auto div255 = [](uint32_t x) { return ((x + 0x10001u + ((x >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu; };
    return _share + (div255(rb * _ia) | div255(ag * _ia) << 8);
  }

 private:
  void Take(uint32_t s) {
    _s = s;
    const uint32_t a = s >> 24;
    auto ch = [s](int shift) { return (s >> shift) & 0xFF; };
    if (_alpha == 255) {
      _a = a, _ia = 255 - a, _whole = a == 255;
      _share = ((255 * a) >> 8) << 24 | ((ch(16) * a) >> 8) << 16 | ((ch(8) * a) >> 8) << 8 | ((ch(0) * a) >> 8);
      return;
    }
    _a = a * _alpha / 255, _ia = 255 - _a, _whole = false;
    _share = _a << 24 | (ch(16) * _a / 255) << 16 | (ch(8) * _a / 255) << 8 | (ch(0) * _a / 255);
  }

  const unsigned _alpha;
  uint32_t _s = 0, _a = 0, _ia = 255, _share = 0;
  bool _whole = false;
};

// a and b mixed, b's share w out of 256, channel by channel (two channels per multiply): each
// channel (a * (256 - w) + b * w) / 256 rounded down.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t iw = 256 - w;
  uint32_t rb = (((a & 0xFF00FFu) * iw + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  uint32_t ag = (((a >> 8) & 0xFF00FFu) * iw + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

constexpr double kPi = 3.14159265358979323846;

// [first, last) of the whole numbers r with lo <= base + r * step < hi.
void Within(int64_t base, int64_t step, int64_t lo, int64_t hi, int64_t& first, int64_t& last) {
  auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  if (step == 0) {
    bool in = lo <= base && base < hi;
    first = in ? INT32_MIN : 0;
    last = in ? INT32_MAX : 0;
    return;
  }
  if (step > 0) {
    first = -floorDiv(base - lo, step);  // ceil((lo - base) / step)
    last = -floorDiv(base - hi, step);
    return;
  }
  first = floorDiv(base - hi, -step) + 1;
  last = floorDiv(base - lo, -step) + 1;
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
  // Two rows mixed, the second's share w out of 256.
  static void MixRow(uint32_t* out, const uint32_t* a, const uint32_t* b, int n, uint32_t w) {
    for (int i = 0; i < n; ++i) out[i] = Mix(a[i], b[i], w);
  }
  // A row resampled: cols[i] is the index of the left pixel of a pair, shifted up 8, and the right
  // one's share out of 256; a share of 0 takes the left pixel alone (the right may lie past the row).
  static void Resample(uint32_t* out, const uint32_t* from, const uint32_t* cols, int n) {
    for (int i = 0; i < n; ++i) {
      uint32_t k = cols[i], c = k >> 8, w = k & 0xFF;
      out[i] = w == 0 ? from[c] : Mix(from[c], from[c + 1], w);
    }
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
  // Mix's arithmetic in 16-bit lanes: no channel's sum passes 255 * 256.
  static __m128i MixHalf(__m128i a, __m128i b, __m128i w) {
    __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, iw), _mm_mullo_epi16(b, w)), 8);
  }
  static void MixRow(uint32_t* out, const uint32_t* a, const uint32_t* b, int n, uint32_t w) {
    const __m128i zero = _mm_setzero_si128(), w16 = _mm_set1_epi16(static_cast<short>(w));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      __m128i lo = MixHalf(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero), w16);
      __m128i hi = MixHalf(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero), w16);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) out[i] = Mix(a[i], b[i], w);
  }
  static void Resample(uint32_t* out, const uint32_t* from, const uint32_t* cols, int n) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      uint32_t k[4], left[4], right[4];
      for (int j = 0; j < 4; ++j) {
        k[j] = cols[i + j];
        uint32_t c = k[j] >> 8;
        left[j] = from[c];
        right[j] = from[c + ((k[j] & 0xFF) != 0)];
      }
      __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left));
      __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(right));
      // Each pixel's share spread over its four lanes.
      __m128i w = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(k)), _mm_set1_epi32(0xFF));
      __m128i wlo = _mm_unpacklo_epi32(w, w), whi = _mm_unpackhi_epi32(w, w);
      wlo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wlo, _MM_SHUFFLE(0, 0, 0, 0)), _MM_SHUFFLE(2, 2, 2, 2));
      whi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(whi, _MM_SHUFFLE(0, 0, 0, 0)), _MM_SHUFFLE(2, 2, 2, 2));
      __m128i lo = MixHalf(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero), wlo);
      __m128i hi = MixHalf(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero), whi);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    PixelRows::Resample(out + i, from, cols + i, n - i);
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
  // Per column: which pair of source pixels (from firstCol) and the right one's share out of 256
  // (Resample).
  thread_local std::vector<uint32_t> cols;
  cols.resize(static_cast<size_t>(drawn.w));
  for (int i = 0; i < drawn.w; ++i) {
    int64_t at = place(drawn.x + i - to.x, src->w, to.w);
    cols[i] = static_cast<uint32_t>(((at >> 16) - firstCol) << 8 | ((at >> 8) & 0xFF));
  }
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
      Rows::MixRow(mixed, from, r1, span, wy);
      from = mixed;
      run = -1;
    }
    if (run < 0 || run != lastRun) {
      Rows::Resample(out, from, cols.data(), drawn.w);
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
namespace {
// Turned at src's own size.
void TurnedAtSize(SDL_Surface* dst, const SDL_Surface* src, int x, int y, double angle, float centreX, float centreY,
                  int flip, const SDL_Rect* clip, uint8_t alpha) {
  const int w = src->w, h = src->h;
  // The turned copy's box, as SDL works it out: around the corner pixels' centres turned, in
  // doubles (its results are floored, so the arithmetic must be SDL's to the last bit).
  const double rad = angle * (kPi / 180.0);
  const double sinA = std::sin(rad), cosA = std::cos(rad);
  auto turn = [&](double sx, double sy, double& tx, double& ty) {
    sx -= centreX;
    sy -= centreY;
    tx = cosA * sx - sinA * sy;
    ty = sinA * sx + cosA * sy;
    tx += centreX;
    ty += centreY;
  };
  double xs[4], ys[4];
  turn(0.5, 0.5, xs[0], ys[0]);
  turn(w - 0.5, 0.5, xs[1], ys[1]);
  turn(0.5, h - 0.5, xs[2], ys[2]);
  turn(w - 0.5, h - 0.5, xs[3], ys[3]);
  auto least = [](const double* v) { return std::min(std::min(v[0], v[1]), std::min(v[2], v[3])); };
  auto most = [](const double* v) { return std::max(std::max(v[0], v[1]), std::max(v[2], v[3])); };
  SDL_Rect box{static_cast<int>(std::floor(least(xs))), static_cast<int>(std::floor(least(ys))), 0, 0};
  box.w = static_cast<int>(std::ceil(most(xs))) - box.x;
  box.h = static_cast<int>(std::ceil(most(ys))) - box.y;
  // A quarter turn (or none, only flipped) moves whole pixels; the box keeps its corner.
  const int quarters = static_cast<int>(angle / 90);
  const bool square = quarters == angle / 90;
  const int quarter = ((quarters % 4) + 4) % 4;
  if (square) {
    box.w = quarter & 1 ? h : w;
    box.h = quarter & 1 ? w : h;
  }
  SDL_Rect placed{x + box.x, y + box.y, box.w, box.h};
  SDL_Rect bounds{0, 0, dst->w, dst->h};
  if (clip && !SDL_IntersectRect(clip, &bounds, &bounds)) return;
  SDL_Rect drawn;
  if (box.w <= 0 || box.h <= 0 || !SDL_IntersectRect(&placed, &bounds, &drawn)) return;
  const bool flipX = flip & 1, flipY = flip & 2;
  const int srcStride = src->pitch / 4;
  const auto* pixels = static_cast<const uint32_t*>(src->pixels);
  SdlBlend blend(alpha);
  auto* dstRow = static_cast<uint8_t*>(dst->pixels) + drawn.y * dst->pitch;
  if (square) {
    // Where the copy's pixel (0, 0) comes from in src, and the steps along its row and down it.
    int bx = flipX ? -1 : 1, py = flipY ? -1 : 1;  // one pixel across, one row down, as flipped
    int stepX[2], rowEnd[2];                       // (column, row)
    int signX = 1, signY = 1;
    switch (quarter) {
      case 0:
        stepX[0] = bx, stepX[1] = 0;
        rowEnd[0] = -w * stepX[0], rowEnd[1] = py;
        break;
      case 1:
        stepX[0] = 0, stepX[1] = -py;
        rowEnd[0] = bx, rowEnd[1] = -stepX[1] * h;
        signY = -1;
        break;
      case 2:
        stepX[0] = -bx, stepX[1] = 0;
        rowEnd[0] = -w * stepX[0], rowEnd[1] = -py;
        signX = signY = -1;
        break;
      default:
        stepX[0] = 0, stepX[1] = py;
        rowEnd[0] = -bx, rowEnd[1] = -stepX[1] * h;
        signX = -1;
        break;
    }
    if (flipX) signX = -signX;
    if (flipY) signY = -signY;
    const int startCol = signX < 0 ? w - 1 : 0, startRow = signY < 0 ? h - 1 : 0;
    // A row of the copy ends box.w steps along, then steps on by rowEnd.
    const int downCol = box.w * stepX[0] + rowEnd[0], downRow = box.w * stepX[1] + rowEnd[1];
    for (int py0 = drawn.y; py0 < drawn.y + drawn.h; ++py0, dstRow += dst->pitch) {
      const int ry = py0 - placed.y, rx0 = drawn.x - placed.x;
      int col = startCol + ry * downCol + rx0 * stepX[0], row = startRow + ry * downRow + rx0 * stepX[1];
      auto* out = reinterpret_cast<uint32_t*>(dstRow) + drawn.x;
      for (int i = 0; i < drawn.w; ++i, col += stepX[0], row += stepX[1])
        out[i] = blend.Over(pixels[row * srcStride + col], out[i]);
    }
    return;
  }
  // Each pixel of the copy samples src at its centre turned back, in 16.16 steps along the row,
  // filtered between the four pixels about it; pixels whose four are not all inside src stay clear.
  const int isin = static_cast<int>(-sinA * 65536.0), icos = static_cast<int>(cosA * 65536.0);
  const int cx = static_cast<int>(centreX * 65536.0), cy = static_cast<int>(centreY * 65536.0);
  constexpr int kHalf = 1 << 15;
  // The samples that fall inside: [lo, hi) in 16.16, as flipping counts from the other edge.
  const int64_t loX = flipX ? 1 << 16 : 0, hiX = static_cast<int64_t>(flipX ? w : w - 1) << 16;
  const int64_t loY = flipY ? 1 << 16 : 0, hiY = static_cast<int64_t>(flipY ? h : h - 1) << 16;
  auto lerp = [](int a, int b, int t) { return (((b - a) * t) >> 16) + a; };
  for (int py0 = drawn.y; py0 < drawn.y + drawn.h; ++py0, dstRow += dst->pitch) {
    const int ry = py0 - placed.y;
    double srcX = box.x + 0 + 0.5 - centreX;
    double srcY = box.y + ry + 0.5 - centreY;
    const int sdx = static_cast<int>((icos * srcX - isin * srcY) + cx - kHalf);
    const int sdy = static_cast<int>((isin * srcX + icos * srcY) + cy - kHalf);
    int64_t f0, l0, f1, l1;
    Within(sdx, icos, loX, hiX, f0, l0);
    Within(sdy, isin, loY, hiY, f1, l1);
    const int64_t from = std::max<int64_t>({f0, f1, drawn.x - placed.x});
    const int64_t to = std::min<int64_t>({l0, l1, drawn.x + drawn.w - placed.x});
    auto* out = reinterpret_cast<uint32_t*>(dstRow) + placed.x;
    for (int rx = static_cast<int>(from); rx < to; ++rx) {
      const int sx = sdx + rx * icos, sy = sdy + rx * isin;
      int dx = sx >> 16, dy = sy >> 16;
      if (flipX) dx = w - 1 - dx;
      if (flipY) dy = h - 1 - dy;
      const uint32_t* at = pixels + dy * srcStride + dx;
      uint32_t c00 = at[0], c01 = at[1], c10 = at[srcStride], c11 = at[srcStride + 1];
      if (flipX) std::swap(c00, c01), std::swap(c10, c11);
      if (flipY) std::swap(c00, c10), std::swap(c01, c11);
      uint32_t p = c00;  // four equal pixels filter to that pixel
      if (c01 != c00 || c10 != c00 || c11 != c00) {
        const int ex = sx & 0xFFFF, ey = sy & 0xFFFF;
        p = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          auto ch = [&](uint32_t c) { return static_cast<int>((c >> shift) & 0xFF); };
          int t1 = lerp(ch(c00), ch(c01), ex) & 0xFF;
          int t2 = lerp(ch(c10), ch(c11), ex) & 0xFF;
          p |= static_cast<uint32_t>(lerp(t1, t2, ey) & 0xFF) << shift;
        }
      }
      out[rx] = blend.Over(p, out[rx]);
    }
  }
}
}  // namespace

bool Turned(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect& to, double angle, float centreX, float centreY,
            int flip, const SDL_Rect* clip, uint8_t alpha) {
  if (!dst || !src || dst->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      src->format->format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  if (alpha == 0 || src->w <= 0 || src->h <= 0 || to.w <= 0 || to.h <= 0) return true;
  if (to.w == src->w && to.h == src->h) {
    TurnedAtSize(dst, src, to.x, to.y, angle, centreX, centreY, flip, clip, alpha);
    return true;
  }
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool made = sized && SDL_SoftStretchLinear(const_cast<SDL_Surface*>(src), nullptr, sized, nullptr) == 0;
  if (made) TurnedAtSize(dst, sized, to.x, to.y, angle, centreX, centreY, flip, clip, alpha);
  if (sized) SDL_FreeSurface(sized);
  return made;
}

SDL_Rect OpaqueInside(const SDL_Surface* src) {
  if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || src->w <= 0 || src->h <= 0) return {0, 0, 0, 0};
  // Each row's opaque run through the centre column; then, of a few bands of rows about the
  // centre (the corners' rounding cut off by more or less), the one whose common run makes the
  // largest rectangle.
  const int w = src->w, h = src->h, cx = w / 2;
  std::vector<int> left(static_cast<size_t>(h)), right(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    // Eight pixels at a time while all are opaque (their alphas' AND is), then one at a time.
    auto opaque8 = [row](int at) {
      uint32_t all = 0xFFFFFFFFu;
      for (int i = 0; i < 8; ++i) all &= row[at + i];
      return all >> 24 == 255;
    };
    int l = cx, r = cx;
    if (row[cx] >> 24 == 255) {
      while (l >= 8 && opaque8(l - 8)) l -= 8;
      while (l > 0 && row[l - 1] >> 24 == 255) --l;
      while (r + 8 <= w && opaque8(r)) r += 8;
      while (r < w && row[r] >> 24 == 255) ++r;
    }
    left[static_cast<size_t>(y)] = l, right[static_cast<size_t>(y)] = r;
  }
  int top = h / 2, bottom = h / 2;  // the rows about the centre whose runs are not empty
  while (top > 0 && right[static_cast<size_t>(top - 1)] > left[static_cast<size_t>(top - 1)]) --top;
  while (bottom < h && right[static_cast<size_t>(bottom)] > left[static_cast<size_t>(bottom)]) ++bottom;
  SDL_Rect best{0, 0, 0, 0};
  for (int share : {0, 64, 32, 16, 8, 4}) {
    int inset = share ? (bottom - top) / share : 0, y0 = top + inset, y1 = bottom - inset;
    if (y1 <= y0) continue;
    int l = 0, r = w;
    for (int y = y0; y < y1; ++y)
      l = std::max(l, left[static_cast<size_t>(y)]), r = std::min(r, right[static_cast<size_t>(y)]);
    if (r > l && static_cast<int64_t>(r - l) * (y1 - y0) > static_cast<int64_t>(best.w) * best.h)
      best = {l, y0, r - l, y1 - y0};
  }
  return best;
}

template struct Drawing<PixelRows>;
#ifdef __SSE2__
template struct Drawing<Sse2Rows>;
#endif
}  // namespace Blit
