#include "game/motion/Tween_CT.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// The category screen's moving parts, bare: the choreographer needs nothing drawn to move them.
std::string SceneText(const std::string& easeFields = "") {
  return R"({"objects": [
    {"name": "Title"}, {"name": "Back"}, {"name": "Holder"},
    {"name": "T0"}, {"name": "T1"}, {"name": "T2"}, {"name": "T3"}, {"name": "T4"},
    {"name": "Bg0"}, {"name": "Bg1"}, {"name": "BannerText"},
    {"name": "Choreo", "tag": "Tween_CT", "components": [
      {"type": "Tween_CT_Objects", "fields": {
        "obj_categoryTitle": {"object": "Title"}, "obj_backBtn": {"object": "Back"},
        "obj_categoryHolder": {"object": "Holder"},
        "titleLetters": [{"object": "T0"}, {"object": "T1"}, {"object": "T2"}, {"object": "T3"}, {"object": "T4"}],
        "obj_bg0": {"object": "Bg0"}, "obj_bg1": {"object": "Bg1"}, "obj_text": {"object": "BannerText"}}},
      {"type": "Tween_CT", "fields": {)" +
         easeFields + R"(}}]}]})";
}

class TweenCT : public EngineTest {
 protected:
  // The path must exist in the active scene: the result of FindPath is dereferenced unchecked.
  Transform& T(const std::string& path) { return SceneManager::activeScene().FindPath(path)->transform(); }
  Tween_CT& Choreo() { return *SceneManager::activeScene().FindPath("Choreo")->GetComponent<Tween_CT>(); }
  // Frames until `seconds` have passed since the call made in the frame that is then current.
  void Until(double seconds, double& now) {
    // Adding 0.5 rounds to the nearest frame, so an error in the floating-point product cannot
    // drop one. From now = -1/60 to 0.25 s gives 16 frames.
    int frames = static_cast<int>((seconds - now) * 60 + 0.5);
    Frames(frames);
    // Advances by the frames really stepped, not to the requested time, so rounding does not pile
    // up over several calls.
    now += frames / 60.0;
  }
};

constexpr float kTol = 0.01f;
#define EXPECT_VEC(v, X, Y, Z)    \
  do {                            \
    Vector3 got_ = (v);           \
    EXPECT_NEAR(got_.x, X, kTol); \
    EXPECT_NEAR(got_.y, Y, kTol); \
    EXPECT_NEAR(got_.z, Z, kTol); \
  } while (0)

TEST_F(TweenCT, EntranceHoldsEachPieceOffScreenThenLandsEverythingBy1_25s) {
  EnterScene("CategorySelect", SceneText());
  ASSERT_EQ(Choreo().tweenObjects, SceneManager::activeScene().FindPath("Choreo")->GetComponent<Tween_CT_Objects>());
  // Start runs the entrance in the first frame; the tweens begin counting from the next one.
  double now = -1.0 / 60;
  Until(0.25, now);
  EXPECT_VEC(T("Holder").localPosition, 650, -88, 0);
  EXPECT_VEC(T("Title").localPosition, -650, 440, 0);
  EXPECT_VEC(T("Back").localScale, 0, 0, 0);
  EXPECT_VEC(T("Back").localPosition, -210, -200, 0);
  EXPECT_VEC(T("Back").localEulerAngles, 0, 0, 180);
  for (const char* tile : {"T0", "T1", "T2", "T3", "T4"}) EXPECT_NEAR(T(tile).localPosition.y, 200, kTol) << tile;
  EXPECT_VEC(T("Bg0").localPosition, 0, -80, 0);
  EXPECT_VEC(T("BannerText").localScale, 0, 0, 0);

  Until(0.5, now);
  EXPECT_VEC(T("Back").localScale, 0, 0, 0);                              // invisible until 0.5 s
  EXPECT_NEAR(T("Back").localEulerAngles.z, 180 - 45, 0.5f);              // spinning since 0.25 s, down towards 0
  EXPECT_NEAR(T("T0").localPosition.y, 200 - (200 - 3.5f) * 0.8f, 0.5f);  // 0.2 of its 0.25 s
  EXPECT_NEAR(T("T2").localPosition.y, 200, kTol);                        // the middle tile waits until 0.6 s

  Until(0.75, now);
  EXPECT_NEAR(T("Back").localScale.x, 0.5f, kTol);
  EXPECT_NEAR(T("Back").localPosition.y, -200 - 315 * 0.5f, 0.5f);
  EXPECT_NEAR(T("Back").localEulerAngles.z, 90, 0.5f);
  EXPECT_NEAR(T("Bg1").localPosition.y, -80 + 80 * (0.25f / 0.45f), 0.5f);

  Until(1.3, now);
  EXPECT_VEC(T("Holder").localPosition, 55, -88, 0);
  EXPECT_VEC(T("Title").localPosition, 55, 440, 0);
  EXPECT_VEC(T("Back").localScale, 1, 1, 1);
  EXPECT_VEC(T("Back").localPosition, -210, -515, 0);
  EXPECT_NEAR(T("Back").localEulerAngles.z, 0, kTol);
  EXPECT_VEC(T("T0").localPosition, -210, 3.5f, 0);
  EXPECT_VEC(T("T1").localPosition, -100, 0, 0);
  EXPECT_VEC(T("T2").localPosition, 0, 0, 0);
  EXPECT_VEC(T("T3").localPosition, 100, 0, 0);
  EXPECT_VEC(T("T4").localPosition, 210, 1.3f, 0);
  EXPECT_VEC(T("Bg0").localPosition, 0, 0, 0);
  EXPECT_VEC(T("Bg1").localPosition, 0, 0, 0);
  EXPECT_VEC(T("BannerText").localScale, 1, 1, 1);
}

TEST_F(TweenCT, ExitSendsTheMiddleTileFarUpAndEverythingElseAwayBy1_5s) {
  EnterScene("CategorySelect", SceneText());
  // 90 frames are 1.5 s, past the entrance's end at 1.25 s, so the exit starts from the resting
  // poses.
  Frames(90);  // entrance done
  Choreo().Tween_Out();
  // Counts from the call to Tween_Out, unlike the entrance test, which starts one frame below
  // zero.
  double now = 0;
  Until(0.25, now);
  EXPECT_VEC(T("Holder").localPosition, 55, -88, 0);  // still in place until 0.25 s
  Until(0.5, now);
  EXPECT_VEC(T("Holder").localPosition, 650, -88, 0);
  EXPECT_VEC(T("Title").localPosition, -650, 440, 0);
  EXPECT_VEC(T("BannerText").localPosition, 0, -80, 0);
  Until(1.0, now);
  EXPECT_VEC(T("Back").localPosition, -210, -515, 0);  // drops only from 1.0 s
  // The button turns from 0 to 90 degrees, and three quarters of that is done while its position
  // has not yet begun to change.
  EXPECT_NEAR(T("Back").localEulerAngles.z, 67.5f, 0.5f);
  Until(1.55, now);
  EXPECT_VEC(T("T0").localPosition, -210, 200, 0);
  EXPECT_VEC(T("T1").localPosition, -100, 200, 0);
  EXPECT_VEC(T("T2").localPosition, 0, 2000, 0);
  EXPECT_VEC(T("T3").localPosition, 100, 200, 0);
  EXPECT_VEC(T("T4").localPosition, 210, 200, 0);
  EXPECT_VEC(T("Bg0").localPosition, 0, -80, 0);
  EXPECT_VEC(T("Bg1").localPosition, 0, -80, 0);
  EXPECT_VEC(T("Back").localPosition, -210, -720, 0);
  EXPECT_VEC(T("Back").localScale, 1, 1, 1);
  EXPECT_NEAR(T("Back").localEulerAngles.z, 90, kTol);
}

TEST_F(TweenCT, AnExitDuringTheEntranceStartsEachTweenFromWhereItsObjectStands) {
  EnterScene("CategorySelect", SceneText());
  Frames(15);  // 0.25 s: the back button has not grown yet
  Choreo().Tween_Out();
  // About 1.58 s, enough for the exit, whose last tweens end at 1.5 s.
  Frames(95);
  // The exit's scale tween (to 1) starts after the entrance's: it drives to the end.
  EXPECT_VEC(T("Back").localScale, 1, 1, 1);
  EXPECT_VEC(T("Back").localPosition, -210, -720, 0);
  EXPECT_VEC(T("Holder").localPosition, 650, -88, 0);
  EXPECT_NEAR(T("T2").localPosition.y, 2000, kTol);
}

TEST_F(TweenCT, SceneEaseSettingsShapeTheMotion) {
  // 3 is easeInQuad: 0.6 of the way through its time the holder has covered 0.36 of the way.
  EnterScene("CategorySelect", SceneText(R"("positionEaseInType": 3)"));
  double now = -1.0 / 60;
  Until(0.4, now);
  // The holder travels 595 units, from 650 to 55, between 0.25 and 0.5 s. At 0.4 s the eased value
  // is 0.6 * 0.6 = 0.36, which puts it near 435.8; linear motion would already be at 293.
  EXPECT_NEAR(T("Holder").localPosition.x, 650 - 595 * 0.36f, 1.0f);
}

// Leaves the title, the back button, both strips, the banner text and four of the five letters
// unset. Entrance and exit must pass over the gaps and still bring the two objects present to
// their usual exit poses.
TEST_F(TweenCT, AHolderWithMissingObjectsMovesWhatItHas) {
  EnterScene("CategorySelect", R"({"objects": [
    {"name": "Holder"}, {"name": "T0"},
    {"name": "Choreo", "components": [
      {"type": "Tween_CT_Objects", "fields": {"obj_categoryHolder": {"object": "Holder"}, "titleLetters": [{"object": "T0"}]}},
      {"type": "Tween_CT"}]}]})");
  Frames(80);
  Choreo().Tween_Out();
  Frames(95);
  EXPECT_VEC(T("Holder").localPosition, 650, -88, 0);
  EXPECT_VEC(T("T0").localPosition, -210, 200, 0);
}
}  // namespace
