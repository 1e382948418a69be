// Drawing a frame's list of draws: leaving out what a later opaque draw paints over (a panel's
// inside, plain or growing in, a copy that does not blend, an opaque fill) must give exactly the
// pixels of drawing every draw in order, whole frames and regions alike.
#include "platform/render/FrameDraw.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/TextureCache.h"

namespace {
using Render::Op;

constexpr int kW = 96, kH = 72;

uint32_t Random() { return static_cast<uint32_t>(std::rand()) << 16 ^ static_cast<uint32_t>(std::rand()); }

// A texture that owns its pixels.
struct Texture : CachedTexture {
  ~Texture() { SDL_FreeSurface(pixels); }
};

// A picture: opaque inside with a translucent rim and clear corners (a panel), or random pixels.
std::unique_ptr<Texture> Picture(int w, int h, bool panel, uint64_t serial) {
  auto t = std::make_unique<Texture>();
  t->pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  t->width = w, t->height = h, t->serial = serial;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      bool corner = std::min(x, w - 1 - x) + std::min(y, h - 1 - y) < 4;
      uint32_t p = Random();
      if (panel) p = corner ? 0 : edge < 2 ? (p & 0x7FFFFFFFu) : (p | 0xFF000000u);
      static_cast<uint32_t*>(t->pixels->pixels)[y * (t->pixels->pitch / 4) + x] = p;
    }
  return t;
}

Op Copy(const CachedTexture& t, int x, int y, bool blend, uint8_t alpha) {
  Op op;
  op.texture = &t, op.serial = t.serial;
  op.dst = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(t.width), static_cast<float>(t.height)};
  op.blend = blend, op.alpha = alpha, op.exact = true;
  op.bounds = {x, y, t.width, t.height};
  return op;
}
Op Scaled(const CachedTexture& t, SDL_FRect to, uint8_t alpha) {
  Op op;
  op.texture = &t, op.serial = t.serial, op.dst = to, op.alpha = alpha, op.scaled = true;
  op.bounds = {static_cast<int>(to.x) - 2, static_cast<int>(to.y) - 2, static_cast<int>(to.w) + 5,
               static_cast<int>(to.h) + 5};
  return op;
}
Op Fill(uint32_t pixel, SDL_Rect to, uint8_t alpha) {
  Op op;
  op.type = Op::Fill, op.pixel = pixel, op.alpha = alpha, op.exact = true;
  op.dst = {static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.w), static_cast<float>(to.h)};
  op.bounds = to;
  return op;
}
Op Turned(const CachedTexture& t, int x, int y, double angle) {
  Op op = Copy(t, x, y, true, 153);
  op.exact = false, op.angle = angle, op.pivot = {t.width / 2.0f, t.height / 2.0f};
  int r = t.width + t.height;
  op.bounds = {x + t.width / 2 - r, y + t.height / 2 - r, 2 * r, 2 * r};
  return op;
}

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  TextureCache textures{renderer, true};
  SDL_Surface* scratch = nullptr;
  Render::Target target{renderer, surface, textures, scratch};
  ~Target() {
    if (scratch) SDL_FreeSurface(scratch);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  uint32_t At(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }
};

int Differ(const Target& a, const Target& b) {
  int n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

TEST(FrameDraw, LeavingOutWhatOpaqueDrawsHideChangesNoPixel) {
  // Random frames: a background, pictures and fills of every kind under and over panels (plain,
  // growing or shrinking, at full alpha and not), opaque fills and copies that do not blend.
  std::srand(31);
  const SDL_Rect screen{0, 0, kW, kH};
  const Color bg{0.2f, 0.3f, 0.4f, 1};
  int hidden = 0;
  for (int n = 0; n < 60; ++n) {
    std::vector<std::unique_ptr<Texture>> pictures;
    uint64_t serial = 1000 * static_cast<uint64_t>(n);
    auto picture = [&](int w, int h, bool panel) -> const CachedTexture& {
      pictures.push_back(Picture(w, h, panel, ++serial));
      return *pictures.back();
    };
    auto at = [](int range) { return std::rand() % range - range / 4; };
    std::vector<Op> ops;
    for (int i = 0; i < 12; ++i) {
      switch (std::rand() % 6) {
        case 0:
          ops.push_back(Copy(picture(40 + std::rand() % 40, 30 + std::rand() % 30, true), at(kW), at(kH), true,
                             std::rand() % 3 ? 255 : 200));
          break;
        case 1: {
          const CachedTexture& p = picture(40 + std::rand() % 30, 30 + std::rand() % 30, true);
          float k = 0.7f + 0.6f * static_cast<float>(std::rand() % 1000) / 1000;
          ops.push_back(Scaled(p, {at(kW) + 0.3f, at(kH) + 0.6f, p.width * k, p.height * k}, 255));
          break;
        }
        case 2:
          ops.push_back(Copy(picture(10 + std::rand() % 30, 10 + std::rand() % 30, false), at(kW), at(kH),
                             std::rand() % 4 != 0, static_cast<uint8_t>(std::rand())));
          break;
        case 3:
          ops.push_back(Fill(std::rand() % 2 ? Random() | 0xFF000000u : Random(),
                             {at(kW), at(kH), 20 + std::rand() % 60, 20 + std::rand() % 50},
                             std::rand() % 3 ? 255 : 120));
          break;
        case 4: ops.push_back(Turned(picture(30, 8, false), at(kW), at(kH), std::rand() % 360)); break;
        default: {
          const CachedTexture& p = picture(20 + std::rand() % 20, 10 + std::rand() % 20, false);
          ops.push_back(Scaled(p, {at(kW) + 0.5f, at(kH) + 0.2f, p.width * 1.3f, p.height * 0.8f}, 230));
        }
      }
    }
    // Every draw in order, nothing left out: the pixels to match.
    Target reference, drawn, regions;
    reference.target.Fill(nullptr, bg);
    for (const Op& op : ops) reference.target.Run(op, nullptr);
    int calls = Render::DrawOps(drawn.target, ops, {}, true, screen, bg);
    hidden += calls < static_cast<int>(ops.size());
    EXPECT_EQ(Differ(reference, drawn), 0) << "whole frame " << n;
    // Regions: a target holding other pixels, drawn again where they are.
    std::vector<SDL_Rect> damage{{std::rand() % 40, std::rand() % 30, 10 + std::rand() % 50, 10 + std::rand() % 40},
                                 {std::rand() % 60, std::rand() % 50, 5 + std::rand() % 30, 5 + std::rand() % 20}};
    std::memcpy(regions.surface->pixels, reference.surface->pixels, static_cast<size_t>(kH) * reference.surface->pitch);
    for (const SDL_Rect& d : damage) SDL_FillRect(regions.surface, &d, Random());
    for (const SDL_Rect& d : damage) {
      std::vector<SDL_Rect> one{d};
      Render::DrawOps(regions.target, ops, one, false, screen, bg);
    }
    EXPECT_EQ(Differ(reference, regions), 0) << "regions of frame " << n;
  }
  EXPECT_GT(hidden, 10) << "too few frames hid a draw to show anything";
}
}  // namespace
