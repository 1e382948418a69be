// The real main menu drawn offscreen at 1080 x 1920 once its entrance is over: each ring button's
// face stands where the choreography puts it (ring positions in the button group's units, the
// group at (0, -90) scaled 1.5 on the canvas), in its own colour, and the ring's centre is empty.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
struct Rgb {
  int r, g, b;
};

class MainMenuPixels : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FitToScreen({1080, 1920});
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    target = std::make_unique<OffscreenBackend>(1080, 1920);
    renderer = std::make_unique<Renderer>(*target);
    Frames(160);  // the entrance ends 2.5 s in
    renderer->Draw();
  }
  void TearDown() override {
    renderer.reset();
    target.reset();
    Font::Shutdown();
    EngineTest::TearDown();
  }
  // Canvas units (origin at the centre, y up) map one to one onto this target.
  Rgb AtCanvas(float x, float y) {
    SDL_Surface* s = target->surface();
    int px = static_cast<int>(540 + x), py = static_cast<int>(960 - y);
    Uint32 v = static_cast<const Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
  }
  std::unique_ptr<OffscreenBackend> target;
  std::unique_ptr<Renderer> renderer;
};
}  // namespace

TEST_F(MainMenuPixels, EachRingButtonStandsOnItsRingPositionInItsColour) {
  struct Case {
    const char* button;
    float x, y;  // ring position
    Rgb face;    // the button picture's face colour
  };
  const Case cases[] = {{"Casual", 0, 200, {0x1F, 0x7A, 0x8C}},      {"Daily", 200, 100, {0xB8, 0x46, 0x1B}},
                        {"Credits", 200, -100, {0x2F, 0x6D, 0xB5}},  {"Back", 0, -200, {0x4A, 0x5A, 0x68}},
                        {"Options", -200, -100, {0x2E, 0x7D, 0x4F}}, {"Challenge", -200, 100, {0x8A, 0x3F, 0xA0}}};
  for (const Case& c : cases) {
    // 75 canvas units left of the centre: on the face, clear of the icon and the label.
    float cx = c.x * 1.5f - 75, cy = -90 + c.y * 1.5f;
    Rgb got = AtCanvas(cx, cy);
    int off = std::abs(got.r - c.face.r) + std::abs(got.g - c.face.g) + std::abs(got.b - c.face.b);
    EXPECT_LT(off, 60) << c.button << " at canvas (" << cx << ", " << cy << "): " << got.r << " " << got.g << " "
                       << got.b;
  }
  // Nothing stands at the centre of the ring once the buttons have flown out.
  for (const Case& c : cases) {
    Rgb got = AtCanvas(0, -90);
    int off = std::abs(got.r - c.face.r) + std::abs(got.g - c.face.g) + std::abs(got.b - c.face.b);
    EXPECT_GT(off, 120) << "the centre looks like " << c.button;
  }
}
