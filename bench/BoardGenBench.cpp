// Time per generated board (placement, filling and the exactly-once check) at three sizes, and
// the share of boards on which every word was hidden. The seed changes every iteration so the
// figure is an average over many boards, not one lucky layout.
#include <benchmark/benchmark.h>

#include "tools/boardgen/BoardGen.h"

namespace {

const std::vector<std::string> kWords = {"EAGLE", "ROBIN",  "OWL",    "SPARROW", "HERON", "FALCON", "WREN",
                                         "CRANE", "GOOSE",  "PARROT", "RAVEN",   "STORK", "FINCH",  "SWAN",
                                         "DOVE",  "PUFFIN", "KITE",   "LARK",    "TERN",  "QUAIL"};

void BM_GenerateBoard(benchmark::State& state) {
  boardgen::Request request;
  request.category = "Bird";
  request.columns = static_cast<int>(state.range(0));
  request.rows = static_cast<int>(state.range(0));
  request.words.assign(kWords.begin(), kWords.begin() + state.range(1));
  boardgen::Generator generator;
  boardgen::Board board;
  uint64_t seed = 1;
  int64_t complete = 0;
  for (auto _ : state) {
    request.seed = seed++;
    complete += generator.Generate(request, board) ? 1 : 0;
    benchmark::DoNotOptimize(board.cells.data());
  }
  state.counters["all_placed"] =
      benchmark::Counter(static_cast<double>(complete) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_GenerateBoard)->Args({10, 8})->Args({15, 12})->Args({20, 20})->Unit(benchmark::kMicrosecond);

}  // namespace
