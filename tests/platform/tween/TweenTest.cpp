// Tweens driven by the frame loop at 1/60 s: when they start, what they start from, how chains
// hand over, the rotation rule, alpha over a subtree, overlaps, and dead targets.
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/frame/Runtime.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kDt = 1.0f / 60;

class Tweens : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tween::Reset();
  }
  void TearDown() override {
    Tween::Reset();
    EngineTest::TearDown();
  }
};

// Runs a function in its first Update, as a choreographer's Start would.
class Caller : public Component {
 public:
  std::function<void()> once;

 protected:
  void Update() override {
    if (!once) return;
    auto f = std::move(once);
    once = nullptr;
    f();
  }
};

float X(GameObject* o) { return o->transform().localPosition.x; }

TEST_F(Tweens, NoDelayStartsAtTheNextUpdate) {
  struct Case {
    bool fromUpdate;  // called in a component's Update, else between frames
    int frames;
    float x;
  };
  // 60 units in 0.25 s is 4 units a frame. Called from Update, the same frame's tween stage starts
  // the tween at its start value; called between frames, that frame's time has already passed.
  const Case cases[] = {{true, 1, 0},  {true, 2, 4},    {true, 15, 56},  {true, 16, 60},
                        {false, 1, 4}, {false, 14, 56}, {false, 15, 60}, {false, 40, 60}};
  for (const Case& c : cases) {
    Tween::Reset();
    GameObject* o = GameObject::Create("Mover");
    auto call = [o] { Tween::MoveLocal(o, {60, 0, 0}, 0.25f); };
    if (c.fromUpdate) o->AddComponent<Caller>()->once = call;
    else call();
    Frames(c.frames);
    EXPECT_NEAR(X(o), c.x, 1e-3f) << (c.fromUpdate ? "update " : "between ") << c.frames;
    bool over = c.x == 60;
    if (over) {
      EXPECT_EQ(o->transform().localPosition, Vector3(60, 0, 0));  // exactly the target
    }
    EXPECT_EQ(Tween::IsTweening(o), !over);
    GameObject::Destroy(o);
    Frames(1);
  }
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, DelaysCountFromTheCallAndKeepTheTimeLeftOver) {
  struct Case {
    float delay, duration;
    int frames;
    float x;  // of a move from 0 to 60
  };
  const Case cases[] = {
      {0.15f, 0.25f, 9, 0},  // 0.15 s is exactly 9 frames: not yet moved
      {0.15f, 0.25f, 10, 4},
      {0.15f, 0.25f, 24, 60},
      {0.1f, 0.11f, 12, 60 * 0.1f / 0.11f},  // delay runs out inside frame 7
      {0.1f, 0.11f, 13, 60},
      {0.005f, 0.25f, 1, 60 * (kDt - 0.005f) / 0.25f},  // the rest of the first frame counts
      {1.0f, 0.5f, 59, 0},
      {1.0f, 0.5f, 75, 30},
  };
  for (const Case& c : cases) {
    Tween::Reset();
    GameObject* o = GameObject::Create("Mover");
    Tween::MoveLocal(o, {60, 0, 0}, c.duration).SetDelay(c.delay);
    Frames(c.frames);
    EXPECT_NEAR(X(o), c.x, 1e-3f) << "delay " << c.delay << " duration " << c.duration << " frames " << c.frames;
    GameObject::Destroy(o);
    Frames(1);
  }
}

// Where a linear chain P0 -> P1 (delay d1, duration t1) -> P2 (delay d1 + t1, duration t2) must be
// at time t.
Vector3 ChainAt(float t, Vector3 p0, Vector3 p1, Vector3 p2, float d1, float t1, float t2) {
  float d2 = d1 + t1;
  if (t <= d1) return p0;
  if (t < d2) return Vector3::Lerp(p0, p1, (t - d1) / t1);
  if (t < d2 + t2) return Vector3::Lerp(p1, p2, (t - d2) / t2);
  return p2;
}

TEST_F(Tweens, ChainedTweenContinuesWhereTheFirstEnded) {
  struct Case {
    float d1, t1, t2;
  };
  // The first is the grid's drop and settle; the others end between frame boundaries.
  const Case cases[] = {{1.0f, 0.15f, 0.25f}, {0.1f, 0.11f, 0.2f}, {0.013f, 0.05f, 0.07f}, {0, 0.3f, 0.0f}};
  const Vector3 home{20, 300, 0}, start{0, 1000, 0}, overshoot{20, 250, 0};
  for (const Case& c : cases) {
    Tween::Reset();
    GameObject* o = GameObject::Create("Grid");
    o->transform().localPosition = home;
    // The pose set at the call is what the delayed first tween starts from.
    o->transform().localPosition = start;
    Tween::MoveLocal(o, overshoot, c.t1).SetDelay(c.d1);
    Tween::MoveLocal(o, home, c.t2).SetDelay(c.d1 + c.t1);
    for (int frame = 1; frame <= 100; ++frame) {
      Frames(1);
      Vector3 expected = ChainAt(frame * kDt, start, overshoot, home, c.d1, c.t1, c.t2);
      Vector3 at = o->transform().localPosition;
      ASSERT_NEAR(at.x, expected.x, 2e-3f) << "case d1=" << c.d1 << " frame " << frame;
      ASSERT_NEAR(at.y, expected.y, 2e-2f) << "case d1=" << c.d1 << " frame " << frame;
    }
    EXPECT_EQ(o->transform().localPosition, home);
    GameObject::Destroy(o);
    Frames(1);
  }
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayRunsOut) {
  GameObject* o = GameObject::Create("Mover");
  Tween::MoveLocal(o, {200, 0, 0}, 0.5f).SetDelay(0.5f);
  Frames(15);
  o->transform().localPosition = {100, 0, 0};  // moved after the call, before the start
  Frames(30);                                  // 0.75 s: half way
  EXPECT_NEAR(X(o), 150, 1e-3f);
  Frames(15);
  EXPECT_EQ(X(o), 200);
}

TEST(TweenRotation, NearestAngleRule) {
  struct Case {
    float target, start, expected;
  };
  const Case cases[] = {
      {360, 180, 0},   // tie between t and t - 360: the spin runs down from 180 to 0
      {360, 0, 0},     // a full turn to 360 from 0 goes nowhere
      {-180, 0, 180},  // tie between t and t + 360: the menu buttons' exit ends at a half turn
      {0, 180, 360},   // tie between t and t + 360
      {180, 0, -180},  // tie between t and t - 360
      {90, 0, 90},     // t strictly nearest
      {350, 10, -10}, {10, 350, 370}, {-90, 300, 270}, {720, 0, 360},  // only one turn is ever taken off
  };
  for (const Case& c : cases) EXPECT_EQ(NearestAngle(c.target, c.start), c.expected) << c.target << " from " << c.start;
}

TEST_F(Tweens, RotationPicksItsNearestAnglesWhenItStarts) {
  GameObject* o = GameObject::Create("Button");
  // Created at no rotation, where 360 would mean no motion; the half turn set before the delay
  // runs out decides the direction.
  Tween::RotateLocal(o, {0, 0, 360}, 1.0f).SetDelay(0.5f);
  Frames(10);
  o->transform().localEulerAngles = {0, 0, 180};
  Frames(50);  // 1.0 s: half way
  EXPECT_NEAR(o->transform().localEulerAngles.z, 90, 1e-3f);
  Frames(30);
  EXPECT_EQ(o->transform().localEulerAngles, Vector3(0, 0, 0));
}

TEST_F(Tweens, AlphaReachesEveryGraphicBelowTheObject) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* title = GameObject::Create("Title", &panel->transform());
  GameObject* hidden = GameObject::Create("Hidden", &panel->transform());
  GameObject* label = GameObject::Create("Label", &hidden->transform());
  auto* back = panel->AddComponent<SpriteRenderer>();
  auto* image = title->AddComponent<Image>();
  auto* text = label->AddComponent<Text>();
  hidden->SetActive(false);
  back->color.a = 0.2f;
  image->color.a = 0.9f;
  text->color.a = 0.5f;
  Tween::Alpha(panel, 1, 0.5f);
  Frames(15);
  // All start from the alpha of the first graphic, the panel's own.
  for (Graphic* g : std::initializer_list<Graphic*>{back, image, text}) EXPECT_NEAR(g->color.a, 0.6f, 1e-4f);
  Frames(15);
  for (Graphic* g : std::initializer_list<Graphic*>{back, image, text}) EXPECT_EQ(g->color.a, 1.0f);
  EXPECT_EQ(image->color.r, 1.0f);  // only alpha is touched
}

TEST_F(Tweens, AlphaWithoutOwnGraphicStartsFromTheFirstBelow) {
  GameObject* group = GameObject::Create("Group");
  GameObject* a = GameObject::Create("A", &group->transform());
  GameObject* b = GameObject::Create("B", &group->transform());
  auto* first = a->AddComponent<Image>();
  auto* second = b->AddComponent<Image>();
  first->color.a = 0.4f;
  second->color.a = 1.0f;
  Tween::Alpha(group, 0, 0.5f);
  Frames(15);
  EXPECT_NEAR(first->color.a, 0.2f, 1e-4f);
  EXPECT_NEAR(second->color.a, 0.2f, 1e-4f);
  Frames(15);
  EXPECT_EQ(second->color.a, 0.0f);
}

TEST_F(Tweens, OverlappingTweensOfOneProperty) {
  struct Leg {
    float delay, duration, to;
  };
  struct Check {
    int frame;
    float x;
  };
  struct Case {
    const char* what;
    Leg first, second;
    std::vector<Check> checks;
  };
  const std::vector<Case> cases = {
      // The grid's exit: both start together, the one created last drives, the longer ends last.
      {"same start", {0.5f, 0.15f, 50}, {0.5f, 0.25f, -1000}, {{36, -400}, {42, -800}, {45, -1000}, {70, -1000}}},
      // A short tween inside a long one: it drives while it runs (from where the long one had got
      // to), then the long one drives again and sets the end.
      {"inside", {0, 1.0f, 100}, {0.25f, 0.25f, -100}, {{24, -50}, {30, 50}, {45, 75}, {60, 100}, {80, 100}}},
      // The later one outlasts the earlier: the earlier's end does not disturb it.
      {"outlasts", {0, 0.5f, 100}, {0.25f, 0.5f, -100}, {{30, -25}, {45, -100}, {80, -100}}},
      // The earlier-created one starts later: start order, not creation order, decides.
      {"created first, starts last", {0.25f, 0.25f, -100}, {0, 1.0f, 100}, {{24, -50}, {30, 50}, {60, 100}}},
  };
  for (const Case& c : cases) {
    Tween::Reset();
    GameObject* o = GameObject::Create("Grid");
    Tween::MoveLocal(o, {c.first.to, 0, 0}, c.first.duration).SetDelay(c.first.delay);
    Tween::MoveLocal(o, {c.second.to, 0, 0}, c.second.duration).SetDelay(c.second.delay);
    int done = 0;
    for (const Check& k : c.checks) {
      Frames(k.frame - done);
      done = k.frame;
      EXPECT_NEAR(X(o), k.x, 1e-2f) << c.what << " at frame " << k.frame;
    }
    EXPECT_FALSE(Tween::IsTweening(o)) << c.what;
    GameObject::Destroy(o);
    Frames(1);
  }
}

TEST_F(Tweens, DestroyedTargetIsDroppedQuietly) {
  GameObject* running = GameObject::Create("Running");
  GameObject* waiting = GameObject::Create("Waiting");
  GameObject* alpha = GameObject::Create("Fading");
  alpha->AddComponent<Image>();
  GameObject* keeper = GameObject::Create("Keeper");
  Tween::MoveLocal(running, {100, 0, 0}, 1.0f);
  Tween::Scale(waiting, {2, 2, 2}, 0.5f).SetDelay(0.5f);
  Tween::Alpha(alpha, 0, 1.0f);
  Tween::MoveLocal(keeper, {60, 0, 0}, 1.0f);
  Frames(10);
  GameObject::Destroy(running);
  GameObject::Destroy(waiting);
  GameObject::Destroy(alpha);
  Frames(70);
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_EQ(keeper->transform().localPosition, Vector3(60, 0, 0));
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(Tweens, DestroysMidTweenLeaveTheOtherTweensOnTheirOwnTargets) {
  // Tweens of objects that die (in a scene, and one outside any) were started before the others,
  // so dropping them moves the survivors' places in the runner while those overlap, hand back
  // and take a new ease.
  GameObject* gone = GameObject::Create("Gone");
  gone->AddComponent<Image>();
  auto loose = std::make_unique<GameObject>("Loose");
  GameObject* grid = GameObject::Create("Grid");
  GameObject* eased = GameObject::Create("Eased");
  Tween::MoveLocal(gone, {100, 0, 0}, 1.0f);
  Tween::Alpha(gone, 0, 1.0f);
  Tween::Scale(loose.get(), {2, 2, 2}, 1.0f);
  Tween::MoveLocal(grid, {100, 0, 0}, 1.0f);                    // the long one
  Tween::MoveLocal(grid, {-100, 0, 0}, 0.25f).SetDelay(0.25f);  // inside it
  TweenHandle later = Tween::MoveLocal(eased, {100, 0, 0}, 1.0f);
  Frames(10);
  GameObject::Destroy(gone);
  Frames(2);
  loose.reset();
  Frames(12);
  EXPECT_EQ(Tween::ActiveCount(), 3);
  EXPECT_NEAR(X(grid), -50, 1e-2f);                       // the inner one drives from where the long one had got to
  GameObject::Create("Newcomer")->AddComponent<Image>();  // another structure change mid-overlap
  Frames(6);
  EXPECT_NEAR(X(eased), 50, 1e-3f);
  later.SetEase(EaseKind::easeInQuad);  // a running tween takes a new curve from the next step
  EXPECT_NEAR(X(grid), 50, 1e-2f);
  Frames(15);
  EXPECT_NEAR(X(grid), 75, 1e-2f);  // handed back to the long one
  EXPECT_NEAR(X(eased), 56.25f, 1e-3f);
  Frames(15);
  EXPECT_EQ(X(grid), 100);
  EXPECT_EQ(X(eased), 100);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, FadeFollowsTheGraphicsComingAndGoingBelowIt) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* leaving = GameObject::Create("Leaving", &panel->transform());
  GameObject* label = GameObject::Create("Label", &panel->transform());
  auto* back = panel->AddComponent<Image>();
  leaving->AddComponent<Image>();
  auto* text = label->AddComponent<Text>();
  GameObject* other = GameObject::Create("Other");
  auto* otherImage = other->AddComponent<Image>();
  Tween::Alpha(panel, 0, 1.0f);
  Tween::Alpha(other, 0, 1.0f);
  Frames(15);
  EXPECT_NEAR(text->color.a, 0.75f, 1e-4f);
  GameObject::Destroy(leaving);
  GameObject::Destroy(text);
  GameObject* arriving = GameObject::Create("Arriving", &panel->transform());
  auto* late = arriving->AddComponent<Image>();  // fully opaque until the fade reaches it
  Frames(1);
  Frames(14);
  EXPECT_NEAR(back->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(late->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(otherImage->color.a, 0.5f, 1e-4f);
  GameObject::Destroy(panel);
  Frames(30);
  EXPECT_EQ(otherImage->color.a, 0.0f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, ManyShortFadesEndingBesideALongOne) {
  // A board's worth of tiles blinking out while the panel behind them fades slowly.
  std::vector<Image*> tiles;
  for (int i = 0; i < 100; ++i) {
    GameObject* tile = GameObject::Create("Tile");
    tiles.push_back(tile->AddComponent<Image>());
    Tween::Alpha(tile, 0, 0.05f);
  }
  GameObject* panel = GameObject::Create("Panel");
  auto* back = panel->AddComponent<Image>();
  Tween::Alpha(panel, 0, 1.0f);
  Frames(30);
  EXPECT_NEAR(back->color.a, 0.5f, 1e-4f);
  for (Image* tile : tiles) ASSERT_EQ(tile->color.a, 0.0f);
  Frames(30);
  EXPECT_EQ(back->color.a, 0.0f);
}

TEST_F(Tweens, EaseSettingsIncludingPlainInts) {
  struct Case {
    int ease;  // -1: never set
    float half;
  };
  const Case cases[] = {{-1, 50}, {1, 50},  {3, 25}, {2, 75},   {26, 100 * -0.0876975f},
                        {35, 50}, {38, 50}, {0, 50}, {999, 50}, {30, 100 * 1.015625f}};
  for (const Case& c : cases) {
    Tween::Reset();
    GameObject* o = GameObject::Create("Mover");
    TweenHandle h = Tween::MoveLocal(o, {100, 0, 0}, 1.0f);
    if (c.ease >= 0) h.SetEase(c.ease);
    Frames(30);
    EXPECT_NEAR(X(o), c.half, 1e-3f) << "ease " << c.ease;
    Frames(30);
    EXPECT_EQ(X(o), 100) << "ease " << c.ease;
    GameObject::Destroy(o);
    Frames(1);
  }
  GameObject* o = GameObject::Create("Named");
  Tween::Scale(o, {3, 3, 3}, 1.0f).SetEase(EaseKind::easeInQuad).SetDelay(0.5f);
  Frames(60);
  EXPECT_NEAR(o->transform().localScale.x, 1.5f, 1e-4f);
}

TEST_F(Tweens, OneLongFramePlaysEverythingInOrder) {
  // A hitch of a whole second: two chained legs start and end inside it, a third starts from
  // where they left off and has half a second of progress.
  GameObject* o = GameObject::Create("Mover");
  Tween::MoveLocal(o, {10, 0, 0}, 0.1f);
  Tween::MoveLocal(o, {20, 0, 0}, 0.1f).SetDelay(0.1f);
  Tween::MoveLocal(o, {0, 0, 0}, 2.0f).SetDelay(0.5f);
  Tween::Scale(o, {0, 0, 0}, 0).SetDelay(0.2f);  // zero duration: jumps when it starts
  Runtime::Step(1.0);
  EXPECT_NEAR(X(o), 15, 1e-4f);
  EXPECT_EQ(o->transform().localScale, Vector3(0, 0, 0));
  Runtime::Step(1.5);
  EXPECT_EQ(X(o), 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, DelayRunningOutInsideAFrameStartsFromTheValueAtThatInstant) {
  // A runs 0 -> 100 over 1 s from 0; B is called at 0 with its delay and a duration of 1 s. After
  // 24 frames (0.4 s) one long frame carries B's start, so B must read what A had reached at B's
  // delay (50 at 0.5 s), not A's value at either end of that frame.
  struct Case {
    const char* what;
    float aDuration, aTo, bTo, bDelay;
    double longFrame, lastFrame;
    float x;
  };
  const Case cases[] = {
      // A ends inside the long frame (0.4 -> 1.1): 50 + 150 * 0.75 at 1.25 s.
      {"driver ends in the frame", 1.0f, 100, 200, 0.5f, 0.7, 0.15, 162.5f},
      // A runs on past the frame (0.4 -> 0.7): 50 + 250 * 0.2 at 0.7 s.
      {"driver runs on", 2.0f, 200, 300, 0.5f, 0.3, 0, 100},
  };
  for (const Case& c : cases) {
    Tween::Reset();
    GameObject* o = GameObject::Create("Mover");
    Tween::MoveLocal(o, {c.aTo, 0, 0}, c.aDuration);
    Tween::MoveLocal(o, {c.bTo, 0, 0}, 1.0f).SetDelay(c.bDelay);
    Frames(24);
    Runtime::Step(c.longFrame);
    if (c.lastFrame > 0) Runtime::Step(c.lastFrame);
    EXPECT_NEAR(X(o), c.x, 1e-3f) << c.what;
    GameObject::Destroy(o);
    Frames(1);
  }

  // A driver that ended earlier in the long frame hands back to the older tween still running,
  // which is what a start later in that frame reads: C drives 0.2 -> 0.4, A again from there.
  Tween::Reset();
  GameObject* o = GameObject::Create("Mover");
  Tween::MoveLocal(o, {200, 0, 0}, 2.0f);                  // A: 100 units a second
  Tween::MoveLocal(o, {-100, 0, 0}, 0.2f).SetDelay(0.2f);  // C
  Tween::MoveLocal(o, {0, 0, 0}, 1.0f).SetDelay(0.5f);     // B: from A at 0.5 s, 50
  Frames(18);                                              // 0.3 s
  Runtime::Step(0.3);                                      // 0.6 s: B a tenth of the way
  EXPECT_NEAR(X(o), 45, 1e-3f);
}

TEST_F(Tweens, PoseSetAtTheCallBeatsAnOlderTweenStillRunning) {
  // The popup grow-in: snap to zero size, grow to 1.05 and settle at 1. Called again while the
  // first grow-in runs, the popup must drop to zero and grow again from there.
  struct Case {
    bool fromUpdate;
    float scaleAfterOneFrame;
  };
  const Case cases[] = {{true, 0}, {false, 1.05f * kDt / 0.15f}};
  for (const Case& c : cases) {
    Tween::Reset();
    GameObject* popup = GameObject::Create("Popup");
    auto panelIn = [popup] {
      popup->transform().localScale = {0, 0, 0};
      Tween::Scale(popup, {1.05f, 1.05f, 1.05f}, 0.15f);
      Tween::Scale(popup, {1, 1, 1}, 0.15f).SetDelay(0.15f);
    };
    panelIn();
    Frames(6);
    ASSERT_GT(popup->transform().localScale.x, 0.3f);
    if (c.fromUpdate) popup->AddComponent<Caller>()->once = panelIn;
    else panelIn();
    Frames(1);
    EXPECT_NEAR(popup->transform().localScale.x, c.scaleAfterOneFrame, 1e-4f) << (c.fromUpdate ? "update" : "between");
    float last = popup->transform().localScale.x;
    for (int frame = 0; frame < 8; ++frame) {  // growing, not thrown back to the older tween's size
      Frames(1);
      EXPECT_GT(popup->transform().localScale.x, last) << "frame " << frame;
      last = popup->transform().localScale.x;
    }
    Frames(30);
    EXPECT_EQ(popup->transform().localScale, Vector3(1, 1, 1));
    EXPECT_FALSE(Tween::IsTweening(popup));
    GameObject::Destroy(popup);
    Frames(1);
  }
}

TEST_F(Tweens, MissingObjectIsIgnoredWithAWarning) {
  TweenHandle h = Tween::Scale(nullptr, {1, 1, 1}, 0.25f).SetDelay(1).SetEase(EaseKind::easeOutBack);
  EXPECT_FALSE(h);
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_TRUE(log.Contains("missing object"));
  Frames(2);
}

}  // namespace
