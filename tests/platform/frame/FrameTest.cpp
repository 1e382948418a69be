// The order of one frame: input, update, sequences, tweens, GUI, render, end of frame. Each
// service leaves a mark in one journal; the tween's mark is where the object stands.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/assets/ComponentRegistry.h"
#include "platform/frame/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

namespace {
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}
// Where the tweened object stands: the tween stage has run once x has moved.
std::string At(const GameObject& o) {
  char text[32];
  std::snprintf(text, sizeof text, " x=%.3f", o.transform().localPosition.x);
  return text;
}

class FrameOrder : public Component {
  WH_COMPONENT(FrameOrder)
 public:
  GameObject* doomed = nullptr;
  bool destroyThisFrame = false;

 protected:
  void Start() override {
    Tween::MoveLocal(gameObject(), {10, 0, 0}, 10);
    StartCoroutine(EveryFrame());
  }
  void OnMouseDown() override { Journal().push_back("input" + At(*gameObject())); }
  void Update() override {
    Journal().push_back("update" + At(*gameObject()));
    if (destroyThisFrame && doomed) GameObject::Destroy(doomed);
  }
  void OnGUI() override { Journal().push_back("gui" + At(*gameObject())); }

 private:
  Sequence EveryFrame() {
    while (true) {
      co_await NextFrame{};
      Journal().push_back("sequence" + At(*gameObject()));
    }
  }
};

class EndOfFrame : public Component {
  WH_COMPONENT(EndOfFrame)
 protected:
  void OnDestroy() override { Journal().push_back("end"); }
};
}  // namespace

WH_REGISTER_COMPONENT(FrameOrder) { type.Field("doomed", &FrameOrder::doomed); }
WH_REGISTER_COMPONENT(EndOfFrame) {}

namespace {
class Frame : public EngineTest {
 protected:
  void TearDown() override {
    Runtime::SetStage(FrameStage::Render, nullptr);
    EngineTest::TearDown();
  }
};
}  // namespace

TEST_F(Frame, RunsInputUpdateSequencesTweensGuiRenderThenTheEnd) {
  Camera::SetScreenSize({1080, 1920});
  EnterScene("FrameOrder", R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "fields": {"orthographicSize": 9.6}}]},
    {"name": "Doomed", "components": [{"type": "EndOfFrame"}]},
    {"name": "Mover", "components": [{"type": "BoxCollider2D", "fields": {"size": [100, 100]}},
                                     {"type": "FrameOrder", "fields": {"doomed": {"object": "Doomed"}}}]}]})");
  Frames(2);
  GameObject* mover = GameObject::Find("Mover");
  ASSERT_NE(mover, nullptr);
  Runtime::SetStage(FrameStage::Render, [mover] { Journal().push_back("render" + At(*mover)); });
  mover->GetComponent<FrameOrder>()->destroyThisFrame = true;
  Input::PushPointer(PointerPhase::Down, Camera::main()->WorldToScreenPoint({0, 0}));
  std::string before = At(*mover), after;
  Journal().clear();
  Runtime::Step(Runtime::kHeadlessDt);
  after = At(*mover);
  ASSERT_NE(before, after) << "the tween moves the object every frame";
  EXPECT_EQ(Journal(), (std::vector<std::string>{"input" + before, "update" + before, "sequence" + before,
                                                 "gui" + after, "render" + after, "end"}));
  Input::PushPointer(PointerPhase::Up, Camera::main()->WorldToScreenPoint({0, 0}));
}
