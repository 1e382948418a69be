// Graphics that grow in from nothing and shrink away, drawn every frame: they are drawn scaled
// from one texture at their size at rest instead of a new texture at every passing size, and
// once they stand still they look exactly as a renderer that never saw them move (nor had frames
// to prepare textures ahead) draws them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/automation/Automation.h"
#include "platform/frame/Runtime.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

namespace {
constexpr int kWidth = 540, kHeight = 960;

const char* kScene = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "scale": [0, 0, 0], "components": [{"type": "Image", "fields": {"sprite": "pictures/ui/panel.svg", "size": [800, 900]}}],
     "children": [{"name": "Label", "position": [0, 200, 0], "components": [{"type": "Text", "fields": {"text": "WELL DONE", "fontSize": 80, "size": [700, 140], "color": "#1B1F2A"}}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Image", "fields": {"sprite": "pictures/ui/button.svg", "size": [400, 140]}}]}
  ]},
  {"name": "Tile", "position": [0, -6, 0], "scale": [0, 0, 1], "components": [{"type": "SpriteRenderer",
   "fields": {"sprite": {"picture": "pictures/tiles/normal.svg", "glyph": "Q"}}}]}
]})";

class GrowingDraw : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tween::Reset();
    Camera::SetScreenSize({kWidth, kHeight});
    EnterScene("Growing", kScene);
    target = std::make_unique<OffscreenBackend>(kWidth, kHeight);
    renderer = std::make_unique<Renderer>(*target);
    Runtime::SetStage(FrameStage::Render, [this] { renderer->Draw(); });
  }
  void TearDown() override {
    Runtime::SetStage(FrameStage::Render, nullptr);
    renderer.reset();
    target.reset();
    Font::Shutdown();
    Tween::Reset();
    Camera::SetScreenSize({1080, 1920});
    EngineTest::TearDown();
  }
  // What a renderer that never saw the scene before draws of it now.
  bool SameAsAFreshDraw() {
    OffscreenBackend fresh(kWidth, kHeight);
    Renderer once(fresh);
    once.Draw();
    for (int y = 0; y < kHeight; ++y)
      if (std::memcmp(static_cast<const uint8_t*>(target->surface()->pixels) + y * target->surface()->pitch,
                      static_cast<const uint8_t*>(fresh.surface()->pixels) + y * fresh.surface()->pitch,
                      kWidth * 4) != 0)
        return false;
    return true;
  }
  std::unique_ptr<OffscreenBackend> target;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(GrowingDraw, GrowingAndShrinkingDrawFromOneTextureAndRestsExact) {
  Frames(3);
  GameObject* panel = Automation::FindObject("Canvas/Panel");
  GameObject* tile = Automation::FindObject("Tile");
  // A grow-in with an overshoot, as popups and the pause button have.
  Tween::Scale(panel, {1.05f, 1.05f, 1.05f}, 0.25f);
  Tween::Scale(panel, {1, 1, 1}, 0.15f).SetDelay(0.25f);
  Tween::Scale(tile, {1, 1, 1}, 0.3f);
  size_t before = renderer->cachedTextures();
  Frames(30);
  // The panel, its label, the tile and its letter at rest, once each (each may come in both
  // whole-pixel sizes its place can round to, prepared ahead), and the hidden button: not one
  // for each of the 25 sizes passed through.
  EXPECT_LE(renderer->cachedTextures() - before, 12u);
  Frames(2);
  EXPECT_TRUE(SameAsAFreshDraw()) << "at rest it is drawn at its own size";

  // Shrinking away draws from what it had at rest too.
  before = renderer->cachedTextures();
  Tween::Scale(panel, {0, 0, 0}, 0.3f);
  Frames(25);
  EXPECT_LE(renderer->cachedTextures() - before, 1u);
  Frames(2);
  EXPECT_TRUE(SameAsAFreshDraw());
}
}  // namespace
