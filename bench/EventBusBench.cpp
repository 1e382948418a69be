// The game's event bus against three ways of doing the same job, in one binary: boost::signals2
// (thread-safe slots with connection tracking), sigc++ 3 (the lean single-threaded signal), and a
// vector of std::function copied before each raise (the naive way to let listeners unsubscribe
// mid-raise). Each raises CorrectWord and CheckSquare to 1, 10 and 100 listeners that call the
// same member function; "per_call" is nanoseconds per listener call. After the runs a table
// prints each alternative's time over the bus's.
#include <benchmark/benchmark.h>

#include <sigc++/sigc++.h>
#include <boost/signals2.hpp>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/events/GameEvents.h"

namespace {
// What a listener does: a little real work on the payload, so calls cannot be folded away.
struct Listener {
  // Running total that the benchmarks hand to DoNotOptimize after the loop, so the work of the
  // calls stays observable.
  long sum = 0;
  void Check(const std::string& letter, const Vector3& position, int index) {
    // With the payload below, "Q", x = 1 and index 7, each call adds 7 + 1 + 1 = 9.
    sum += index + static_cast<long>(letter.size()) + static_cast<long>(position.x);
  }
  void Correct(const std::string& word, const std::vector<int>& indexes) {
    sum += static_cast<long>(word.size() + indexes.size());
  }
};

// The payload is built once, ahead of the timed loops, so that no raise pays for constructing a
// string or vector.
const std::string kLetter = "Q";
const Vector3 kPosition{1, 2, 0};
const std::string kWord = "OWL";
const std::vector<int> kIndexes = {3, 4, 5};

void PerCall(benchmark::State& state, int listeners) {
  state.counters["per_call"] = benchmark::Counter(
      static_cast<double>(listeners), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <bool Check>
void Bus(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  // Sized once and never grown, because the addresses of the elements are handed out as listeners
  // and a reallocation would leave them dangling.
  std::vector<Listener> ls(static_cast<size_t>(n));
  for (auto& l : ls) {
    if constexpr (Check) GameEvents::OnCheckSquare.Subscribe(&l, &Listener::Check);
    else GameEvents::OnCorrectWord.Subscribe(&l, &Listener::Correct);
  }
  for (auto _ : state) {
    if constexpr (Check) GameEvents::CheckSquareMethod(kLetter, kPosition, 7);
    else GameEvents::CorrectWordMethod(kWord, kIndexes);
  }
  // The events belong to GameEvents and outlive this function, unlike the listeners. Without
  // unsubscribing, the next run would raise into destroyed objects and count extra calls.
  for (auto& l : ls) {
    benchmark::DoNotOptimize(l.sum);
    if constexpr (Check) GameEvents::OnCheckSquare.Unsubscribe(&l, &Listener::Check);
    else GameEvents::OnCorrectWord.Unsubscribe(&l, &Listener::Correct);
  }
  PerCall(state, n);
}

template <bool Check>
void Signals2(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::vector<Listener> ls(static_cast<size_t>(n));
  // Both signals exist in either instantiation, but only the one chosen by Check gets slots. They
  // are declared after the listeners, so they are destroyed before them.
  boost::signals2::signal<void(const std::string&, const Vector3&, int)> check;
  boost::signals2::signal<void(const std::string&, const std::vector<int>&)> correct;
  for (auto& l : ls) {
    Listener* p = &l;
    if constexpr (Check) check.connect([p](const std::string& a, const Vector3& b, int c) { p->Check(a, b, c); });
    else correct.connect([p](const std::string& a, const std::vector<int>& b) { p->Correct(a, b); });
  }
  for (auto _ : state) {
    if constexpr (Check) check(kLetter, kPosition, 7);
    else correct(kWord, kIndexes);
  }
  for (auto& l : ls) benchmark::DoNotOptimize(l.sum);
  PerCall(state, n);
}

template <bool Check>
void Sigc(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::vector<Listener> ls(static_cast<size_t>(n));
  sigc::signal<void(const std::string&, const Vector3&, int)> check;
  sigc::signal<void(const std::string&, const std::vector<int>&)> correct;
  for (auto& l : ls) {
    // mem_fun keeps a reference to the listener, not a copy, so the sums land in ls.
    if constexpr (Check) check.connect(sigc::mem_fun(l, &Listener::Check));
    else correct.connect(sigc::mem_fun(l, &Listener::Correct));
  }
  for (auto _ : state) {
    if constexpr (Check) check.emit(kLetter, kPosition, 7);
    else correct.emit(kWord, kIndexes);
  }
  for (auto& l : ls) benchmark::DoNotOptimize(l.sum);
  PerCall(state, n);
}

template <bool Check>
void CopiedFunctions(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::vector<Listener> ls(static_cast<size_t>(n));
  std::vector<std::function<void(const std::string&, const Vector3&, int)>> check;
  std::vector<std::function<void(const std::string&, const std::vector<int>&)>> correct;
  for (auto& l : ls) {
    Listener* p = &l;
    if constexpr (Check) check.push_back([p](const std::string& a, const Vector3& b, int c) { p->Check(a, b, c); });
    else correct.push_back([p](const std::string& a, const std::vector<int>& b) { p->Correct(a, b); });
  }
  for (auto _ : state) {
    if constexpr (Check) {
      auto snapshot = check;
      for (auto& f : snapshot) f(kLetter, kPosition, 7);
    } else {
      auto snapshot = correct;
      for (auto& f : snapshot) f(kWord, kIndexes);
    }
  }
  for (auto& l : ls) benchmark::DoNotOptimize(l.sum);
  PerCall(state, n);
}

#define WH_BENCH(fn)                                                                 \
  BENCHMARK_TEMPLATE(fn, true)->Name(#fn "/CheckSquare")->Arg(1)->Arg(10)->Arg(100); \
  BENCHMARK_TEMPLATE(fn, false)->Name(#fn "/CorrectWord")->Arg(1)->Arg(10)->Arg(100);
WH_BENCH(Bus)
WH_BENCH(Signals2)
WH_BENCH(Sigc)
WH_BENCH(CopiedFunctions)

// Collects each run's time per iteration, then prints alternative / bus.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      std::string name = r.benchmark_name();  // e.g. "Sigc/CheckSquare/10"
      size_t slash = name.find('/');
      times[name.substr(slash + 1)][name.substr(0, slash)] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-20s %12s %12s %16s   (time of each over the bus's; >1 means the bus is faster)\n",
                "event/listeners", "signals2", "sigc++", "copied vector");
    for (auto& [key, row] : times) {
      double bus = row.count("Bus") ? row["Bus"] : 0;
      if (bus <= 0) continue;
      auto ratio = [&](const char* k) { return row.count(k) ? row[k] / bus : 0.0; };
      std::printf("%-20s %12.2f %12.2f %16.2f\n", key.c_str(), ratio("Signals2"), ratio("Sigc"),
                  ratio("CopiedFunctions"));
    }
  }

 private:
  // Row key, then contender, to time per iteration.
  std::map<std::string, std::map<std::string, double>> times;
};
}  // namespace

int main(int argc, char** argv) {
  // Initialize removes the flags it knows from argv, so it has to run before the check for
  // leftovers.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
