// Routing a configuration table set of about 4 MB through the JSON reader into the store and the
// table caches, against parsing the same bytes with the JSON parser alone. Target: ratio <= 1.5.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "data/TableRouter.h"
#include "data/VipUtils.h"
#include "platform/value/Json.h"
#include "TableSet.h"

namespace {

using benchtables::tableSet;
using benchtables::totalBytes;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void parseOnly(const std::vector<std::string>& set) {
  for (const auto& t : set) benchmark::DoNotOptimize(platform::json::parse(t));
}

void route(const std::vector<std::string>& set) {
  for (const auto& t : set) benchmark::DoNotOptimize(data::TableRouter::routeText(t));
}

void BM_JsonParseOnly(benchmark::State& state) {
  auto set = tableSet();
  for (auto _ : state) parseOnly(set);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(set)));
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_RouteIntoStore(benchmark::State& state) {
  auto set = tableSet();
  for (auto _ : state) route(set);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(set)));
}
BENCHMARK(BM_RouteIntoStore)->Unit(benchmark::kMillisecond);

// The ratio measured pass by pass in one run, so both sides see the same machine state.
void BM_RouteToParseRatio(benchmark::State& state) {
  auto set = tableSet();
  double parseTime = 0, routeTime = 0, rawTime = 0;
  simdjson::dom::parser raw;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    parseOnly(set);
    auto t1 = std::chrono::steady_clock::now();
    route(set);
    auto t2 = std::chrono::steady_clock::now();
    for (const auto& t : set) {
      simdjson::dom::element doc;
      benchmark::DoNotOptimize(raw.parse(t).get(doc));
    }
    auto t3 = std::chrono::steady_clock::now();
    parseTime += seconds(t1 - t0);
    routeTime += seconds(t2 - t1);
    rawTime += seconds(t3 - t2);
  }
  state.counters["MB"] = static_cast<double>(totalBytes(set)) / 1e6;
  state.counters["route_to_parse"] = routeTime / parseTime;  // target <= 1.5
  state.counters["parse_to_raw_dom"] = parseTime / rawTime;  // our value tree against the parser's own DOM
}
BENCHMARK(BM_RouteToParseRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
