// Screen anchors are applied again every frame only where something they read has moved; each
// step below changes one such thing on a live scene and checks that the next frame's fit follows
// it, and that what it left is what a fresh Apply would write.
#include "platform/render/ScreenAnchor.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Graphic.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {
class ScreenAnchorTest : public EngineTest {
 protected:
  void TearDown() override {
    Camera::SetScreenSize(ScreenFit::kReference);
    EngineTest::TearDown();
  }
};

// A strip pinned to the top and stretched across, inside a popup that grows from nothing.
constexpr const char* kPopupScene = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "Canvas"}],
  "children": [{"name": "Popup", "scale": [0, 0, 1], "children": [{"name": "Strip",
    "components": [{"type": "Image", "fields": {"size": [200, 100]}},
                   {"type": "ScreenAnchor", "fields": {"edge": [0, 1], "stretch": [1, 0]}}]}]}]}]})";

TEST_F(ScreenAnchorTest, EachFrameFollowsWhatTheAnchorReads) {
  Camera::SetScreenSize(ScreenFit::kReference);
  EnterScene("Anchors", kPopupScene);
  FitToScreen(ScreenFit::kReference);
  Transform& popup = GameObject::Find("Popup")->transform();
  GameObject* strip = GameObject::Find("Strip");
  ASSERT_NE(strip, nullptr);
  auto* anchor = strip->GetComponent<ScreenAnchor>();
  auto* image = strip->GetComponent<Image>();
  Vector2 screen = ScreenFit::kReference;
  // Margins: 1080 × 2400 shows 240 units above and below the reference, 1536 × 2048 180 units
  // left and right; under the popup they count in its units.
  struct Step {
    const char* change;
    std::function<void()> make;
    Vector3 offset;
    Vector2 size;
  };
  const Step steps[] = {
      {"a longer screen",
       [&] {
         screen = {1080, 2400};
       },
       {0, 240, 0},
       {200, 100}},
      {"the popup half grown",
       [&] {
         popup.localScale = {0.5f, 0.5f, 1};
       },
       {0, 480, 0},
       {200, 100}},
      {"a wider screen",
       [&] {
         screen = {1536, 2048};
       },
       {0, 0, 0},
       {920, 100}},
      {"the popup fully grown",
       [&] {
         popup.localScale = {1, 1, 1};
       },
       {0, 0, 0},
       {560, 100}},
      {"the anchor's own edge",
       [&] {
         anchor->edge = {1, 0};
       },
       {180, 0, 0},
       {560, 100}},
      {"its size written by someone else",
       [&] {
         image->size = {50, 50};
       },
       {180, 0, 0},
       {560, 100}},
      {"its offset written by someone else", [&] { strip->transform().anchorOffset = {}; }, {180, 0, 0}, {560, 100}},
      {"the anchor's own stretch",
       [&] {
         anchor->stretch = {0, 0};
       },
       {180, 0, 0},
       {200, 100}},
      {"the reference screen again", [&] { screen = ScreenFit::kReference; }, {0, 0, 0}, {200, 100}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.make();
    FitToScreen(screen);
    Vector3 offset = strip->transform().anchorOffset;
    Vector2 size = image->size;
    EXPECT_NEAR(offset.x, step.offset.x, 0.01f);
    EXPECT_NEAR(offset.y, step.offset.y, 0.01f);
    EXPECT_NEAR(size.x, step.size.x, 0.01f);
    EXPECT_NEAR(size.y, step.size.y, 0.01f);
    anchor->Apply();
    EXPECT_EQ(strip->transform().anchorOffset, offset) << "not what applying afresh writes";
    EXPECT_EQ(image->size, size) << "not what applying afresh writes";
    // An Apply from outside a fit is not trusted to know the structure: the next fit redoes it.
    FitToScreen(screen);
  }
}
}  // namespace
