// The draws straight into a software target that the busiest frames are made of, at 1080 × 1920:
// a found-word band turned diagonally and a quarter turn (as SDL's software renderer draws
// them, the baseline), a popup's panel drawn scaled as it grows in, and at its own size, and
// finding what of a picture is opaque.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Blit.h"

namespace {
constexpr int kWidth = 1080, kHeight = 1920;

// A picture like the game's bands and panels: opaque inside, corners rounded by `r` with edges
// fading out over a few pixels, clear beyond.
SDL_Surface* Rounded(int w, int h, uint32_t rgb, float r) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = std::max(0.0f, std::max(r - x - 0.5f, x + 0.5f - (w - r))),
            dy = std::max(0.0f, std::max(r - y - 0.5f, y + 0.5f - (h - r)));
      float out = std::sqrt(dx * dx + dy * dy) - (r - 3);  // 3 pixels of fading edge
      uint32_t a = out <= 0 ? 255 : out >= 3 ? 0 : static_cast<uint32_t>(255 * (1 - out / 3));
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = a << 24 | rgb;
    }
  return s;
}

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  Target() { SDL_FillRect(surface, nullptr, 0xFF2040A0); }
  ~Target() { SDL_FreeSurface(surface); }
};

// A band as long as a board's diagonal, turned as a diagonal word's is; and a column's.
void Band(benchmark::State& state, double angle, int length, bool bySdl) {
  Target target;
  SDL_Surface* band = Rounded(length, 98, 0x56B4E9, 49);
  const SDL_FPoint centre{length / 2.0f, 49};
  const SDL_FRect to{60, 900, static_cast<float>(length), 98};
  SDL_Renderer* renderer = bySdl ? SDL_CreateSoftwareRenderer(target.surface) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, band) : nullptr;
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureAlphaMod(texture, 153);
  }
  for (auto _ : state) {
    if (renderer) {
      SDL_RenderCopyExF(renderer, texture, nullptr, &to, angle, &centre, SDL_FLIP_NONE);
      SDL_RenderFlush(renderer);
    } else {
      Blit::Turned(target.surface, band, {static_cast<int>(to.x), static_cast<int>(to.y), length, 98}, angle, centre.x,
                   centre.y, 0, nullptr, 153);
    }
    benchmark::ClobberMemory();
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(band);
}
void BM_DiagonalBand(benchmark::State& state) { Band(state, 45, 958, false); }
void BM_DiagonalBandBySdl(benchmark::State& state) { Band(state, 45, 958, true); }
void BM_ColumnBand(benchmark::State& state) { Band(state, 90, 585, false); }
void BM_ColumnBandBySdl(benchmark::State& state) { Band(state, 90, 585, true); }
BENCHMARK(BM_DiagonalBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagonalBandBySdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnBandBySdl)->Unit(benchmark::kMicrosecond);

// The win popup's panel (900 × 1100 at rest) growing in, drawn a little larger than at rest, and
// at rest as a plain copy, the least a frame showing it costs.
void BM_PanelScaled(benchmark::State& state) {
  Target target;
  SDL_Surface* panel = Rounded(900, 1100, 0xF4F1E8, 40);
  SDL_Surface* scratch = nullptr;
  for (auto _ : state) {
    Blit::Scaled(target.surface, panel, {70, 346, 940, 1148}, nullptr, 255, scratch);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(scratch);
  SDL_FreeSurface(panel);
}
void BM_PanelAtRest(benchmark::State& state) {
  Target target;
  SDL_Surface* panel = Rounded(900, 1100, 0xF4F1E8, 40);
  for (auto _ : state) {
    Blit::Copy(target.surface, panel, nullptr, 90, 370, nullptr, true, 255);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(panel);
}
// A line of text growing in: strokes across clear space, no two rows alike.
void BM_LabelScaled(benchmark::State& state) {
  Target target;
  SDL_Surface* label = SDL_CreateRGBSurfaceWithFormat(0, 700, 60, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 700; ++x) {
      int stroke = (x * 7 + y * 3) % 41;
      uint32_t a = y < 8 || y > 52 ? 0 : stroke < 6 ? 255 : stroke < 9 ? static_cast<uint32_t>(stroke * 25) : 0;
      static_cast<uint32_t*>(label->pixels)[y * (label->pitch / 4) + x] = a << 24 | 0x1B1F2A;
    }
  SDL_Surface* scratch = nullptr;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i)
      Blit::Scaled(target.surface, label, {184, 400 + i * 70, 712, 61}, nullptr, 255, scratch);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(scratch);
  SDL_FreeSurface(label);
}
BENCHMARK(BM_LabelScaled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelScaled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelAtRest)->Unit(benchmark::kMicrosecond);

// Finding the opaque inside of a new background picture as large as a 1440 × 3120 screen covered
// (read once per picture, in the frame it is first drawn).
void BM_OpaqueInsideOfABackground(benchmark::State& state) {
  SDL_Surface* picture = Rounded(1756, 3120, 0x3060A0, 8);
  for (auto _ : state) benchmark::DoNotOptimize(Blit::OpaqueInside(picture));
  SDL_FreeSurface(picture);
}
BENCHMARK(BM_OpaqueInsideOfABackground)->Unit(benchmark::kMicrosecond);
}  // namespace
