// Cost of one runner step over 10,000 running tweens of mixed kinds and eases, per tween, against
// a hand-written loop that does the same interpolation and writes through raw pointers (no
// handle check, no start/end bookkeeping). The ratio of the two is the price of the runner.
// The *Alpha pair does the same over alpha tweens only, the kind that writes through the
// object's graphics rather than its transform.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/frame/Runtime.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60;
// Long enough that no tween ends while it is measured.
constexpr float kDuration = 1e6f;

// Which property tween i moves: every kind in turn, or alpha only.
using KindFn = TweenProperty (*)(int);
TweenProperty Mixed(int i) { return static_cast<TweenProperty>(i % 4); }
TweenProperty AlphaOnly(int) { return TweenProperty::Alpha; }
int EaseOf(int i) { return 1 + i % 34; }

std::vector<GameObject*> MakeObjects(KindFn kindOf) {
  std::vector<GameObject*> objects;
  objects.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    GameObject* o = GameObject::Create("T");
    if (kindOf(i) == TweenProperty::Alpha) o->AddComponent<SpriteRenderer>();
    objects.push_back(o);
  }
  return objects;
}

void RunTweenRunner(benchmark::State& state, KindFn kindOf) {
  Runtime::Shutdown();
  Tween::Reset();
  auto objects = MakeObjects(kindOf);
  for (int i = 0; i < kTweens; ++i) {
    GameObject* o = objects[i];
    TweenHandle h;
    switch (kindOf(i)) {
      case TweenProperty::MoveLocal: h = Tween::MoveLocal(o, {100, 50, 0}, kDuration); break;
      case TweenProperty::Scale: h = Tween::Scale(o, {2, 2, 2}, kDuration); break;
      case TweenProperty::Alpha: h = Tween::Alpha(o, 0, kDuration); break;
      case TweenProperty::RotateLocal: h = Tween::RotateLocal(o, {0, 0, 270}, kDuration); break;
    }
    h.SetEase(EaseOf(i));
  }
  Tween::Advance(kDt);  // every tween starts
  for (auto _ : state) Tween::Advance(kDt);
  benchmark::DoNotOptimize(objects.back()->transform().localScale);
  state.counters["per_tween"] =
      benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Tween::Reset();
  Runtime::Shutdown();
}

struct Plain {
  Transform* transform;
  Graphic* graphic;
  TweenProperty property;
  Vector3 from, to;
  float duration, elapsed;
  int ease;
};

void RunPlainLoop(benchmark::State& state, KindFn kindOf) {
  Runtime::Shutdown();
  auto objects = MakeObjects(kindOf);
  std::vector<Plain> plain;
  plain.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    GameObject* o = objects[i];
    Plain p{&o->transform(), o->GetComponent<Graphic>(), kindOf(i), {}, {}, kDuration, 0, EaseOf(i)};
    switch (p.property) {
      case TweenProperty::MoveLocal: p.from = p.transform->localPosition, p.to = {100, 50, 0}; break;
      case TweenProperty::Scale: p.from = p.transform->localScale, p.to = {2, 2, 2}; break;
      case TweenProperty::Alpha: p.from = {p.graphic->color.a, 0, 0}, p.to = {0, 0, 0}; break;
      case TweenProperty::RotateLocal: p.from = p.transform->localEulerAngles, p.to = {0, 0, -90}; break;
    }
    plain.push_back(p);
  }
  for (auto _ : state) {
    for (Plain& p : plain) {
      p.elapsed += kDt;
      float e = Ease::Evaluate(p.ease, p.elapsed / p.duration);
      Vector3 v = p.from + (p.to - p.from) * e;
      switch (p.property) {
        case TweenProperty::MoveLocal: p.transform->localPosition = v; break;
        case TweenProperty::Scale: p.transform->localScale = v; break;
        case TweenProperty::Alpha: p.graphic->color.a = v.x; break;
        case TweenProperty::RotateLocal: p.transform->localEulerAngles = v; break;
      }
    }
  }
  benchmark::DoNotOptimize(objects.back()->transform().localScale);
  state.counters["per_tween"] =
      benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Shutdown();
}

void BM_PlainLoop(benchmark::State& state) { RunPlainLoop(state, Mixed); }
void BM_TweenRunner(benchmark::State& state) { RunTweenRunner(state, Mixed); }
void BM_PlainLoopAlpha(benchmark::State& state) { RunPlainLoop(state, AlphaOnly); }
void BM_TweenRunnerAlpha(benchmark::State& state) { RunTweenRunner(state, AlphaOnly); }

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenRunner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenRunnerAlpha)->Unit(benchmark::kMicrosecond);

}  // namespace
