// The plot box's markup cleaner on long lines with unclosed tags and stray "<": the cost grows in
// proportion to the line. Target: "bytes_per_second" of 256 KiB within 1.5x of 1 KiB.
#include <benchmark/benchmark.h>

#include <string>

#include "modules/talk/PlotTalkView.h"

namespace {

std::string hostileLine(std::size_t bytes) {
  std::string line = "<font color=\"";
  while (line.size() < bytes) line += "<a <font size=1 color='x 字 ";
  return line;
}

void BM_CleanMarkup(benchmark::State& state) {
  const std::string line = hostileLine(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(modules::talk::PlotTalkView::cleanMarkup(line));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_CleanMarkup)->Arg(1 << 10)->Arg(16 << 10)->Arg(64 << 10)->Arg(256 << 10);

}  // namespace
