// Tab, Shift+Tab, the arrows and Enter over the buttons of a screen, and the ring that shows the
// focus, on a small scene: four buttons in three rows, and a popup that covers them with its own.
#include "platform/input/KeyboardFocus.h"

#include <gtest/gtest.h>

#include "platform/automation/Automation.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {
const char* kScene = R"({"objects": [
 {"name": "Cam", "components": [{"type": "Camera"}]},
 {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Right", "position": [200, 520, 0], "components": [{"type": "Image", "fields": {"size": [300, 150]}}, {"type": "Button"}]},
  {"name": "Left", "position": [-200, 480, 0], "components": [{"type": "Image", "fields": {"size": [300, 150]}}, {"type": "Button"}]},
  {"name": "Off", "position": [0, 200, 0], "components": [{"type": "Image", "fields": {"size": [300, 150]}}, {"type": "Button", "fields": {"interactable": false}}]},
  {"name": "Middle", "position": [0, 0, 0], "components": [{"type": "Image", "fields": {"size": [300, 150]}}, {"type": "Button"}]},
  {"name": "Bottom", "position": [0, -600, 0], "components": [{"type": "Image", "fields": {"size": [300, 150]}}, {"type": "Button"}]}
 ]},
 {"name": "Popup", "active": false, "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
  {"name": "Cover", "components": [{"type": "Image", "fields": {"size": [1080, 1920]}}, {"type": "Button"}]},
  {"name": "OK", "position": [0, -300, 0], "components": [{"type": "Image", "fields": {"size": [300, 150]}}, {"type": "Button"}]}
 ]}
]})";

class KeyboardFocusTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Camera::SetScreenSize({1080, 1920});
    Keyboard::Reset();
    EnterScene("FocusTest", kScene);
    for (const char* name : {"Canvas/Right", "Canvas/Left", "Canvas/Middle", "Canvas/Bottom", "Popup/OK"})
      Automation::FindObject(name)->GetComponent<Button>()->onClick.AddListener(
          [this, name] { clicks.push_back(name); });
    Frames(1);
  }
  void TearDown() override {
    Keyboard::Reset();
    EngineTest::TearDown();
  }
  void Key(std::vector<const char*> keys) {
    for (const char* k : keys) Keyboard::Push(k, true);
    Frames(1);
    for (const char* k : keys) Keyboard::Push(k, false);
    Frames(1);
  }
  std::string Focus() const {
    GameObject* f = KeyboardFocus::Focused();
    return f ? f->Path() : "none";
  }
  std::vector<std::string> clicks;
};

TEST_F(KeyboardFocusTest, TabWalksTheReachableButtonsInReadingOrderAndEnterPressesOne) {
  EXPECT_EQ(Focus(), "none");
  struct Step {
    std::vector<const char*> keys;
    const char* focus;
  };
  // Left and Right share a row (their middles are 40 units apart); Off cannot be pressed.
  for (const Step& s : std::vector<Step>{{{"Tab"}, "Canvas/Left"},
                                         {{"Tab"}, "Canvas/Right"},
                                         {{"Tab"}, "Canvas/Middle"},
                                         {{"Tab"}, "Canvas/Bottom"},
                                         {{"Tab"}, "Canvas/Left"},
                                         {{"Left Shift", "Tab"}, "Canvas/Bottom"},
                                         {{"Right Shift", "Tab"}, "Canvas/Middle"},
                                         {{"Down"}, "Canvas/Bottom"},
                                         {{"Up"}, "Canvas/Middle"}}) {
    Key(s.keys);
    EXPECT_EQ(Focus(), s.focus) << "after " << s.keys.back();
  }
  Key({"Return"});
  Key({"Space"});
  Key({"Keypad Enter"});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Canvas/Middle", "Canvas/Middle", "Canvas/Middle"}));
  EXPECT_FALSE(Automation::FindObject("Canvas/Middle")->GetComponent<Button>()->pressed());
}

TEST_F(KeyboardFocusTest, APopupKeepsTheFocusAmongItsOwnButtons) {
  Key({"Tab"});
  Automation::FindObject("Popup")->SetActive(true);
  Frames(1);
  Key({"Tab"});
  EXPECT_EQ(Focus(), "Popup/OK");
  Key({"Tab"});
  EXPECT_EQ(Focus(), "Popup/OK")
      << "the buttons beneath the cover cannot be reached, nor the cover, which does nothing";
  Key({"Return"});
  EXPECT_EQ(clicks, std::vector<std::string>{"Popup/OK"});
  Automation::FindObject("Popup")->SetActive(false);
  Frames(1);
  EXPECT_EQ(Focus(), "none") << "the focus goes with its button";
  Key({"Return"});
  EXPECT_EQ(clicks.size(), 1u) << "Enter with no focus presses nothing";
}

TEST_F(KeyboardFocusTest, ClaimedArrowsAndThePointerLeaveTheButtonsAlone) {
  Key({"Tab"});
  Component* owner = Automation::FindObject("Cam")->GetComponent<Camera>();
  KeyboardFocus::ClaimArrows(owner);
  Key({"Down"});
  EXPECT_EQ(Focus(), "Canvas/Left") << "the arrows are the owner's";
  KeyboardFocus::ClaimArrows(nullptr);
  Key({"Down"});
  EXPECT_EQ(Focus(), "Canvas/Right");
  Input::PushPointer(PointerPhase::Down, {10, 10});
  Frames(1);
  EXPECT_EQ(Focus(), "none") << "a press of the pointer drops the focus";
  Input::PushPointer(PointerPhase::Up, {10, 10});
  Frames(1);
}

TEST_F(KeyboardFocusTest, TheRingSurroundsTheFocusedButtonAndGoesWithIt) {
  Key({"Tab"});
  Key({"Tab"});
  GameObject* ring = KeyboardFocus::Ring();
  ASSERT_NE(ring, nullptr);
  GameObject* bands = ring->transform().GetChild(0)->gameObject();
  ASSERT_TRUE(bands->activeInHierarchy());
  Vector2 bmin, bmax;
  ASSERT_TRUE(Automation::FindObject("Canvas/Right")->GetComponent<Image>()->WorldRect(bmin, bmax));
  // Every band lies outside the button and within a few dozen canvas units of its edge.
  float unit = (bmax.x - bmin.x) / 300;
  for (int i = 0; i < bands->transform().childCount(); ++i) {
    Vector2 min, max;
    ASSERT_TRUE(bands->transform().GetChild(i)->gameObject()->GetComponent<Image>()->WorldRect(min, max));
    bool outside =
        max.x <= bmin.x + 1e-4f || min.x >= bmax.x - 1e-4f || max.y <= bmin.y + 1e-4f || min.y >= bmax.y - 1e-4f;
    EXPECT_TRUE(outside) << "band " << i;
    EXPECT_GE(min.x, bmin.x - 30 * unit);
    EXPECT_LE(max.x, bmax.x + 30 * unit);
    EXPECT_GE(min.y, bmin.y - 30 * unit);
    EXPECT_LE(max.y, bmax.y + 30 * unit);
  }
  KeyboardFocus::Clear();
  Frames(1);
  EXPECT_FALSE(bands->activeInHierarchy());
}
}  // namespace
