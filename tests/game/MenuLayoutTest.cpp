// The menu screens as laid out once their entrances are over, at three screen shapes: every button
// is at least 120 canvas units across, and nothing drawn is cut by the edge of what the screen
// shows. The canvas matches the screen's height, so a phone narrower than 9 : 16 (9 : 19.5) shows
// less than its 1080 units of width; only full-width pictures (backgrounds, strips) may run past.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
class MenuLayout : public EngineTest {
 protected:
  // The object's graphic rectangle in canvas units (origin at the centre, y up).
  bool CanvasRect(const GameObject& o, const GameObject& canvas, Vector2& min, Vector2& max) {
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g || !g->WorldRect(min, max)) continue;
      Vector3 origin = canvas.transform().position();
      float k = canvas.transform().localScale.x;
      min = {(min.x - origin.x) / k, (min.y - origin.y) / k};
      max = {(max.x - origin.x) / k, (max.y - origin.y) / k};
      return true;
    }
    return false;
  }
  float halfWidth = 540;
  void Walk(const GameObject& o, const GameObject& canvas, const std::string& scene) {
    if (!o.activeInHierarchy()) return;
    Vector2 min, max;
    // A graphic parked wholly off screen (the transition halves at rest) is hidden, not cut.
    bool parked = false;
    if (CanvasRect(o, canvas, min, max)) parked = max.x <= -540 || min.x >= 540 || max.y <= -960 || min.y >= 960;
    if (!parked && CanvasRect(o, canvas, min, max)) {
      std::string where = scene + ": " + o.Path();
      bool fullWidth = max.x - min.x >= 1079;
      if (!fullWidth) {
        EXPECT_GE(min.x, -halfWidth - 1) << where;
        EXPECT_LE(max.x, halfWidth + 1) << where;
      }
      EXPECT_GE(min.y, -961) << where;
      EXPECT_LE(max.y, 961) << where;
      if (o.GetComponent<Button>()) {
        EXPECT_GE(max.x - min.x, 120) << where << " is too narrow to tap";
        EXPECT_GE(max.y - min.y, 120) << where << " is too low to tap";
        ++buttons;
      }
    }
    for (auto& child : o.children()) Walk(*child, canvas, scene);
  }
  int buttons = 0;
};
}  // namespace

TEST_F(MenuLayout, ButtonsAreLargeEnoughAndNothingLeavesTheScreen) {
  for (Vector2 screen : {Vector2{1080, 1920}, Vector2{540, 960}, Vector2{1080, 2340}}) {
    FitToScreen(screen);
    halfWidth = std::min(540.0f, 960 * screen.x / screen.y);
    for (const char* scene : {"Loader", "Onboarding", "MainMenu"}) {
      SCOPED_TRACE(scene);
      ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
      Frames(170);
      ASSERT_EQ(SceneManager::GetActiveSceneName(), scene);
      GameObject* canvas = SceneManager::activeScene().FindPath("Canvas");
      ASSERT_NE(canvas, nullptr);
      // Every panel of the scene too, one at a time, shown as it rests.
      Walk(*canvas, *canvas, scene);
      for (const char* panel : {"Canvas/Panels/NotAvailable", "Canvas/Onboarding/Exit Holder"}) {
        GameObject* p = SceneManager::activeScene().FindPath(panel);
        if (!p) continue;
        p->SetActive(true);
        p->transform().localScale = Vector3::one();
        Walk(*p, *canvas, scene);
        p->SetActive(false);
      }
    }
  }
  EXPECT_GT(buttons, 20);
}
