// The first board's demonstration on the CatsAndCode fixture (its first word CATS runs from square
// 0 to square 15): shown once on a fresh install, a hand from the first letter to the last, twice,
// then gone; any press ends it at once and still plays; never again once the key is set.
#include "game/puzzle/FirstBoardDemo.h"

#include <gtest/gtest.h>

#include "GridSceneFixture.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"

namespace {
class DemoScene : public GridScene {
 protected:
  void SetUp() override {
    GridScene::SetUp();
    PlayerPrefs::DeleteAll();
  }
  FirstBoardDemo* Demo() const { return grid->GetComponent<FirstBoardDemo>(); }
  Vector3 Local(int square) const { return Square(square)->transform().localPosition; }
};

TEST_F(DemoScene, AFreshInstallSeesTheHandDragTheFirstWordTwiceThenNeverAgain) {
  ASSERT_FALSE(PlayerPrefs::HasKey(FirstBoardDemo::kPreferenceKey));
  Build({.demo = true});
  FirstBoardDemo* demo = Demo();
  ASSERT_TRUE(demo);
  ASSERT_TRUE(demo->running());
  EXPECT_EQ(PlayerPrefs::GetInt(FirstBoardDemo::kPreferenceKey), 1) << "counted as shown once on screen";
  GameObject* hand = demo->hand();
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->transform().localPosition, Local(0));
  // Each pass: in at the first letter, along to the last, out; the second starts at the first again.
  struct Beat {
    int frames;  // from now
    int at;      // square the hand is on
  } beats[] = {{20, 0}, {80, 15}, {45, 0}, {80, 15}};
  for (const Beat& b : beats) {
    Frames(b.frames);
    ASSERT_TRUE(demo->running());
    EXPECT_LT((demo->hand()->transform().localPosition - Local(b.at)).Magnitude(), 1e-3f) << b.frames;
  }
  auto* glove = demo->hand()->GetComponentInChildren<SpriteRenderer>();
  ASSERT_TRUE(glove);
  EXPECT_GT(glove->sortingOrder, Square(0)->GetComponent<SpriteRenderer>()->sortingOrder);
  Frames(60);
  EXPECT_FALSE(demo->running());
  EXPECT_EQ(demo->hand(), nullptr);
  EXPECT_EQ(grid->transform().Find("DemoHand"), nullptr);

  Build({.demo = true});  // the next board, or the next run
  Frames(5);
  EXPECT_FALSE(Demo()->running());
  EXPECT_EQ(grid->transform().Find("DemoHand"), nullptr);
}

TEST_F(DemoScene, AnyPressOrKeyEndsItAtOnceAndThePressStillPlays) {
  for (bool byKey : {false, true}) {
    PlayerPrefs::DeleteAll();
    Build({.demo = true});
    ASSERT_TRUE(Demo()->running());
    Frames(30);
    bus.events.clear();
    if (byKey) {
      Keyboard::Push("Right", true);
      Frames(1);
      Keyboard::Push("Right", false);
    } else {
      Press(5);
    }
    Frames(1);
    EXPECT_FALSE(Demo()->running()) << byKey;
    EXPECT_EQ(grid->transform().Find("DemoHand"), nullptr) << byKey;
    if (!byKey) {
      EXPECT_EQ(bus.events, (std::vector<std::string>{"check A 5"})) << "the press went to the letter";
    }
    bus.Detach();
    TearDown();
    SetUp();
  }
}
}  // namespace
