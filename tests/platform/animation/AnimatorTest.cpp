// The animator: states with keyframed clips, switched by triggers; and the two transition
// components that only set triggers and wait.
#include "platform/animation/Animator.h"

#include "game/screens/SceneTransitions.h"
#include "game/screens/UITransitions.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// Each test starts in a scene built from JSON text: "Transitions" carries an Animator with three
// states, and "Element" carries one with two states and no defaultState. The second test needs
// "Element" to begin in "Rest", the first state listed, because its one transition leads out of
// "Rest".
class Animating : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The two tracks of "Closed" end at different times, position at 0.5 s and scale at 1 s, so a
    // sample between shows that each track follows its own keys. "Pulse" has a track with no
    // target, and the "Open" transition has an empty "from".
    EnterScene("Anim", R"({"objects": [
      {"name": "Transitions",
       "components": [
        {"type": "SceneTransitions", "fields": {"trans_animation": {"object": "Transitions"}, "transitionObject": {"object": "Transitions/Overlay"}}},
        {"type": "Animator", "fields": {"defaultState": "Idle",
          "states": [
            {"name": "Idle", "tracks": [{"target": {"object": "Transitions/Overlay/Left"}, "property": "position", "keys": [{"time": 0, "value": [-800, 0, 0]}]}]},
            {"name": "Closed", "tracks": [
               {"target": {"object": "Transitions/Overlay/Left"}, "property": "position",
                "keys": [{"time": 0, "value": [-800, 0, 0]}, {"time": 0.5, "value": [-200, 0, 0]}]},
               {"target": {"object": "Transitions/Overlay/Left"}, "property": "scale",
                "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 1]}]}]},
            {"name": "Pulse", "loop": true, "length": 1, "tracks": [
               {"property": "alpha", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]}],
          "transitions": [{"from": "Idle", "trigger": "Close", "to": "Closed"},
                          {"from": "", "trigger": "Open", "to": "Idle"},
                          {"from": "Closed", "trigger": "end", "to": "Pulse"}]}}],
       "children": [{"name": "Overlay", "active": false, "children": [{"name": "Left", "components": [{"type": "Image"}]}]}]},
      {"name": "Element", "components": [
        {"type": "UITransitions", "fields": {"playDuration": 0.5}},
        {"type": "Animator", "fields": {"states": [{"name": "Rest"}, {"name": "Shown"}],
           "transitions": [{"from": "Rest", "trigger": "Start", "to": "Shown"}]}}]}]})");
    // The pointers belong to the scene just entered, so they are looked up after EnterScene and
    // hold only while that scene is active.
    overlay = SceneManager::activeScene().FindPath("Transitions/Overlay");
    left = SceneManager::activeScene().FindPath("Transitions/Overlay/Left");
    animator = SceneManager::activeScene().FindPath("Transitions")->GetComponent<Animator>();
  }
  GameObject* overlay = nullptr;
  GameObject* left = nullptr;
  Animator* animator = nullptr;
};
}  // namespace

TEST_F(Animating, TheOverlayActivatesItselfAndTriggersSwitchStatesAndSampleTheirClips) {
  ASSERT_TRUE(overlay->activeSelf()) << "activated on creation";
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(left->transform().localPosition.x, -800);
  // "end" waits: no transition out of Idle takes it, so it stays set for later.
  animator->SetTrigger("end");
  Frames(5);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_TRUE(animator->IsTriggerSet("end"));

  // A waiting trigger fires as soon as the state it leads out of is entered; reset, it does not.
  animator->ResetTrigger("end");
  animator->SetTrigger("Close");
  // One frame is spent taking the transition, which leaves 14 frames of clip time. The position is
  // then -800 + 600 * 0.2333 / 0.5 = -520, and the scale 1.2333.
  Frames(15);  // 14 frames into Closed: 0.2333 s of 0.5
  EXPECT_EQ(animator->currentState(), "Closed");
  EXPECT_NEAR(left->transform().localPosition.x, -800 + 600 * (14.0f / 60) / 0.5f, 0.01f);
  EXPECT_NEAR(left->transform().localScale.x, 1 + 14.0f / 60, 0.01f);
  // The scale track runs to 1 s, yet the transition is taken at about a quarter of that: a trigger
  // does not wait for the clip to end.
  animator->SetTrigger("end");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Pulse");
  // Taking a transition uses its trigger up; left set, it would fire again on the next visit to
  // "Closed".
  EXPECT_FALSE(animator->IsTriggerSet("end"));
  // 90 frames are 1.5 s, which wraps to 0.5 s in a clip of length 1, so alpha is halfway from 0 to
  // 1. The tolerance of 0.02 covers a shift of one frame (0.0167).
  Frames(90);  // a looping clip wraps at its length
  EXPECT_NEAR(left->GetComponent<Image>()->color.a, 0.5f, 0.02f) << "a track with no target fades its own subtree";
  animator->SetTrigger("Open");  // from any state
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(Animating, TransitionSequencesSetTheirTriggersAndEndAfterTheirDurations) {
  SceneTransitions* t = SceneTransitions::instance;
  ASSERT_NE(t, nullptr);
  bool closeDone = false, openDone = false;
  // The lambda takes its values as parameters and captures nothing: a coroutine keeps its
  // parameters in its frame, while the closure is a temporary that is gone before the coroutine
  // resumes. The flag is a reference to a local of the test, which outlives the wait.
  t->StartCoroutine([](SceneTransitions* s, bool& done) -> Sequence {
    co_await s->Trans_Split_Close();
    done = true;
  }(t, closeDone));
  Frames(30);
  t->StartCoroutine([](SceneTransitions* s, bool& done) -> Sequence {
    co_await s->Trans_Split_Open();
    done = true;
  }(t, openDone));
  // "Open" is in the log though no frame has run since its coroutine started, so a sequence sets
  // its trigger at once and waits afterwards.
  EXPECT_EQ(animator->triggerLog(), (std::vector<std::string>{"Close", "Open"}));
  // Close has now had 60 frames, 1.0 s, and open just 30. The 31 frames below take open one frame
  // past its own 1.0 s.
  Frames(30);
  EXPECT_TRUE(closeDone) << "1.0 s after it started";
  EXPECT_FALSE(openDone);
  Frames(31);
  EXPECT_TRUE(openDone);
  // Called without a coroutine: it sets its trigger in the call itself, so the log shows it with
  // no frame run.
  t->Play_FadeOut();
  EXPECT_EQ(animator->triggerLog().back(), "end");

  UITransitions* ui = UITransitions::instance;
  ASSERT_NE(ui, nullptr);
  Animator* own = SceneManager::activeScene().FindPath("Element")->GetComponent<Animator>();
  EXPECT_TRUE(own->triggerLog().empty()) << "nothing starts a transition by itself";
  // Play sets the trigger on the Animator beside the component; the state itself changes in the
  // next frame's update.
  ui->Play();
  Frames(1);
  EXPECT_EQ(own->currentState(), "Shown");
}
