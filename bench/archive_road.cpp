// The configuration archive's whole road (unzip, parse each entry into Value, route it into the
// store) against unzipping and parsing the same entries with simdjson's DOM alone.
// Target: counter "road_to_baseline" at most 3.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <string>
#include <vector>

#include "TableSet.h"
#include "data/TableRouter.h"
#include "platform/formats/Zip.h"
#include "platform/value/Json.h"

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The router's own road over the archive.
void road(const platform::Bytes& archive) { benchmark::DoNotOptimize(data::TableRouter::routeArchive(archive)); }

void baseline(const platform::Bytes& archive, simdjson::dom::parser& dom) {
  auto zip = platform::zip::read(archive);
  for (const auto& e : zip.entries) {
    if (e.folder) continue;
    simdjson::dom::element doc;
    benchmark::DoNotOptimize(dom.parse(reinterpret_cast<const char*>(e.bytes.data()), e.bytes.size()).get(doc));
  }
}

void BM_ArchiveRoadRatio(benchmark::State& state) {
  const auto archive =
      benchtables::archiveOf(state.range(0) == 0 ? benchtables::tableSet() : benchtables::fixtureTables());
  simdjson::dom::parser dom;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    road(archive);
    auto t1 = std::chrono::steady_clock::now();
    baseline(archive, dom);
    auto t2 = std::chrono::steady_clock::now();
    ours += seconds(t1 - t0);
    theirs += seconds(t2 - t1);
  }
  state.counters["archive_KB"] = static_cast<double>(archive.size()) / 1e3;
  state.counters["road_to_baseline"] = ours / theirs;  // target <= 3
}
// 0: table set of about 4 MB; 1: the stand-in archive's 35 tables.
BENCHMARK(BM_ArchiveRoadRatio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
