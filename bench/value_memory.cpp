// Memory of a parsed value tree against the size of its text, counted by this program's own
// allocator hooks (live bytes as the allocator hands them out). Target: "tree_to_text" at most 6.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "TableSet.h"
#include "platform/value/Json.h"

namespace {
std::atomic<long long> liveBytes{0};
}

// The replaced new takes its memory from malloc, so free is its match; GCC cannot see that pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

std::vector<std::string> texts(int which) {
  switch (which) {
    case 0: return benchtables::tableSet();
    case 1: return benchtables::fixtureTables();
    default: return {benchtables::megabyteReply()};
  }
}

void BM_TreeToText(benchmark::State& state) {
  const auto set = texts(static_cast<int>(state.range(0)));
  double ratio = 0;
  for (auto _ : state) {
    // Parse once first so the parser's kept buffers are not counted as the tree's.
    for (const auto& t : set) benchmark::DoNotOptimize(platform::json::parse(t));
    std::vector<platform::Value> trees;
    trees.reserve(set.size());
    const long long before = liveBytes.load();
    for (const auto& t : set) trees.push_back(platform::json::parse(t).value);
    const long long after = liveBytes.load();
    ratio = static_cast<double>(after - before) / static_cast<double>(benchtables::totalBytes(set));
  }
  state.counters["MB"] = static_cast<double>(benchtables::totalBytes(set)) / 1e6;
  state.counters["tree_to_text"] = ratio;  // target <= 6
}
// 0: table set of about 4 MB; 1: the stand-in archive's 35 tables; 2: one reply of 1 MB.
BENCHMARK(BM_TreeToText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
