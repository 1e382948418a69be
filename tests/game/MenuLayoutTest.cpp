// The menu screens as laid out once their entrances are over, at both target sizes: every button
// is at least 120 canvas units across, and nothing drawn is cut by the edge of the 1080 x 1920
// canvas.
#include <gtest/gtest.h>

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
  void Walk(const GameObject& o, const GameObject& canvas, const std::string& scene) {
    if (!o.activeInHierarchy()) return;
    Vector2 min, max;
    // A graphic parked wholly off screen (the transition halves at rest) is hidden, not cut.
    bool parked = false;
    if (CanvasRect(o, canvas, min, max)) parked = max.x <= -540 || min.x >= 540 || max.y <= -960 || min.y >= 960;
    if (!parked && CanvasRect(o, canvas, min, max)) {
      std::string where = scene + ": " + o.Path();
      EXPECT_GE(min.x, -541) << where;
      EXPECT_LE(max.x, 541) << where;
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
  for (Vector2 screen : {Vector2{1080, 1920}, Vector2{540, 960}}) {
    FitToScreen(screen);
    for (const char* scene : {"Loader", "Onboarding", "MainMenu", "CategorySelect"}) {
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
