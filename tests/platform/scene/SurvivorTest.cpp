#include <gtest/gtest.h>

#include "platform/assets/ComponentRegistry.h"
#include "platform/frame/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// The pattern of the long-lived managers: the first copy survives, later copies remove
// themselves (the whole object, or only the component).
class Keeper : public Component {
  WH_COMPONENT(Keeper)
 public:
  static Keeper* instance;
  // Read in Awake, so the value from the scene has to be in place before the component wakes.
  bool removeWholeObject = true;
  int updates = 0;

 protected:
  void Awake() override {
    if (instance && instance != this) {
      if (removeWholeObject) GameObject::Destroy(gameObject());
      else GameObject::Destroy(this);
      return;
    }
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
  }
  void Update() override { ++updates; }
  void OnDestroy() override {
    // A later copy is destroyed too, and must not clear the first one's claim.
    if (instance == this) instance = nullptr;
  }
};
Keeper* Keeper::instance = nullptr;
}  // namespace

WH_REGISTER_COMPONENT(Keeper) { type.Field("removeWholeObject", &Keeper::removeWholeObject); }

namespace {
class Survivors : public EngineTest {};

TEST_F(Survivors, ALaterCopyRemovesItselfAndTheFirstKeepsWorking) {
  for (bool whole : {true, false}) {
    Runtime::Shutdown();
    std::string flag = whole ? "true" : "false";
    std::string scene = R"({"objects": [{"name": "Manager", "components": [{"type": "Keeper", "fields":
                          {"removeWholeObject": )" +
                        flag + "}}]}]}";
    EnterScene("S1", scene);
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);
    Frames(2);
    EnterScene("S2", scene);
    Frames(3);
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(first->updates, 5);
    GameObject* newcomer = SceneManager::activeScene().FindPath("Manager");
    if (whole) {
      EXPECT_EQ(newcomer, nullptr) << "whole object removed";
      continue;
    }
    ASSERT_NE(newcomer, nullptr);
    EXPECT_EQ(newcomer->GetComponent<Keeper>(), nullptr) << "only the component removed";
  }
}
}  // namespace
