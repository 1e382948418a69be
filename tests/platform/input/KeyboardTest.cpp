/*
 * Feeds key events to the keyboard and steps frames to see when they become visible. A pushed
 * event shows as down or up during the next frame alone, while the held state lasts until the
 * release is seen. That state is static, so the fixture resets it around each test.
 */
#include "platform/input/Keyboard.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {
class KeyboardTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Keyboard::Reset();
  }
  void TearDown() override {
    Keyboard::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(KeyboardTest, PressAndReleaseAreSeenInTheNextFrameOnly) {
  Keyboard::Push("T", true);
  EXPECT_FALSE(Keyboard::GetKeyDown("T")) << "not before its frame";
  Frames(1);
  EXPECT_TRUE(Keyboard::GetKeyDown("t")) << "names compare without case";
  EXPECT_TRUE(Keyboard::GetKey("T"));
  EXPECT_FALSE(Keyboard::GetKeyUp("T"));
  Frames(1);
  EXPECT_FALSE(Keyboard::GetKeyDown("T"));
  EXPECT_TRUE(Keyboard::GetKey("T")) << "still held";
  Keyboard::Push("T", false);
  Frames(1);
  EXPECT_TRUE(Keyboard::GetKeyUp("T"));
  EXPECT_FALSE(Keyboard::GetKey("T"));
  // A key that was never pushed reads as not pressed.
  EXPECT_FALSE(Keyboard::GetKeyDown("G"));
}

TEST_F(KeyboardTest, UnreadEventsOfPastFramesAreForgotten) {
  // A release with no press before it; it belongs to the first of the three frames, so by the
  // third it must be gone.
  Keyboard::Push("Y", false);
  Frames(3);  // nobody asked during the event's frame
  EXPECT_FALSE(Keyboard::GetKeyUp("Y"));
}
}  // namespace
