// The texture cache's pictures made ahead: without a helper thread they are made in slices of
// spare time and then drawn without being made again; a picture prepared for a screen is not
// freed before its first draw, while the last screen's pictures make room for it; a draw that
// does not wait takes a near size that is already made; a flat SVG is known by its one pixel
// value and never rasterised for drawing; the pictures of a scene said to be coming are made
// before its first frame. Pictures are written into a content folder of the test's own.
#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/render/Blit.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class TextureCacheTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content = MakeTempDir("texture-cache-content");
    std::filesystem::create_directories(content + "/pictures");
    Write("disc.svg", 200, 100,
          R"(<rect width="200" height="100" fill="#204060"/><circle cx="100" cy="50" r="40" fill="#E0C020"/>)");
    Write("shade.svg", 1080, 1920, R"(<rect width="1080" height="1920" fill="#101A26" opacity="0.62"/>)");
    Storage::SetContentDirectory(content);
  }
  void TearDown() override {
    Storage::SetContentDirectory(WORDHUNT_CONTENT_DIR);
    EngineTest::TearDown();
  }
  void Write(const std::string& name, int w, int h, const std::string& body) {
    std::ofstream(content + "/pictures/" + name)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
        << " " << h << "\">" << body << "</svg>";
  }
  // A full-screen picture slow to rasterise: many translucent gradient discs over a ground.
  void WriteHeavy() {
    std::string discs;
    for (int i = 0; i < 160; ++i)
      discs += "<circle cx=\"" + std::to_string(i * 37 % 1080) + "\" cy=\"" + std::to_string(i * 91 % 1920) +
               "\" r=\"260\" fill=\"url(#g)\" opacity=\"0.3\"/>";
    Write(
        "heavy.svg", 1080, 1920,
        R"(<defs><radialGradient id="g"><stop offset="0" stop-color="#F0E0A0"/><stop offset="1" stop-color="#406080"/></radialGradient></defs>)"
        R"(<rect width="1080" height="1920" fill="#E08060"/>)" +
            discs);
  }
  static Sprite Picture(const std::string& name, float w, float h) {
    Sprite s;
    s.picture = "pictures/" + name;
    s.pixelSize = {w, h};
    return s;
  }
  static bool SamePixels(const CachedTexture& a, const CachedTexture& b) {
    if (!a.pixels || !b.pixels || a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
      if (std::memcmp(static_cast<const uint8_t*>(a.pixels->pixels) + y * a.pixels->pitch,
                      static_cast<const uint8_t*>(b.pixels->pixels) + y * b.pixels->pitch,
                      static_cast<size_t>(a.width) * 4) != 0)
        return false;
    return true;
  }
  std::string content;
};

TEST_F(TextureCacheTest, WithoutAThreadPicturesAreMadeInSlicesAndDrawnAsTheyWouldBeMadeAtOnce) {
  Sprite disc = Picture("disc.svg", 200, 100);
  const Color tint{1, 0.5f, 1, 1};
  TextureCache sliced(nullptr, true, false), direct(nullptr, true, false);
  ASSERT_TRUE(sliced.Prepare(disc, 300, 150, tint, SIZE_MAX));
  EXPECT_EQ(sliced.preparing(), 1u);
  // No time to spare: nothing is made.
  sliced.WorkSlice(0);
  sliced.AdoptPrepared(SIZE_MAX);
  EXPECT_EQ(sliced.made(), 0u);
  sliced.WorkSlice(1000);
  sliced.AdoptPrepared(SIZE_MAX);
  EXPECT_EQ(sliced.preparing(), 0u);
  EXPECT_EQ(sliced.made(), 1u);
  sliced.BeginFrame();
  const CachedTexture* prepared = sliced.Picture(disc, 300, 150, tint);
  EXPECT_EQ(sliced.made(), 1u) << "the draw made the prepared picture again";
  const CachedTexture* made = direct.Picture(disc, 300, 150, tint);
  ASSERT_TRUE(prepared && made);
  EXPECT_TRUE(SamePixels(*prepared, *made));
}

TEST_F(TextureCacheTest, APreparedPictureWaitsForItsFirstDrawWhileTheLastScreensMakeRoom) {
  Sprite disc = Picture("disc.svg", 200, 100);
  TextureCache cache(nullptr, true, false);
  cache.SetScreen(540, 960);  // the smallest budget
  const size_t budget = cache.maxBytes();
  ASSERT_EQ(budget, TextureCache::kMinBytes);
  // The last screen: pictures drawn, then no longer shown, filling most of the budget.
  int drawn = 0;
  for (; static_cast<size_t>(drawn + 1) * 1000 * 1000 * 4 < budget * 3 / 4; ++drawn) {
    cache.BeginFrame();
    ASSERT_TRUE(cache.Picture(disc, 1000 + drawn, 1000, Color::white()));
  }
  for (int i = 0; i < 3; ++i) cache.BeginFrame();
  // The next screen's picture fits only once some of them go.
  std::vector<TextureCache::Ask> asks{{&disc, 1600, 1200, Color::white()}};
  cache.PrepareAll(asks, cache.prepareBytes(), true);
  ASSERT_EQ(cache.preparing(), 1u) << "the last screen's pictures kept the next one's out";
  cache.WorkSlice(1000);
  cache.AdoptPrepared(SIZE_MAX);
  // Frames go by and more is drawn past the budget; the prepared one is not yet drawn.
  for (int i = 0; i < 6; ++i) {
    cache.BeginFrame();
    cache.Picture(disc, 2000 + i, 1000, Color::white());
  }
  uint64_t made = cache.made();
  cache.BeginFrame();
  ASSERT_TRUE(cache.Picture(disc, 1600, 1200, Color::white()));
  EXPECT_EQ(cache.made(), made) << "the prepared picture was freed before its first draw";
  EXPECT_LE(cache.bytes(), budget + size_t{2000} * 1000 * 4);
}

TEST_F(TextureCacheTest, ADrawThatDoesNotWaitTakesANearSizeAlreadyMade) {
  Sprite disc = Picture("disc.svg", 200, 100);
  const Color plain = Color::white();
  struct Case {
    bool wait;
    int w, h;       // asked for after 300 x 150 was made
    bool prepared;  // asked for ahead first, not yet made
    int wantW;      // the width that comes
    int thenW;      // and once the helper has had time
    const char* what;
  };
  const Case cases[] = {
      {false, 301, 149, false, 300, 301, "within a pixel each way: shared until its own is made"},
      {false, 302, 150, false, 302, 302, "two pixels off, small: made"},
      {false, 800, 400, false, 300, 800, "a big size not asked for ahead: the nearest made stands in"},
      {false, 400, 200, true, 300, 400, "still being prepared: the nearest made stands in"},
      {true, 301, 149, false, 301, 301, "waiting: exact"},
      {true, 400, 200, true, 400, 400, "waiting: the prepared one is made at once"},
  };
  for (const Case& c : cases) {
    TextureCache cache(nullptr, true, false);
    cache.SetWaitForPictures(c.wait);
    ASSERT_TRUE(cache.Picture(disc, 300, 150, plain));
    if (c.prepared) {
      ASSERT_TRUE(cache.Prepare(disc, c.w, c.h, plain, SIZE_MAX));
    }
    const CachedTexture* got = cache.Picture(disc, c.w, c.h, plain, true);
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(got->width, c.wantW) << c.what;
    cache.WorkSlice(1000);
    cache.AdoptPrepared(SIZE_MAX);
    EXPECT_EQ(cache.Picture(disc, c.w, c.h, plain, true)->width, c.thenW) << c.what;
    // A different tint never stands in: made at its own size, or, big and not waited for, left
    // out until the helper has made it.
    const CachedTexture* tinted = cache.Picture(disc, c.w, c.h, Color{1, 0, 0, 1}, true);
    if (!c.wait && c.w * c.h * 4 > 256 * 1024) {
      EXPECT_EQ(tinted, nullptr) << c.what;
      continue;
    }
    ASSERT_TRUE(tinted) << c.what;
    EXPECT_EQ(tinted->width, c.w) << c.what;
  }
}

TEST_F(TextureCacheTest, APreparedPictureTheScenesStillShowIsKeptHoweverLongItWaits) {
  // A popup's panel, prepared when its scene starts and first opened minutes later.
  Sprite disc = Picture("disc.svg", 200, 100);
  TextureCache cache(nullptr, true, false);
  cache.SetScreen(540, 960);
  std::vector<TextureCache::Ask> asks{{&disc, 1200, 1000, Color::white()}};
  cache.PrepareAll(asks, cache.prepareBytes(), true);
  cache.WorkSlice(1000);
  cache.AdoptPrepared(SIZE_MAX);
  ASSERT_EQ(cache.made(), 1u);
  for (uint64_t i = 0; i <= TextureCache::kPreparedKeepFrames; ++i) cache.BeginFrame();
  // Now the screens draw more pictures than the cache keeps, and the scenes still ask for the
  // panel.
  for (int i = 0; i < 800; ++i) {
    cache.BeginFrame();
    cache.Picture(disc, 4 + i % 40, 4 + i / 40, Color::white());
    if (i % 50 == 0) cache.PrepareAll(asks, cache.prepareBytes(), false);
  }
  cache.BeginFrame();
  const uint64_t made = cache.made();
  ASSERT_TRUE(cache.Picture(disc, 1200, 1000, Color::white()));
  EXPECT_EQ(cache.made(), made) << "the prepared panel was freed before it was first shown";
}

TEST_F(TextureCacheTest, ADrawThatDoesNotWaitLeavesOutABigPictureUntilItIsMade) {
  Sprite disc = Picture("disc.svg", 200, 100);
  const Color plain = Color::white();
  TextureCache cache(nullptr, true, false);
  cache.SetWaitForPictures(false);
  // Big, nothing of it made: left out, and made on the helper's time.
  cache.BeginFrame();
  EXPECT_EQ(cache.Picture(disc, 1000, 500, plain, true), nullptr);
  EXPECT_EQ(cache.leftOut(), 1u);
  EXPECT_EQ(cache.made(), 0u);
  cache.WorkSlice(1000);
  cache.AdoptPrepared(SIZE_MAX);
  cache.BeginFrame();
  const CachedTexture* got = cache.Picture(disc, 1000, 500, plain, true);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width, 1000);
  EXPECT_EQ(cache.leftOut(), 0u);
  // Asked for ahead and not yet made: left out as well, never made in the draw.
  ASSERT_TRUE(cache.Prepare(disc, 1000, 500, Color{0, 1, 0, 1}, SIZE_MAX));
  EXPECT_EQ(cache.Picture(disc, 1000, 500, Color{0, 1, 0, 1}, true), nullptr);
  EXPECT_EQ(cache.made(), 1u);
  // A small one is made at once, and a draw that waits gets the big one at once.
  EXPECT_TRUE(cache.Picture(disc, 100, 50, plain, true));
  cache.SetWaitForPictures(true);
  got = cache.Picture(disc, 1000, 500, Color{0, 1, 0, 1}, true);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width, 1000);

  // One that cannot be rasterised (an empty file) is left out once and not asked for again: a
  // resting window would otherwise stay awake for it.
  std::ofstream(content + "/pictures/empty.svg").flush();
  Sprite empty = Picture("empty.svg", 200, 100);
  cache.SetWaitForPictures(false);
  cache.BeginFrame();
  EXPECT_EQ(cache.Picture(empty, 1000, 500, plain, true), nullptr);
  EXPECT_EQ(cache.leftOut(), 1u);
  for (int i = 0; i < 3; ++i) {
    cache.WorkSlice(1000);
    cache.AdoptPrepared(SIZE_MAX);
    cache.BeginFrame();
    EXPECT_EQ(cache.Picture(empty, 1000, 500, plain, true), nullptr);
    EXPECT_EQ(cache.leftOut(), 0u);
    EXPECT_EQ(cache.preparing(), 0u);
  }
}

TEST_F(TextureCacheTest, APictureLeftOutOfAFrameIsDrawnWhereItBelongsWhenItComes) {
  // A full-screen background slow to rasterise, under a small picture made at once.
  WriteHeavy();
  const char* scene = R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": "#336699"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "components": [{"type": "Image", "fields": {"sprite": "pictures/heavy.svg", "size": [1080, 1920]}}]},
      {"name": "Disc", "components": [{"type": "Image", "fields": {"sprite": "pictures/disc.svg", "size": [200, 100]}}]}]}]})";
  EnterScene("Late", scene);
  OffscreenBackend exact(540, 960), late(540, 960);
  Renderer waiting(exact), player(late);
  waiting.Draw();
  player.SetWaitForPictures(false);
  player.Draw();
  SDL_Surface* s = late.surface();
  auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x]; };
  // Not waited for: a flat fill of the background's own colour where it goes (the mean of its
  // middle, not the camera's colour), the small picture already on top.
  const uint32_t standIn = pixel(5, 5);
  EXPECT_EQ(pixel(5, 5), pixel(535, 955)) << "the first frame waited for the background";
  EXPECT_NE(standIn, 0xFF336699u) << "the camera's colour shows where the background goes";
  {
    TextureCache whole(nullptr, true);
    const CachedTexture* heavy = whole.Picture(Picture("heavy.svg", 1080, 1920), 540, 960, Color::white());
    ASSERT_TRUE(heavy && heavy->pixels);
    double sum[3] = {};
    for (int y = 240; y < 720; ++y)
      for (int x = 135; x < 405; ++x) {
        uint32_t p = static_cast<const uint32_t*>(heavy->pixels->pixels)[y * heavy->pixels->pitch / 4 + x];
        for (int c = 0; c < 3; ++c) sum[c] += (p >> (16 - 8 * c)) & 0xFF;
      }
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(static_cast<double>((standIn >> (16 - 8 * c)) & 0xFF), sum[c] / (480 * 270), 6) << "channel " << c;
  }
  EXPECT_EQ(pixel(270, 480),
            static_cast<const uint32_t*>(exact.surface()->pixels)[480 * exact.surface()->pitch / 4 + 270]);
  for (int i = 0; i < 400 && pixel(5, 5) == standIn; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    player.Draw();
  }
  // Once it comes, the frame is what a frame that waited draws: no pixel of the first is left.
  SDL_Surface* want = exact.surface();
  for (int y = 0; y < s->h; ++y)
    ASSERT_EQ(std::memcmp(static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                          static_cast<const uint8_t*>(want->pixels) + y * want->pitch, static_cast<size_t>(s->w) * 4),
              0)
        << "row " << y;
}

TEST_F(TextureCacheTest, ABigPictureMadeInBandsForADrawThatDoesNotWaitIsItsWholeRaster) {
  WriteHeavy();
  Sprite heavy = Picture("heavy.svg", 1080, 1920);
  struct Case {
    int w, h;
    const char* what;
  };
  const Case cases[] = {{810, 1440, "its raster the size drawn"},
                        {878, 1560, "covering a longer screen: its raster stretched"}};
  const Color tint{1, 0.8f, 1, 1};
  for (const Case& c : cases) {
    TextureCache whole(nullptr, true), banded(nullptr, true);
    banded.SetWaitForPictures(false);
    ASSERT_TRUE(banded.Prepare(heavy, c.w, c.h, tint, SIZE_MAX)) << c.what;
    const CachedTexture* want = whole.Picture(heavy, c.w, c.h, tint);
    const CachedTexture* got = nullptr;
    for (int i = 0; i < 2000 && !got; ++i) {
      if (!TextureCache::kThreads) banded.WorkSlice(50);  // no helpers: made in the frame's spare time
      banded.AdoptPrepared(SIZE_MAX);
      banded.BeginFrame();
      if (!(got = banded.Picture(heavy, c.w, c.h, tint, true)))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(want && got && want->pixels && got->pixels) << c.what;
    ASSERT_EQ(got->width, c.w);
    ASSERT_EQ(got->height, c.h);
    EXPECT_EQ(got->opaque, want->opaque) << c.what;
    // Cut in bands, the rasteriser's sums differ in the last bits (a level or two of 255); a band
    // out of place would differ by far more.
    int worst = 0;
    for (int y = 0; y < c.h; ++y) {
      const auto* a = static_cast<const uint8_t*>(got->pixels->pixels) + y * got->pixels->pitch;
      const auto* b = static_cast<const uint8_t*>(want->pixels->pixels) + y * want->pixels->pitch;
      for (int x = 0; x < c.w * 4; ++x) worst = std::max(worst, std::abs(a[x] - b[x]));
    }
    EXPECT_LE(worst, 4) << c.what;
  }
}

TEST_F(TextureCacheTest, APictureHasThePixelsOfSdlsConversionStretchAndTintWhereverItIsMade) {
  // The raster is stretched in its own byte order and turned into ARGB where it lies; the pixels
  // must be those of converting it first, stretching with SDL's filter and multiplying by the
  // tint, made on the draw or on a helper.
  Sprite disc = Picture("disc.svg", 200, 100);
  const std::string file = content + "/pictures/disc.svg";
  struct Case {
    int w, h;
    Color tint;
    bool helper;
    const char* what;
  };
  const Case cases[] = {
      {300, 150, Color::white(), false, "its own shape"},
      {301, 149, Color{1, 0.5f, 0.25f, 1}, true, "a pixel off each way, tinted, on a helper"},
      {520, 130, Color{0.2f, 0.9f, 1, 1}, false, "wider than its shape, tinted"},
      {90, 160, Color::white(), true, "taller than its shape, on a helper"},
  };
  for (const Case& c : cases) {
    // What it should be: SDL_image's raster covering the size, converted, stretched, tinted.
    const int rasterW = static_cast<int>(std::ceil(200 * std::max(c.w / 200.0f, c.h / 100.0f) - 1e-3f));
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, rasterW, 0);
    SDL_RWclose(rw);
    ASSERT_TRUE(raw) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SoftStretchLinear(argb, nullptr, want, nullptr), 0);
    const unsigned m[3] = {static_cast<unsigned>(std::lround(c.tint.r * 255)),
                           static_cast<unsigned>(std::lround(c.tint.g * 255)),
                           static_cast<unsigned>(std::lround(c.tint.b * 255))};
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        uint32_t& p = static_cast<uint32_t*>(want->pixels)[y * want->pitch / 4 + x];
        p = (p & 0xFF000000u) | (((p >> 16) & 0xFF) * m[0] / 255) << 16 | (((p >> 8) & 0xFF) * m[1] / 255) << 8 |
            (p & 0xFF) * m[2] / 255;
      }

    TextureCache cache(nullptr, true, c.helper);
    if (c.helper) {
      ASSERT_TRUE(cache.Prepare(disc, c.w, c.h, c.tint, SIZE_MAX));
      for (int i = 0; i < 400 && cache.preparing() > 0; ++i) {
        if (!TextureCache::kThreads) cache.WorkSlice(50);  // no helpers: made in the frame's spare time
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        cache.AdoptPrepared(SIZE_MAX);
      }
      ASSERT_EQ(cache.preparing(), 0u) << c.what << ": the helper did not make it";
    }
    const uint64_t made = cache.made();
    const CachedTexture* got = cache.Picture(disc, c.w, c.h, c.tint);
    ASSERT_TRUE(got && got->pixels) << c.what;
    EXPECT_EQ(cache.made(), made + (c.helper ? 0 : 1)) << c.what;
    ASSERT_EQ(got->pixels->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)) << c.what;
    ASSERT_EQ(got->width, c.w);
    ASSERT_EQ(got->height, c.h);
    for (int y = 0; y < c.h; ++y)
      ASSERT_EQ(std::memcmp(static_cast<const uint8_t*>(got->pixels->pixels) + y * got->pixels->pitch,
                            static_cast<const uint8_t*>(want->pixels) + y * want->pitch, static_cast<size_t>(c.w) * 4),
                0)
          << c.what << ", row " << y;
    SDL_FreeSurface(raw);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(want);
  }
}

TEST_F(TextureCacheTest, AFlatPictureIsKnownByItsPixelAndDrawnAsItsRasterWouldBe) {
  Sprite shade = Picture("shade.svg", 1080, 1920), disc = Picture("disc.svg", 200, 100);
  TextureCache cache(nullptr, true, false);
  EXPECT_FALSE(cache.FlatPixel(disc).has_value());
  ASSERT_TRUE(cache.FlatPixel(shade).has_value());
  const uint32_t pixel = *cache.FlatPixel(shade);
  // #101A26 at 0.62, within the rasteriser's rounding.
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0x10, 2);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0x1A, 2);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0x26, 2);
  EXPECT_NEAR(static_cast<int>(pixel >> 24), 158, 2);
  EXPECT_FALSE(cache.Prepare(shade, 1080, 1920, Color::white(), SIZE_MAX)) << "a flat picture is never prepared";
  // Its raster at a size where its box falls on whole pixels is that pixel everywhere.
  const CachedTexture* raster = cache.Picture(shade, 54, 96, Color::white());
  ASSERT_TRUE(raster && raster->pixels);
  for (int y = 0; y < raster->height; ++y)
    for (int x = 0; x < raster->width; ++x)
      ASSERT_EQ(static_cast<const uint32_t*>(raster->pixels->pixels)[y * raster->pixels->pitch / 4 + x], pixel);

  // Drawn full screen by the renderer: a fill, nothing rasterised, every pixel what a copy of the
  // raster would give over the camera's background.
  EnterScene("Shaded", R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": "#336699"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Shade", "components": [{"type": "Image", "fields": {"sprite": "pictures/shade.svg", "size": [1080, 1920]}}]}]}]})");
  OffscreenBackend target(270, 480);
  Renderer renderer(target);
  renderer.Draw();
  EXPECT_EQ(renderer.cachedTextures(), 0u);
  SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* over = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  *static_cast<uint32_t*>(want->pixels) = 0xFF336699u;
  *static_cast<uint32_t*>(over->pixels) = pixel;
  ASSERT_TRUE(Blit::Copy(want, over, nullptr, 0, 0, nullptr, true, 255));
  SDL_Surface* s = target.surface();
  for (int y = 0; y < s->h; y += 7)
    for (int x = 0; x < s->w; x += 5)
      ASSERT_EQ(static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x], *static_cast<uint32_t*>(want->pixels))
          << x << ", " << y;
  SDL_FreeSurface(want);
  SDL_FreeSurface(over);
}
TEST_F(TextureCacheTest, AForeseenScenesPicturesAreReadyForItsFirstFrame) {
  std::filesystem::create_directories(content + "/scenes");
  std::ofstream(content + "/scenes/Next.json") << R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "components": [{"type": "Image", "fields": {"sprite": "pictures/disc.svg", "size": [1080, 1920]}}]}]}]})";
  for (bool foresee : {false, true}) {
    EnterScene("Here", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
    OffscreenBackend target(108, 192);
    Renderer renderer(target);
    renderer.Draw();
    if (foresee) {
      SceneManager::Foresee("Next");
      // The helper makes it while this screen rests.
      for (int i = 0; i < 400 && renderer.cachedTextures() == 0; ++i) {
        renderer.Draw();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      ASSERT_EQ(renderer.cachedTextures(), 1u) << "the coming scene's picture was not made ahead";
    }
    const uint64_t made = renderer.picturesMade();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Next"));
    renderer.Draw();
    EXPECT_EQ(renderer.picturesMade() - made, foresee ? 0u : 1u) << (foresee ? "foreseen" : "not foreseen");
    SceneManager::Foresee("");
  }
}
}  // namespace
