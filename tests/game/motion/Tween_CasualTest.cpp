// The game screen's choreography in the real "GameCasual" scene: poses at chosen frames against
// the entrance and exit tables, an exit called while the entrance still runs, and the popup
// motion. Times are counted from the frame in which the scene started (Tween_In ran).
#include "game/motion/Tween_Casual.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// One row of an expected table: the object's path, which local property to compare, and its value.
// An object that needs both properties checked takes two rows.
struct Pose {
  const char* path;
  enum Kind { Position, Scale } kind;
  Vector3 value;
};

class Choreography : public EngineTest {
 protected:
  // The two ASSERTs guard the test bodies: after a fatal failure in SetUp, GoogleTest skips the
  // body, so no test goes on to use a null Tween_Casual::instance.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
    Frames(1);  // Start: Tween_In
    ASSERT_NE(Tween_Casual::instance, nullptr);
  }
  // Steps on to `seconds` after the start (whole frames of 1/60 s).
  void At(double seconds) {
    // Rounds to the nearest frame, so times may be written with few digits: 0.733 s becomes frame
    // 44, the last one before the list starts at frame 45.
    const int frame = static_cast<int>(std::lround(seconds * 60));
    // Steps the difference from the frame already reached. Times are absolute, so calls within a
    // test must go forward.
    Frames(frame - _frame);
    _frame = frame;
  }
  void Expect(const std::vector<Pose>& poses, const char* when) {
    // A missing object ends this helper at once and leaves the remaining rows unchecked, but the
    // calling test carries on after it.
    for (const Pose& p : poses) {
      GameObject* o = SceneManager::activeScene().FindPath(p.path);
      ASSERT_NE(o, nullptr) << p.path;
      const Vector3 got = p.kind == Pose::Position ? o->transform().localPosition : o->transform().localScale;
      EXPECT_NEAR(got.x, p.value.x, 1e-3) << when << ": " << p.path;
      EXPECT_NEAR(got.y, p.value.y, 1e-3) << when << ": " << p.path;
      EXPECT_NEAR(got.z, p.value.z, 1e-3) << when << ": " << p.path;
    }
  }
  // Frames stepped since the one in SetUp that ran Start; zero is therefore the moment Tween_In
  // was called.
  int _frame = 0;
};

constexpr const char* kGrid = "WordsGrid";
constexpr const char* kList = "Canvas/WordListHolder/SearchingWordsList";
const Vector3 kGridHome{0, 0.86f, 0};
const Vector3 kListHome{0, 0, 0};  // in its holder, which stands where the list rests
// Shared by both kinds of row: kZero is a resting position in some and a vanished scale in others.
const Vector3 kZero{0, 0, 0}, kOne{1, 1, 1};

TEST_F(Choreography, TheEntranceStartsFromItsPosesAndEndsAtRest) {
  At(0.05);
  Expect({{kGrid, Pose::Position, {0, 1000, 0}},
          {kList, Pose::Position, {0, 1000, 0}},
          {"Canvas/BottomBanner/Strip0", Pose::Position, {0, -80, 0}},
          {"Canvas/BottomBanner/Strip1Holder/Strip1", Pose::Position, {0, -80, 0}},
          {"Canvas/BottomBanner/Text", Pose::Scale, kZero},
          {"Canvas/PauseHolder/PauseBtn", Pose::Position, {0, 150, 0}},
          {"Canvas/PauseHolder/PauseBg", Pose::Scale, kZero},
          {"Canvas/Stats/Timer/Panel/Digits", Pose::Scale, kZero},
          {"Canvas/Header/NameHolder/CategoryName", Pose::Scale, kZero},
          {"Canvas/Header/Strip0", Pose::Position, {0, 80, 0}},
          {"Canvas/Header/Strip1Holder/Strip1", Pose::Position, {0, 80, 0}},
          {"Canvas/Header/TitleHolder/Title", Pose::Scale, kZero}},
         "at the start");
  // The list starts to fall at 0.75 s and the grid at 1.0 s; until then they wait far above.
  At(0.733);
  Expect({{kGrid, Pose::Position, {0, 1000, 0}}, {kList, Pose::Position, {0, 1000, 0}}}, "just before 0.75 s");
  At(0.9);
  Expect({{kGrid, Pose::Position, {0, 1000, 0}}, {kList, Pose::Position, {0, kListHome.y - 50, 0}}},
         "0.9 s: the list overshoots");
  At(1.15);
  Expect({{kGrid, Pose::Position, {0, kGridHome.y - 50, 0}},
          {"Canvas/PauseHolder/PauseBtn", Pose::Position, kZero},
          {"Canvas/Header/TitleHolder/Title", Pose::Scale, {0.6f, 0.6f, 0.6f}}},
         "1.15 s");
  At(1.5);
  Expect({{"Canvas/PauseHolder/PauseBg", Pose::Scale, {1.1f, 1.1f, 1.1f}}}, "1.5 s: the disc overshoots");
  At(1.8);
  Expect({{kGrid, Pose::Position, kGridHome},
          {kList, Pose::Position, kListHome},
          {"Canvas/BottomBanner/Strip0", Pose::Position, kZero},
          {"Canvas/BottomBanner/Strip1Holder/Strip1", Pose::Position, kZero},
          {"Canvas/BottomBanner/Text", Pose::Scale, kOne},
          {"Canvas/PauseHolder/PauseBtn", Pose::Position, kZero},
          {"Canvas/PauseHolder/PauseBg", Pose::Scale, kOne},
          {"Canvas/Stats/Timer/Panel/Digits", Pose::Scale, kOne},
          {"Canvas/Header/NameHolder/CategoryName", Pose::Scale, kOne},
          {"Canvas/Header/Strip0", Pose::Position, kZero},
          {"Canvas/Header/Strip1Holder/Strip1", Pose::Position, kZero},
          {"Canvas/Header/TitleHolder/Title", Pose::Scale, kOne}},
         "after the entrance");
}

// Tween_Out half a second in, while the entrance runs: each new tween starts from whatever the
// property holds when its delay runs out, and every object ends at the exit table's pose.
TEST_F(Choreography, AnExitDuringTheEntranceEndsAtTheExitPoses) {
  // At 0.5 s the grid and the list are still waiting at 1000, since their entrance delays run out
  // at 1.0 and 0.75 s. Entrance motion is thus still to come when the exit is called, and it must
  // not decide where they end.
  At(0.5);
  Tween_Casual::instance->Tween_Out();
  // Checked without stepping a frame, so the scale has to be set inside Tween_Out itself and not
  // by a tween.
  Expect({{"Canvas/Stats/Timer/Panel/Digits", Pose::Scale, kZero}}, "the timer text vanishes at the call");
  At(0.5 + 1.8);
  // The grid and the list leave downwards, to -1000, although they came from +1000. The digits
  // vanished at the call, yet end at full scale: their exit pose is the shift of 75, as it is for
  // their panel.
  Expect({{kGrid, Pose::Position, {0, -1000, 0}},
          {kList, Pose::Position, {0, -1000, 0}},
          {"Canvas/BottomBanner/Strip0", Pose::Position, {0, -80, 0}},
          {"Canvas/BottomBanner/Strip1Holder/Strip1", Pose::Position, {0, -80, 0}},
          {"Canvas/BottomBanner/Text", Pose::Position, {0, -80, 0}},
          {"Canvas/PauseHolder/PauseBtn", Pose::Position, {0, 150, 0}},
          {"Canvas/PauseHolder/PauseBg", Pose::Scale, kZero},
          {"Canvas/Stats/Timer/Panel", Pose::Position, {0, 75, 0}},
          {"Canvas/Stats/Timer/Panel/Digits", Pose::Position, {0, 75, 0}},
          {"Canvas/Stats/Timer/Panel/Digits", Pose::Scale, kOne},
          {"Canvas/Header/NameHolder/CategoryName", Pose::Position, {0, 75, 0}},
          {"Canvas/Header/Strip0", Pose::Position, {0, 80, 0}},
          {"Canvas/Header/Strip1Holder/Strip1", Pose::Position, {0, 80, 0}},
          {"Canvas/Header/TitleHolder/Title", Pose::Position, {0, 80, 0}}},
         "after the exit");
}

TEST_F(Choreography, APopupGrowsPastItsSizeAndSettlesThenShrinksAway) {
  // The entrance is over by now, so the popup motion is seen alone.
  At(2.0);
  GameObject* popup = SceneManager::activeScene().FindPath("Canvas/WinPopup");
  popup->SetActive(true);
  // The popup is made active first because the motion leaves that to its caller, as the last check
  // of this test shows.
  Tween_Casual::instance->Tween_Panel_In(popup);
  EXPECT_EQ(popup->transform().localScale, kZero) << "snapped to zero at the call";
  At(2.15);
  Expect({{"Canvas/WinPopup", Pose::Scale, {1.05f, 1.05f, 1.05f}}}, "0.15 s into the grow-in");
  At(2.3);
  Expect({{"Canvas/WinPopup", Pose::Scale, kOne}}, "grown in");
  // Shrinking also takes 0.3 s and first swells to 1.05 at its half, so the popup is larger than
  // its normal size before it goes.
  Tween_Casual::instance->Tween_Panel_Out(popup);
  At(2.45);
  Expect({{"Canvas/WinPopup", Pose::Scale, {1.05f, 1.05f, 1.05f}}}, "0.15 s into the shrink-out");
  At(2.6);
  Expect({{"Canvas/WinPopup", Pose::Scale, kZero}}, "shrunk away");
  // At scale zero the popup is still active; code that wants it gone has to deactivate it once the
  // motion has ended.
  EXPECT_TRUE(popup->activeSelf()) << "the motion neither shows nor hides the popup";
}
}  // namespace
