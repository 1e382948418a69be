#include <gtest/gtest.h>

#include "platform/frame/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
// Records the pointer calls its object receives.
class PointerLog : public Component {
  WH_COMPONENT(PointerLog)
 public:
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  void OnMouseDown() override { Calls().push_back(name() + ".down"); }
  void OnMouseEnter() override { Calls().push_back(name() + ".enter"); }
  void OnMouseUp() override { Calls().push_back(name() + ".up"); }
};
}  // namespace

WH_REGISTER_COMPONENT(PointerLog) {}

namespace {
// Shows another object when pressed, as a button that opens a popup on press would.
class ShowOnPress : public Component {
  WH_COMPONENT(ShowOnPress)
 public:
  GameObject* other = nullptr;
  void OnPointerDown() override {
    if (other) other->SetActive(true);
  }
};
}  // namespace

WH_REGISTER_COMPONENT(ShowOnPress) { type.Field("other", &ShowOnPress::other); }

namespace {
// A row of five unit boxes at x = 0..4 under a camera whose view is 19.2 units high.
const char* kRow = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "fields": {"orthographicSize": 9.6}}]},
  {"name": "S0", "position": [0, 0, 0], "components": [{"type": "BoxCollider2D"}, {"type": "PointerLog"}]},
  {"name": "S1", "position": [1, 0, 0], "components": [{"type": "BoxCollider2D"}, {"type": "PointerLog"}]},
  {"name": "S2", "position": [2, 0, 0], "components": [{"type": "BoxCollider2D"}, {"type": "PointerLog"}]},
  {"name": "S3", "position": [3, 0, 0], "components": [{"type": "BoxCollider2D"}, {"type": "PointerLog"}]},
  {"name": "S4", "position": [4, 0, 0], "components": [{"type": "BoxCollider2D"}, {"type": "PointerLog"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "position": [0, 600, 0], "components": [
      {"type": "Image", "fields": {"size": [300, 100]}},
      {"type": "Button", "fields": {"onClick": [{"object": "Canvas/Play", "component": "Probe", "method": "Click"}]}},
      {"type": "Probe"}]},
    {"name": "Decor", "position": [0, 0, 0], "components": [{"type": "Image", "fields": {"size": [1080, 1920]}}]}]}]})";

class Pointer : public EngineTest {
 protected:
  void SetUp() override { Start("Row", kRow); }
  void Start(const std::string& name, const std::string& scene) {
    EngineTest::SetUp();
    Camera::SetScreenSize({1080, 1920});
    PointerLog::Calls().clear();
    EnterScene(name, scene);
    Frames(1);
  }
  Vector2 Screen(Vector2 world) { return Camera::main()->WorldToScreenPoint(world); }
  void At(PointerPhase phase, Vector2 world) {
    Input::PushPointer(phase, Screen(world));
    Frames(1);
  }
};

TEST_F(Pointer, PressEnterAndReleaseGoToTheRightColliders) {
  At(PointerPhase::Down, {0, 0});
  // One jump across three boxes still enters each box in between, in order.
  At(PointerPhase::Move, {3.2f, 0.1f});
  At(PointerPhase::Move, {2.9f, 0.0f});  // still inside S3: nothing new
  At(PointerPhase::Move, {2.2f, 0.0f});  // moving back enters S2 again
  At(PointerPhase::Up, {2.2f, 9});       // released far away: still goes to S0
  EXPECT_EQ(PointerLog::Calls(),
            (std::vector<std::string>{"S0.down", "S1.enter", "S2.enter", "S3.enter", "S2.enter", "S0.up"}));
}

TEST_F(Pointer, NoEnterWhileThePointerIsUpAndAPressOutsideHitsNothing) {
  At(PointerPhase::Move, {1, 0});
  At(PointerPhase::Down, {0, 5});
  At(PointerPhase::Move, {1, 0});
  At(PointerPhase::Up, {1, 0});
  // A drag that began on empty space still enters squares it crosses, as a finger would.
  EXPECT_EQ(PointerLog::Calls(), (std::vector<std::string>{"S1.enter"}));
}

TEST_F(Pointer, AButtonIsClickedOnlyWhenReleasedOverItAndDecorDoesNotBlock) {
  Probe* probe = GameObject::Find("Play")->GetComponent<Probe>();
  Vector2 play = GameObject::Find("Play")->transform().position().xy();
  At(PointerPhase::Down, play);
  EXPECT_TRUE(GameObject::Find("Play")->GetComponent<Button>()->pressed());
  At(PointerPhase::Up, play);
  EXPECT_EQ(probe->clicks, 1);
  At(PointerPhase::Down, play);
  At(PointerPhase::Up, {0, -8});
  EXPECT_EQ(probe->clicks, 1) << "released elsewhere: no click";
  GameObject::Find("Play")->GetComponent<Button>()->interactable = false;
  At(PointerPhase::Down, play);
  At(PointerPhase::Up, play);
  EXPECT_EQ(probe->clicks, 1) << "not interactable";
  // The full-screen decor image takes no pointer, so the squares under it still get presses.
  At(PointerPhase::Down, {4, 0});
  At(PointerPhase::Up, {4, 0});
  EXPECT_EQ(PointerLog::Calls(), (std::vector<std::string>{"S4.down", "S4.up"}));
}

// Overlapping buttons in two canvases: at x = -300 a later canvas of lower order lies under an
// earlier one; at 0 a raised image lies over a later one; at 300 the later of two equals is on top.
std::string ButtonAt(const char* canvas, const char* name, int x, int order = 0, bool active = true) {
  return std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "position": [)" +
         std::to_string(x) + R"(, -600, 0], "components": [
      {"type": "Image", "fields": {"size": [200, 200], "sortingOrder": )" +
         std::to_string(order) + R"(}},
      {"type": "Button", "fields": {"onClick": [{"object": ")" +
         canvas + "/" + name +
         R"(", "component": "Probe", "method": "Click"}]}},
      {"type": "Probe", "fields": {"label": ")" +
         name + R"("}}]})";
}
const std::string kOverlaps = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "fields": {"orthographicSize": 9.6}}]},
  {"name": "Front", "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}], "children": [)" +
                              ButtonAt("Front", "F1", -300) + R"(]},
  {"name": "Back", "components": [{"type": "Canvas"}], "children": [)" +
                              ButtonAt("Back", "B1", -300) + "," + ButtonAt("Back", "Raised", 0, 2) + "," +
                              ButtonAt("Back", "Flat", 0) + "," + ButtonAt("Back", "First", 300) + "," +
                              ButtonAt("Back", "Second", 300) + "," + ButtonAt("Back", "Cover", 300, 0, false) +
                              R"(]}]})";

class PointerOverlaps : public Pointer {
 protected:
  void SetUp() override { Start("Overlaps", kOverlaps); }
  // Presses and releases at the spot of the named object, in one frame or two.
  std::vector<std::string> Tap(const char* at, bool oneFrame = false) {
    Probe::Journal().clear();
    Vector2 screen = Screen(GameObject::Find(at)->transform().position().xy());
    Input::PushPointer(PointerPhase::Down, screen);
    if (!oneFrame) Frames(1);
    Input::PushPointer(PointerPhase::Up, screen);
    Frames(1);
    std::vector<std::string> clicks;
    for (auto& line : Probe::Journal())
      if (line.ends_with(".Click")) clicks.push_back(line);
    return clicks;
  }
};

TEST_F(PointerOverlaps, TheElementDrawnOnTopTakesThePressAsTheSceneChanges) {
  using Clicks = std::vector<std::string>;
  EXPECT_EQ(Tap("F1"), Clicks{"F1.Click"}) << "the canvas of higher order wins over a later one";
  EXPECT_EQ(Tap("Raised"), Clicks{"Raised.Click"}) << "the higher sorting order wins over a later image";
  EXPECT_EQ(Tap("First"), Clicks{"Second.Click"}) << "between equals, the later in the hierarchy";
  // Switched off between press and release: nothing is clicked, and the next press goes below.
  GameObject* second = GameObject::Find("Second");
  Vector2 spot = Screen(second->transform().position().xy());
  Probe::Journal().clear();
  Input::PushPointer(PointerPhase::Down, spot);
  Frames(1);
  second->SetActive(false);
  Input::PushPointer(PointerPhase::Up, spot);
  Frames(1);
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"Second.OnDisable"}));
  EXPECT_EQ(Tap("First"), Clicks{"First.Click"});
  // A press that shows a cover over the button: the release lands on the cover, so no click,
  // whether the release comes in a later frame or in the same one.
  GameObject* cover = SceneManager::activeScene().FindPath("Back/Cover");
  ASSERT_NE(cover, nullptr);
  GameObject::Find("First")->AddComponent<ShowOnPress>()->other = cover;
  for (bool oneFrame : {false, true}) {
    cover->SetActive(false);
    Frames(1);
    EXPECT_EQ(Tap("First", oneFrame), Clicks{}) << (oneFrame ? "one frame" : "two frames");
  }
  EXPECT_EQ(Tap("First"), Clicks{"Cover.Click"});
}

TEST(Physics, RayCastReturnsEveryBoxAlongTheRayNearestFirst) {
  Runtime::Shutdown();
  for (int i = 0; i < 5; ++i) {
    GameObject* o = GameObject::Create(std::string("B") + std::to_string(i));
    o->transform().localPosition = {static_cast<float>(i), static_cast<float>(i), 0};
    o->AddComponent<BoxCollider2D>();
  }
  struct Case {
    Vector2 origin, direction;
    float length;
    std::vector<std::string> hits;
  };
  std::vector<Case> cases = {
      {{0, 0}, {1, 1}, 10, {"B0", "B1", "B2", "B3", "B4"}},
      {{0, 0}, {1, 1}, 2.0f, {"B0", "B1"}},  // B2's corner lies 1.5 * sqrt(2) = 2.12 away
      {{0, 0}, {-1, -1}, 10, {"B0"}},
      {{0, 0}, {1, 0}, 10, {"B0"}},
      {{4, 4}, {-0.894f, -0.447f}, 10, {"B4", "B3"}},
      {{0, 0}, {0, 0}, 10, {"B0"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> names;
    for (auto& h : Physics2D::RaycastAll(c.origin, c.direction, c.length)) names.push_back(h.collider->name());
    EXPECT_EQ(names, c.hits) << c.direction.x << "," << c.direction.y << " len " << c.length;
  }
  Runtime::Shutdown();
}
}  // namespace
