#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/frame/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/sequence/Sequence.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
class Sequences_ : public EngineTest {};

Sequence WaitThenMark(float seconds, int64_t* resumedAt) {
  co_await WaitForSeconds{seconds};
  *resumedAt = Time::frameCount();
}

Sequence Counter(int* ticks) {
  // The loop has no exit, so a count that stands still shows that something outside ended the
  // sequence.
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

Sequence Inner(std::vector<std::string>* trace) {
  trace->push_back("inner start");
  co_await WaitForSeconds{0.05f};
  trace->push_back("inner end");
}

Sequence Outer(std::vector<std::string>* trace) {
  trace->push_back("outer start");
  co_await Inner(trace);
  trace->push_back("outer after inner");
}

Sequence Throws(int* after) {
  // Suspending first puts the throw in a later frame step, outside the StartCoroutine call.
  co_await NextFrame{};
  throw std::runtime_error("boom");
  ++*after;
}

Probe* MakeProbe(const char* name) { return GameObject::Create(name)->AddComponent<Probe>(); }

TEST_F(Sequences_, WaitsCountGameTimeFromTheCall) {
  struct Case {
    float seconds;
    int64_t framesLater;
  };
  // 0.15 s at 1/60 s frames is exactly 9 frames; float rounding must not push it to a 10th.
  for (Case c : {Case{0.15f, 9}, Case{0.0f, 1}, Case{1.0f / 60, 1}, Case{0.5f, 30}, Case{1.0f, 60}}) {
    Runtime::Shutdown();
    Frames(3);  // start mid-run, not at time zero
    Probe* p = MakeProbe("P");
    int64_t resumed = -1;
    int64_t started = Time::frameCount();
    p->StartCoroutine(WaitThenMark(c.seconds, &resumed));
    // Two frames beyond the expected one let a late resume record its real frame; without them it
    // would leave -1 and hide how late it was.
    Frames(static_cast<int>(c.framesLater) + 2);
    EXPECT_EQ(resumed - started, c.framesLater) << c.seconds << " s";
  }
}

TEST_F(Sequences_, NestedSequenceRunsToItsEndFirst) {
  Probe* p = MakeProbe("P");
  std::vector<std::string> trace;
  p->StartCoroutine(Outer(&trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
  // Inner's 0.05 s is 3 frames, and Outer must go on within that same third frame for all four
  // entries to be there.
  Frames(3);
  EXPECT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace.back(), "outer after inner");
}

TEST_F(Sequences_, SceneReplacementEndsTheOldScenesSequencesButNotSurvivors) {
  EnterScene("One", R"({"objects": [{"name": "Local", "components": [{"type": "Probe"}]},
                                    {"name": "Keeper", "components": [{"type": "Probe"}]}]})");
  int local = 0, kept = 0;
  GameObject::Find("Local")->GetComponent<Probe>()->StartCoroutine(Counter(&local));
  GameObject* keeper = GameObject::Find("Keeper");
  GameObject::DontDestroyOnLoad(keeper);
  keeper->GetComponent<Probe>()->StartCoroutine(Counter(&kept));
  Frames(2);
  EnterScene("Two", R"({"objects": []})");
  // Read after the switch, so that ticks made while the scene loads do not count towards the five
  // frames below.
  int localAtLoad = local, keptAtLoad = kept;
  Frames(5);
  EXPECT_EQ(local, localAtLoad);
  EXPECT_EQ(kept, keptAtLoad + 5);
}

TEST_F(Sequences_, StopEndsOneWhereItStandsAndDeactivationEndsAll) {
  Probe* p = MakeProbe("P");
  int a = 0, b = 0;
  SequenceHandle ha = p->StartCoroutine(Counter(&a));
  p->StartCoroutine(Counter(&b));
  Frames(2);
  p->StopCoroutine(ha);
  EXPECT_FALSE(::Sequences::IsRunning(ha));
  Frames(2);
  // One tick at the start and one in each of the 2 frames before the stop; b also gets the 2
  // frames after it, 1 + 2 + 2 = 5.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  p->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(b, 5);
  EXPECT_FALSE(p->StartCoroutine(Counter(&b))) << "no sequence starts on an inactive object";
}

TEST_F(Sequences_, AnEscapingExceptionEndsOnlyThatSequence) {
  Probe* p = MakeProbe("P");
  int after = 0, ticks = 0;
  p->StartCoroutine(Throws(&after));
  p->StartCoroutine(Counter(&ticks));
  Frames(3);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(::Sequences::RunningCount(), 1);
}
}  // namespace
