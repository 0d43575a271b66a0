// Parsing into Value against simdjson's own DOM parse of the same bytes, pass by pass in one run.
// Target: counter "ratio_to_dom" at most 2 for the table set, the fixture archive's tables and a
// 1 MB reply. The other rows are for comparison: the same parse with every value read once
// ("read_to_dom"), and simdjson's parse plus a copy of its document into one block.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TableSet.h"
#include "ValueReading.h"
#include "platform/value/Json.h"

namespace {

using benchvalues::copyTape;
using benchvalues::readEveryMember;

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

// The same parse, then every value read once: the cost a tree built on demand would still pay
// (counter "read_to_dom"; "walk_to_dom" is the reading alone).
void BM_ParseAndReadToDomRatio(benchmark::State& state) {
  const auto set = texts(static_cast<int>(state.range(0)));
  simdjson::dom::parser dom;
  double parsing = 0, reading = 0, theirs = 0;
  std::vector<platform::json::ParseResult> trees(set.size());
  std::size_t seen = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < set.size(); ++i) trees[i] = platform::json::parse(set[i]);
    auto t1 = std::chrono::steady_clock::now();
    for (const auto& t : trees) seen += readEveryMember(t.value);
    auto t2 = std::chrono::steady_clock::now();
    state.PauseTiming();
    for (auto& t : trees) t = {};
    state.ResumeTiming();
    auto t2b = std::chrono::steady_clock::now();
    for (const auto& t : set) {
      simdjson::dom::element doc;
      benchmark::DoNotOptimize(dom.parse(t).get(doc));
    }
    auto t3 = std::chrono::steady_clock::now();
    parsing += seconds(t1 - t0);
    reading += seconds(t2 - t1);
    theirs += seconds(t3 - t2b);
  }
  benchmark::DoNotOptimize(seen);
  state.counters["read_to_dom"] = (parsing + reading) / theirs;
  state.counters["walk_to_dom"] = reading / theirs;
}
BENCHMARK(BM_ParseAndReadToDomRatio)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The least a document read in place costs: the parser's two stages, then its tape and the used
// part of its string buffer copied into one block (what a value handle would point into).
void BM_TapeCopyToDomRatio(benchmark::State& state) {
  const auto set = texts(static_cast<int>(state.range(0)));
  simdjson::dom::parser dom;
  double ours = 0, theirs = 0;
  std::vector<std::unique_ptr<std::uint64_t[]>> blocks(set.size());
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < set.size(); ++i) {
      simdjson::dom::element doc;
      if (dom.parse(set[i]).get(doc) == simdjson::SUCCESS) bytes += copyTape(dom, blocks[i]);
    }
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    for (auto& b : blocks) b.reset();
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
  state.counters["ratio_to_dom"] = ours / theirs;
  // The blocks' size for each byte of text (a kept document holds all of it).
  state.counters["block_per_text"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations()) / static_cast<double>(benchtables::totalBytes(set));
}
BENCHMARK(BM_TapeCopyToDomRatio)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
