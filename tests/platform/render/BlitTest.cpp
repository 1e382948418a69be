// Plain copies straight into a software target: what a pixel becomes over another, that rows of
// any length (the four-at-once loop and the pixels after it) give the same pixel for the same
// pair, that the part, the place and the clip bound what is touched, and that a scaled copy
// fills its rectangle and draws the same pixels however it is clipped; a fill of one pixel value
// draws what a scaled copy of a picture of only that pixel draws. Each runs on the path the
// compiler's target draws with and on the pixel-at-a-time one builds without SSE2 use, and the
// two are checked to give the same pixels. A turned copy is checked against SDL's own software
// renderer, whose pixels it must give.
#include "platform/render/Blit.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
struct Surface {
  SDL_Surface* s;
  Surface(int w, int h, uint32_t fill) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillRect(s, nullptr, fill);
  }
  ~Surface() { SDL_FreeSurface(s); }
  uint32_t& At(int x, int y) { return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; }
};

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

struct Path {
  const char* name;
  decltype(&Blit::Native::Copy) Copy;
  decltype(&Blit::Native::Scaled) Scaled;
  decltype(&Blit::Native::Fill) Fill;
};
const Path kNative{"Native", &Blit::Native::Copy, &Blit::Native::Scaled, &Blit::Native::Fill};
const Path kPortable{"Portable", &Blit::Portable::Copy, &Blit::Portable::Scaled, &Blit::Portable::Fill};

class BlitPath : public testing::TestWithParam<Path> {
 protected:
  const Path& blit = GetParam();
};

TEST_P(BlitPath, APixelOverAnother) {
  struct Case {
    uint32_t src, dst;
    bool blend;
    uint8_t alpha;
    uint32_t want;  // exact
    const char* what;
  };
  const Case cases[] = {
      {0xFF336699, 0xFF000000, true, 255, 0xFF336699, "an opaque pixel replaces what is there"},
      {0x00FFFFFF, 0xFF102030, true, 255, 0xFF102030, "a clear pixel leaves it"},
      {0x80FFFFFF, 0xFF102030, false, 255, 0x80FFFFFF, "a copy without blending replaces, alpha included"},
      {0xFF336699, 0xFF102030, true, 0, 0xFF102030, "an overall alpha of 0 draws nothing"},
  };
  for (const Case& c : cases) {
    Surface src(1, 1, c.src), dst(1, 1, c.dst);
    ASSERT_TRUE(blit.Copy(dst.s, src.s, nullptr, 0, 0, nullptr, c.blend, c.alpha));
    EXPECT_EQ(dst.At(0, 0), c.want) << c.what;
  }
  // Half over: halfway, within rounding; the target stays opaque.
  Surface src(1, 1, 0x80FF0000), dst(1, 1, 0xFF0000FF);
  blit.Copy(dst.s, src.s, nullptr, 0, 0, nullptr, true, 255);
  EXPECT_NEAR(Channel(dst.At(0, 0), 16), 128, 1);
  EXPECT_NEAR(Channel(dst.At(0, 0), 0), 127, 1);
  EXPECT_EQ(Channel(dst.At(0, 0), 24), 255);
  // An opaque picture at half the overall alpha: the same halfway.
  Surface opaque(1, 1, 0xFFFF0000), under(1, 1, 0xFF0000FF);
  blit.Copy(under.s, opaque.s, nullptr, 0, 0, nullptr, true, 128);
  EXPECT_NEAR(Channel(under.At(0, 0), 16), 128, 1);
  EXPECT_NEAR(Channel(under.At(0, 0), 0), 127, 1);
}

TEST_P(BlitPath, EveryRowLengthGivesTheSamePixelForTheSamePair) {
  // Mixed alphas (clear, opaque and between) over a mixed background, at overall alphas 255 and
  // 100: a pixel's result must not depend on where in the row it falls.
  std::srand(7);
  for (uint8_t alpha : {uint8_t{255}, uint8_t{100}}) {
    Surface wide(13, 1, 0), under(13, 1, 0);
    for (int x = 0; x < 13; ++x) {
      uint32_t a = x % 4 == 0 ? 0 : x % 4 == 1 ? 255 : static_cast<uint32_t>(std::rand() % 256);
      wide.At(x, 0) = (a << 24) | (static_cast<uint32_t>(std::rand()) & 0xFFFFFF);
      under.At(x, 0) = 0xFF000000u | (static_cast<uint32_t>(std::rand()) & 0xFFFFFF);
    }
    Surface all(13, 1, 0);
    SDL_BlitSurface(under.s, nullptr, all.s, nullptr);
    blit.Copy(all.s, wide.s, nullptr, 0, 0, nullptr, true, alpha);
    for (int x = 0; x < 13; ++x) {
      Surface one(1, 1, under.At(x, 0));
      SDL_Rect part{x, 0, 1, 1};
      blit.Copy(one.s, wide.s, &part, 0, 0, nullptr, true, alpha);
      EXPECT_EQ(one.At(0, 0), all.At(x, 0)) << "pixel " << x << " at overall alpha " << int{alpha};
    }
  }
}

TEST_P(BlitPath, PartPlaceAndClipBoundWhatIsTouched) {
  Surface src(4, 4, 0xFFFFFFFF), dst(8, 8, 0xFF000000);
  SDL_Rect part{1, 1, 2, 3};  // two wide, three high
  SDL_Rect clip{0, 0, 8, 5};  // cuts the last row
  ASSERT_TRUE(blit.Copy(dst.s, src.s, &part, 5, 3, &clip, true, 255));
  int white = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool inside = x >= 5 && x < 7 && y >= 3 && y < 5;
      EXPECT_EQ(dst.At(x, y) == 0xFFFFFFFF, inside) << x << ", " << y;
      white += dst.At(x, y) == 0xFFFFFFFF;
    }
  EXPECT_EQ(white, 4);
  // Off the target's edge: only what lands on it.
  Surface edge(4, 4, 0xFF000000);
  blit.Copy(edge.s, src.s, nullptr, -2, 3, nullptr, false, 255);
  EXPECT_EQ(edge.At(0, 3), 0xFFFFFFFFu);
  EXPECT_EQ(edge.At(2, 3), 0xFF000000u);
  EXPECT_EQ(edge.At(0, 2), 0xFF000000u);
}

TEST_P(BlitPath, AScaledCopyFillsItsRectangleAndAClipOnlyBoundsIt) {
  Surface src(4, 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      src.At(x, y) = 0xFF000000u | static_cast<uint32_t>(x * 60) << 16 | static_cast<uint32_t>(y * 60);
  SDL_Surface* scratch = nullptr;
  Surface whole(12, 12, 0xFF808080), clipped(12, 12, 0xFF808080);
  SDL_Rect to{2, 3, 7, 7}, clip{4, 0, 3, 12};
  ASSERT_TRUE(blit.Scaled(whole.s, src.s, to, nullptr, 255, scratch));
  ASSERT_TRUE(blit.Scaled(clipped.s, src.s, to, &clip, 255, scratch));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      bool inside = x >= 2 && x < 9 && y >= 3 && y < 10;
      EXPECT_EQ(whole.At(x, y) != 0xFF808080u, inside) << x << ", " << y;
      bool inClip = inside && x >= 4 && x < 7;
      EXPECT_EQ(clipped.At(x, y), inClip ? whole.At(x, y) : 0xFF808080u) << x << ", " << y;
    }
  // Corners keep the corners' colours; red grows to the right, blue downwards.
  EXPECT_EQ(whole.At(2, 3), 0xFF000000u);
  EXPECT_GT(Channel(whole.At(8, 3), 16), 150);
  EXPECT_GT(Channel(whole.At(2, 9), 0), 150);
  SDL_FreeSurface(scratch);
}

TEST_P(BlitPath, AScaledPictureWithRunsOfEqualRowsDrawsAsItDoesOneRowAtATime) {
  // Rows in runs (a translucent band, one different row, an opaque band, a row of two colours),
  // grown, shrunk and at its own height: drawn whole, a row's pixels may come from the row
  // above it; drawn through a clip one row high, every row is worked out on its own. Both must
  // be the same.
  Surface src(9, 12, 0);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 9; ++x)
      src.At(x, y) = y < 5    ? 0x9E101A26u
                     : y == 5 ? 0xFFE0A000u
                     : y < 11 ? 0xFF3070C0u
                              : (x < 4 ? 0x40FFFFFFu : 0xFF000000u);
  const SDL_Rect sizes[] = {{1, 0, 17, 30}, {3, 2, 7, 8}, {0, -5, 20, 40}, {2, 3, 14, 12}};
  SDL_Surface* scratch = nullptr;
  for (const SDL_Rect& to : sizes) {
    Surface whole(20, 32, 0xFF808080), rows(20, 32, 0xFF808080);
    ASSERT_TRUE(blit.Scaled(whole.s, src.s, to, nullptr, 200, scratch));
    for (int y = 0; y < 32; ++y) {
      SDL_Rect strip{0, y, 20, 1};
      ASSERT_TRUE(blit.Scaled(rows.s, src.s, to, &strip, 200, scratch));
    }
    int differ = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 20; ++x) differ += whole.At(x, y) != rows.At(x, y);
    EXPECT_EQ(differ, 0) << to.w << "x" << to.h;
  }
  SDL_FreeSurface(scratch);
}

TEST_P(BlitPath, AFillDrawsWhatAScaledCopyOfAOnePixelPictureDraws) {
  // Translucent, opaque and clear pixels; shrunk, grown past the screen and left at size; at
  // full and part alpha; clipped or not; over a background whose every pixel differs.
  const uint32_t pixels[] = {0x9E101A26, 0xFF336699, 0x01FFFFFF, 0x00000000};
  const SDL_Rect sizes[] = {{3, 2, 9, 5}, {-4, -3, 27, 25}, {0, 0, 20, 18}, {5, 5, 1, 1}};
  const uint8_t alphas[] = {255, 100, 1};
  const SDL_Rect clip{2, 4, 13, 9};
  SDL_Surface* scratch = nullptr;
  for (uint32_t pixel : pixels)
    for (const SDL_Rect& to : sizes)
      for (uint8_t alpha : alphas)
        for (const SDL_Rect* c : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
          Surface src(11, 10, pixel), scaled(20, 18, 0), filled(20, 18, 0);
          for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 20; ++x)
              scaled.At(x, y) = filled.At(x, y) = 0xFF000000u | static_cast<uint32_t>(x * 12) << 16 |
                                                  static_cast<uint32_t>(y * 13) << 8 |
                                                  static_cast<uint32_t>((x * y) & 0xFF);
          ASSERT_TRUE(blit.Scaled(scaled.s, src.s, to, c, alpha, scratch));
          ASSERT_TRUE(blit.Fill(filled.s, pixel, to, c, alpha));
          int differ = 0;
          for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 20; ++x) differ += scaled.At(x, y) != filled.At(x, y);
          EXPECT_EQ(differ, 0) << std::hex << pixel << std::dec << " into " << to.w << "x" << to.h << " at alpha "
                               << int{alpha} << (c ? " clipped" : "");
        }
  SDL_FreeSurface(scratch);
}

TEST_P(BlitPath, RefusesOtherPixelFormats) {
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
  Surface dst(2, 2, 0xFF000000);
  EXPECT_FALSE(blit.Copy(dst.s, rgb, nullptr, 0, 0, nullptr, true, 255));
  EXPECT_EQ(dst.At(0, 0), 0xFF000000u);
  SDL_FreeSurface(rgb);
}

INSTANTIATE_TEST_SUITE_P(Blit, BlitPath, testing::Values(kNative, kPortable),
                         [](const testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

TEST(Blit, BothPathsDrawTheSamePixels) {
  // Random pictures over random backgrounds, every draw at several overall alphas, rows of
  // lengths around the four-at-once width, grown and shrunk, clipped or not.
  std::srand(11);
  auto random = [] { return static_cast<uint32_t>(std::rand()) << 16 ^ static_cast<uint32_t>(std::rand()); };
  const SDL_Rect clip{1, 2, 17, 9};
  SDL_Surface *scratchA = nullptr, *scratchB = nullptr;
  for (int w : {1, 3, 4, 5, 9, 16}) {
    Surface src(w, 7, 0);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t p = random();
        int kind = std::rand() % 3;  // clear and opaque runs as well as translucent pixels
        src.At(x, y) = kind == 0 ? p & 0x00FFFFFFu : kind == 1 ? p | 0xFF000000u : p;
      }
    for (uint8_t alpha : {uint8_t{255}, uint8_t{171}, uint8_t{1}})
      for (const SDL_Rect* c : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
        Surface a(20, 14, 0), b(20, 14, 0);
        for (int y = 0; y < 14; ++y)
          for (int x = 0; x < 20; ++x) a.At(x, y) = b.At(x, y) = random();
        kNative.Copy(a.s, src.s, nullptr, 2, 1, c, true, alpha);
        kPortable.Copy(b.s, src.s, nullptr, 2, 1, c, true, alpha);
        kNative.Scaled(a.s, src.s, {0, 3, w * 2 + 1, 9}, c, alpha, scratchA);
        kPortable.Scaled(b.s, src.s, {0, 3, w * 2 + 1, 9}, c, alpha, scratchB);
        kNative.Scaled(a.s, src.s, {1, 2, w * 2 / 3 + 1, 4}, c, alpha, scratchA);
        kPortable.Scaled(b.s, src.s, {1, 2, w * 2 / 3 + 1, 4}, c, alpha, scratchB);
        kNative.Fill(a.s, src.At(0, 0), {3, 0, w + 2, 5}, c, alpha);
        kPortable.Fill(b.s, src.At(0, 0), {3, 0, w + 2, 5}, c, alpha);
        int differ = 0;
        for (int y = 0; y < 14; ++y)
          for (int x = 0; x < 20; ++x) differ += a.At(x, y) != b.At(x, y);
        EXPECT_EQ(differ, 0) << w << " wide at alpha " << int{alpha} << (c ? " clipped" : "");
      }
  }
  SDL_FreeSurface(scratchA);
  SDL_FreeSurface(scratchB);
}
TEST(Blit, ATurnedCopyDrawsWhatSdlDraws) {
  // Random pictures (as thin as one pixel) turned by random and by square angles about random
  // centres, flipped or not, at random places (negative ones cut towards zero, as SDL cuts
  // them), at their own size or another, at several overall alphas, clipped or not, over random
  // backgrounds: each drawn by
  // SDL's software renderer and by Blit::Turned into copies of one target.
  std::srand(23);
  auto random = [] { return static_cast<uint32_t>(std::rand()) << 16 ^ static_cast<uint32_t>(std::rand()); };
  auto between = [](double lo, double hi) { return lo + (hi - lo) * std::rand() / RAND_MAX; };
  const double squares[] = {0, 90, -90, 180, 270, 450, -180};
  int drawn = 0;
  for (int n = 0; n < 400; ++n) {
    const int w = 1 + std::rand() % 14, h = 1 + std::rand() % 9;
    Surface src(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t p = random();
        int kind = std::rand() % 3;
        src.At(x, y) = kind == 0 ? p & 0x00FFFFFFu : kind == 1 ? p | 0xFF000000u : p;
      }
    const double angle = n % 5 == 0 ? squares[std::rand() % 7] : between(-400, 400);
    const int flip = std::rand() % 4;
    if (flip == 0 && static_cast<int>(angle / 360) == angle / 360) continue;  // SDL draws it as a plain copy
    const SDL_FPoint centre{static_cast<float>(between(-3, w + 3)), static_cast<float>(between(-3, h + 3))};
    // Mostly at its own size; else grown or shrunk (SDL cuts the size to whole pixels too).
    const bool sized = n % 3 == 0;
    const SDL_FRect to{static_cast<float>(between(-6, 20)), static_cast<float>(between(-6, 18)),
                       sized ? static_cast<float>(between(1, 20)) : static_cast<float>(w),
                       sized ? static_cast<float>(between(1, 14)) : static_cast<float>(h)};
    const uint8_t alpha = std::array<uint8_t, 4>{255, 153, 1, static_cast<uint8_t>(std::rand())}[std::rand() % 4];
    const SDL_Rect clip{std::rand() % 10, std::rand() % 10, 2 + std::rand() % 20, 2 + std::rand() % 20};
    const bool clipped = std::rand() % 2;
    Surface bySdl(24, 22, 0), byBlit(24, 22, 0), under(24, 22, 0);
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 24; ++x)
        under.At(x, y) = bySdl.At(x, y) = byBlit.At(x, y) = std::rand() % 2 ? random() : random() | 0xFF000000u;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl.s);
    ASSERT_NE(r, nullptr);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, src.s);
    ASSERT_NE(t, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    SDL_RenderCopyExF(r, t, nullptr, &to, angle, &centre, static_cast<SDL_RendererFlip>(flip));
    SDL_RenderFlush(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    ASSERT_TRUE(
        Blit::Turned(byBlit.s, src.s,
                     {static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)},
                     angle, centre.x, centre.y, flip, clipped ? &clip : nullptr, alpha));
    int differ = 0, changed = 0;
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 24; ++x) {
        differ += bySdl.At(x, y) != byBlit.At(x, y);
        changed += bySdl.At(x, y) != under.At(x, y);
      }
    EXPECT_EQ(differ, 0) << w << "x" << h << " turned " << angle << " about " << centre.x << ", " << centre.y
                         << " flipped " << flip << " at " << to.x << ", " << to.y << " alpha " << int{alpha}
                         << (clipped ? " clipped" : "");
    drawn += changed > 0;
  }
  EXPECT_GT(drawn, 120) << "too few cases drew anything to show a difference";
}
}  // namespace
