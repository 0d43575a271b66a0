// Parsing into Value against simdjson's own DOM parse of the same bytes, pass by pass in one run.
// Target: counter "ratio_to_dom" at most 2 for the table set, the fixture archive's tables and a
// 1 MB reply.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <string>
#include <vector>

#include "TableSet.h"
#include "platform/value/Json.h"

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::vector<std::string> texts(int which) {
  switch (which) {
    case 0: return benchtables::tableSet();
    case 1: return benchtables::fixtureTables();
    default: return {benchtables::megabyteReply()};
  }
}

void BM_ParseToDomRatio(benchmark::State& state) {
  const auto set = texts(static_cast<int>(state.range(0)));
  simdjson::dom::parser dom;
  double ours = 0, theirs = 0;
  std::vector<platform::json::ParseResult> trees(set.size());
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < set.size(); ++i) trees[i] = platform::json::parse(set[i]);
    auto t1 = std::chrono::steady_clock::now();
    // Freeing the trees is not parsing: it happens outside both timings.
    state.PauseTiming();
    for (auto& t : trees) t = {};
    state.ResumeTiming();
    auto t1b = std::chrono::steady_clock::now();
    for (const auto& t : set) {
      simdjson::dom::element doc;
      benchmark::DoNotOptimize(dom.parse(t).get(doc));
    }
    auto t2 = std::chrono::steady_clock::now();
    ours += seconds(t1 - t0);
    theirs += seconds(t2 - t1b);
  }
  state.counters["MB"] = static_cast<double>(benchtables::totalBytes(set)) / 1e6;
  state.counters["ratio_to_dom"] = ours / theirs;  // target <= 2
}
// 0: table set of about 4 MB; 1: the stand-in archive's 35 tables; 2: one reply of 1 MB.
BENCHMARK(BM_ParseToDomRatio)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
