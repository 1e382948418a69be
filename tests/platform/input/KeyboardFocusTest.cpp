// Tab, Shift+Tab, the arrows and Enter over the buttons of a screen, and the ring that shows the
// focus, on a small scene: four buttons in three rows, and a popup that covers them with its own.
#include "platform/input/KeyboardFocus.h"

#include <gtest/gtest.h>

#include "platform/automation/Automation.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Modal.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {
// Right comes before Left in the hierarchy, so a walk in plain scene order would fail the
// reading-order test. Off is a button that is not interactable. Popup starts inactive and its
// canvas has the higher sorting order, so once shown, its full-screen Cover lies over all the
// buttons of Canvas.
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
  // Each step starts from the focus the one before it left, so their order matters. The fifth Tab
  // wraps from Bottom to Left, and Shift+Tab then wraps back from Left to Bottom.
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
    // The last key names the step, as any Shift is listed first.
    EXPECT_EQ(Focus(), s.focus) << "after " << s.keys.back();
  }
  // The walk above ended on Middle, so each of the three keys must click that button once.
  Key({"Return"});
  Key({"Space"});
  Key({"Keypad Enter"});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Canvas/Middle", "Canvas/Middle", "Canvas/Middle"}));
  // Releasing the key must also end the pressed state, not only give the click.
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

TEST_F(KeyboardFocusTest, AFocusThatAPopupComesToCoverIsDropped) {
  Key({"Tab"});
  Key({"Tab"});
  Key({"Tab"});
  ASSERT_EQ(Focus(), "Canvas/Middle");
  Automation::FindObject("Popup")->SetActive(true);
  Frames(1);
  EXPECT_EQ(Focus(), "none") << "no ring on a button the popup hides";
  Key({"Return"});
  EXPECT_TRUE(clicks.empty()) << "Enter does not reach through the popup";
}

namespace {
// A panel that covers only the middle of the screen, over a button beside it, and an overlay
// canvas above both (the advert strip).
const char* kModalScene = R"({"objects": [
 {"name": "Cam", "components": [{"type": "Camera"}]},
 {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Beside", "position": [380, 800, 0], "components": [{"type": "Image", "fields": {"size": [150, 150]}}, {"type": "Button"}]},
  {"name": "Panel", "active": false, "components": [{"type": "Image", "fields": {"size": [600, 600]}},
     {"type": "Modal", "fields": {"closeButton": {"object": "Canvas/Panel/Close"}}}], "children": [
   {"name": "OK", "position": [0, -150, 0], "components": [{"type": "Image", "fields": {"size": [300, 150]}}, {"type": "Button"}]},
   {"name": "Close", "position": [200, 200, 0], "components": [{"type": "Image", "fields": {"size": [150, 150]}}, {"type": "Button"}]}
  ]}
 ]},
 {"name": "Overlay", "components": [{"type": "Canvas", "fields": {"sortingOrder": 100}}], "children": [
  {"name": "Strip", "position": [0, -900, 0], "components": [{"type": "Image", "fields": {"size": [1080, 120]}}, {"type": "Button"}]}
 ]}
]})";

class ModalTest : public KeyboardFocusTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Camera::SetScreenSize({1080, 1920});
    Keyboard::Reset();
    EnterScene("ModalTest", kModalScene);
    for (const char* name : {"Canvas/Beside", "Canvas/Panel/OK", "Canvas/Panel/Close", "Overlay/Strip"})
      Automation::FindObject(name)->GetComponent<Button>()->onClick.AddListener(
          [this, name] { clicks.push_back(name); });
    Frames(1);
  }
  void Tap(const char* path) {
    Vector2 at = Automation::ScreenPointOf(*Automation::FindObject(path));
    Input::PushPointer(PointerPhase::Down, at);
    Frames(1);
    Input::PushPointer(PointerPhase::Up, at);
    Frames(1);
  }
};
}  // namespace

TEST_F(ModalTest, AnOpenPanelTakesEveryPressAndKeyButWhatIsDrawnAboveIt) {
  Key({"Tab"});
  ASSERT_EQ(Focus(), "Canvas/Beside");
  GameObject* panel = Automation::FindObject("Canvas/Panel");
  panel->SetActive(true);
  Frames(1);
  EXPECT_EQ(Focus(), "none") << "the focus left outside the panel is dropped";
  Tap("Canvas/Beside");
  EXPECT_TRUE(clicks.empty()) << "a press beside the panel reaches nothing behind it";
  Tap("Overlay/Strip");
  EXPECT_EQ(clicks, std::vector<std::string>{"Overlay/Strip"}) << "a canvas drawn above the panel still takes presses";
  clicks.clear();
  std::vector<std::string> walked;
  for (int i = 0; i < 3; ++i) {
    Key({"Tab"});
    walked.push_back(Focus());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"Canvas/Panel/Close", "Canvas/Panel/OK", "Canvas/Panel/Close"}))
      << "Tab stays inside the panel";
  Input::PushBackKey();
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"Canvas/Panel/Close"}) << "the back key presses the close button";
  panel->SetActive(false);
  Frames(1);
  Tap("Canvas/Beside");
  EXPECT_EQ(clicks.back(), "Canvas/Beside") << "closed, the panel holds nothing";
}

TEST_F(KeyboardFocusTest, ClaimedArrowsAndThePointerLeaveTheButtonsAlone) {
  Key({"Tab"});
  // A claim needs a component as its owner; the camera serves here.
  Component* owner = Automation::FindObject("Cam")->GetComponent<Camera>();
  KeyboardFocus::ClaimArrows(owner);
  Key({"Down"});
  EXPECT_EQ(Focus(), "Canvas/Left") << "the arrows are the owner's";
  // A null owner gives the arrows back to the buttons.
  KeyboardFocus::ClaimArrows(nullptr);
  Key({"Down"});
  // Right is in the same row as Left and even 40 units higher, so Down here follows the reading
  // order, as Tab does, and not the height.
  EXPECT_EQ(Focus(), "Canvas/Right");
  // A corner of the screen with no button under it: the focus goes even when the press hits
  // nothing.
  Input::PushPointer(PointerPhase::Down, {10, 10});
  Frames(1);
  EXPECT_EQ(Focus(), "none") << "a press of the pointer drops the focus";
  // Completes the press, so that none is left open when the test ends.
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
