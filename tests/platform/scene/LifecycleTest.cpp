#include <gtest/gtest.h>

#include "platform/assets/SceneDescription.h"
#include "platform/frame/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
// Holds an active object with an enabled probe, an inactive child, and an active child whose probe
// is disabled, so one load shows how the three differ.
const char* kSceneA = R"({"objects": [
  {"name": "A1", "components": [{"type": "Probe"}],
   "children": [{"name": "A2", "active": false, "components": [{"type": "Probe"}]},
                {"name": "A3", "components": [{"type": "Probe", "enabled": false}]}]}]})";
// B1 carries two probes; the label keeps the second one's events apart from the first's.
const char* kSceneB = R"({"objects": [
  {"name": "B1", "components": [{"type": "Probe"}, {"type": "Probe", "fields": {"label": "B1b"}}]},
  {"name": "B2", "components": [{"type": "Probe"}]}]})";

class Lifecycle : public EngineTest {
 protected:
  // Copies the journal before clearing it, so each step is compared only with the events since the
  // previous call.
  std::vector<std::string> Take() {
    auto out = Probe::Journal();
    Probe::Journal().clear();
    return out;
  }
};

using Journal = std::vector<std::string>;

TEST_F(Lifecycle, OrderAcrossASceneLoad) {
  Probe::Journal().clear();
  EnterScene("A", kSceneA);
  SceneManager::Register("B",
                         [](Scene& s, std::string& e) { return SceneDescription::BuildFromText(kSceneB, "B", s, e); });

  struct Step {
    const char* what;
    std::function<void()> act;
    Journal expected;
  };
  std::vector<Step> steps = {
      // A disabled component still wakes; only enabled ones get OnEnable.
      {"scene A entered", [] {}, {"A1.Awake", "A1.OnEnable", "A3.Awake"}},
      {"first frame", [this] { Frames(1); }, {"A1.Start"}},
      {"inactive child activated",
       [] { GameObject::Find("A1")->transform().Find("A2")->gameObject()->SetActive(true); },
       {"A2.Awake", "A2.OnEnable"}},
      {"load B, then a frame",
       [this] {
         SceneManager::LoadScene("B");
         Frames(1);
       },
       {"A2.Start", "A1.OnDisable", "A2.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "A3.OnDestroy", "B1.Awake",
        "B1.OnEnable", "B1b.Awake", "B1b.OnEnable", "B2.Awake", "B2.OnEnable"}},
      // Every component of the new scene has woken before any of them starts.
      {"next frame", [this] { Frames(1); }, {"B1.Start", "B1b.Start", "B2.Start"}},
      {"parent deactivated", [] { GameObject::Find("B1")->SetActive(false); }, {"B1.OnDisable", "B1b.OnDisable"}},
      {"component disabled",
       [] { GameObject::Find("B2")->GetComponent<Probe>()->SetEnabled(false); },
       {"B2.OnDisable"}},
  };
  for (auto& step : steps) {
    step.act();
    EXPECT_EQ(Take(), step.expected) << step.what;
  }
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  EnterScene("A", kSceneA);
  Frames(1);
  GameObject* a1 = GameObject::Find("A1");
  // The handle can be asked after the object is gone, when the plain pointer a1 may no longer be
  // followed.
  Handle<GameObject> handle(a1);
  Probe::Journal().clear();
  GameObject::Destroy(a1);
  GameObject::Destroy(a1);  // a second request is ignored
  EXPECT_TRUE(handle.Get()) << "still there until the frame ends";
  EXPECT_EQ(GameObject::Find("A1"), a1);
  EXPECT_TRUE(Probe::Journal().empty());
  Frames(1);
  EXPECT_FALSE(handle.Get());
  EXPECT_EQ(GameObject::Find("A1"), nullptr);
  // A3 woke but was never enabled, so it gets OnDestroy alone; A2 never woke and gets neither
  // call.
  EXPECT_EQ(Probe::Journal(), (Journal{"A1.OnDisable", "A1.OnDestroy", "A3.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingOnlyAComponentKeepsTheObject) {
  EnterScene("B", kSceneB);
  GameObject* b1 = GameObject::Find("B1");
  // With two probes on B1 this returns the first, so the one labelled B1b has to be what remains.
  Probe* first = b1->GetComponent<Probe>();
  GameObject::Destroy(first);
  EXPECT_EQ(b1->GetComponent<Probe>(), first) << "still there until the frame ends";
  Frames(1);
  ASSERT_EQ(GameObject::Find("B1"), b1);
  // Stops the test here if the count is wrong, since the next line reads element 0.
  ASSERT_EQ(b1->components().size(), 1u);
  EXPECT_EQ(static_cast<Probe*>(b1->components()[0].get())->label, "B1b");
}

TEST_F(Lifecycle, TagLookupFindsActiveObjectsOfSceneAndSurvivors) {
  // Hidden comes first with the same tag, so a lookup that ignored the active flag would return it
  // instead of Shown.
  EnterScene("T", R"({"objects": [{"name": "Hidden", "tag": "Grid", "active": false},
                                  {"name": "Shown", "tag": "Grid"}, {"name": "Other", "tag": "Music"}]})");
  EXPECT_EQ(GameObject::FindWithTag("Grid")->name, "Shown");
  EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
  GameObject::DontDestroyOnLoad(GameObject::Find("Other"));
  EnterScene("Empty", R"({"objects": []})");
  ASSERT_NE(GameObject::FindWithTag("Music"), nullptr) << "survivors are searched too";
  EXPECT_EQ(GameObject::FindWithTag("Grid"), nullptr);
}

TEST_F(Lifecycle, ASceneThatCannotBeBuiltIsNotEntered) {
  EnterScene("A", kSceneA);
  SceneManager::LoadScene("NoSuchScene");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
  EXPECT_TRUE(log.Contains("NoSuchScene"));
}

TEST_F(Lifecycle, WorldPoseFollowsTheParent) {
  EnterScene("P", R"({"objects": [{"name": "Root", "position": [10, 0, 0], "scale": [2, 2, 1],
     "rotation": [0, 0, 90], "children": [{"name": "Kid", "position": [1, 0, 0]}]}]})");
  Transform& kid = GameObject::Find("Kid")->transform();
  // The local offset (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2) and moved by the
  // root's (10, 0), giving (10, 2).
  Vector3 w = kid.position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // The way back: the world origin is (-10, 0) from the root, which turned back by 90 degrees is
  // (0, 10) and divided by the scale of 2 is (0, 5).
  kid.SetPosition({0, 0, 0});
  EXPECT_NEAR(kid.localPosition.x, 0, 1e-5);
  EXPECT_NEAR(kid.localPosition.y, 5, 1e-5);
  EXPECT_EQ(kid.parent()->Find("Kid"), &kid);
  kid.SetParent(nullptr);
  EXPECT_NEAR(kid.position().x, 0, 1e-5);
  EXPECT_NEAR(kid.localScale.x, 2, 1e-5) << "world scale kept when leaving the parent";
}
}  // namespace
