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
    Vector3 offset;
    Vector2 size;
    std::function<void()> make;
  };
  const Step steps[] = {
      {"a longer screen", {0, 240, 0}, {200, 100}, [&] { screen = Vector2(1080, 2400); }},
      {"the popup half grown", {0, 480, 0}, {200, 100}, [&] { popup.localScale = Vector3(0.5f, 0.5f, 1); }},
      {"a wider screen", {0, 0, 0}, {920, 100}, [&] { screen = Vector2(1536, 2048); }},
      {"the popup fully grown", {0, 0, 0}, {560, 100}, [&] { popup.localScale = Vector3::one(); }},
      {"the anchor's own edge", {180, 0, 0}, {560, 100}, [&] { anchor->edge = Vector2(1, 0); }},
      {"its size written by someone else", {180, 0, 0}, {560, 100}, [&] { image->size = Vector2(50, 50); }},
      {"its offset written by someone else", {180, 0, 0}, {560, 100}, [&] { strip->transform().anchorOffset = {}; }},
      {"the anchor's own stretch", {180, 0, 0}, {200, 100}, [&] { anchor->stretch = Vector2(); }},
      {"the reference screen again", {0, 0, 0}, {200, 100}, [&] { screen = ScreenFit::kReference; }},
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

// A holder spread across the screen (widen) with a child pinned to the right edge: the child
// counts the margin in its parent's widened units from the frame the screen changes, and a scale
// written over the holder's (a motion's) is widened again.
TEST_F(ScreenAnchorTest, AChildOfAWidenedHolderFollowsItInTheSameFrame) {
  Camera::SetScreenSize(ScreenFit::kReference);
  EnterScene("Widened", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Holder", "components": [{"type": "ScreenAnchor", "fields": {"widen": true}}],
      "children": [{"name": "Edge", "components": [{"type": "ScreenAnchor", "fields": {"edge": [1, 0]}}]}]}]}]})");
  Transform& holder = GameObject::Find("Holder")->transform();
  Transform& edge = GameObject::Find("Edge")->transform();
  FitToScreen(ScreenFit::kReference);
  // 1536 × 2048 shows 180 units left and right: the holder widens by 360 / 1080.
  FitToScreen({1536, 2048});
  EXPECT_NEAR(holder.localScale.x, 4.0f / 3, 1e-4f);
  EXPECT_NEAR(edge.anchorOffset.x, 135, 0.01f);
  holder.localScale = Vector3(0.5f, 0.5f, 1);
  FitToScreen({1536, 2048});
  EXPECT_NEAR(holder.localScale.x, 4.0f / 3, 1e-4f);
  EXPECT_NEAR(holder.localScale.y, 0.5f, 1e-6f) << "only the width is the anchor's";
  EXPECT_NEAR(edge.anchorOffset.x, 135, 0.01f);
  FitToScreen(ScreenFit::kReference);
  EXPECT_NEAR(holder.localScale.x, 1, 1e-6f);
  EXPECT_NEAR(edge.anchorOffset.x, 0, 0.01f);
}
}  // namespace
