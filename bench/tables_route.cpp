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

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Rows carry numbers as text, as the server sends them.
std::string row(int type, int i) {
  std::string r = "{";
  auto field = [&](const char* name, const std::string& v) {
    if (r.size() > 1) r += ",";
    r += quoted(name) + ":" + quoted(v);
  };
  auto n = [](int v) { return std::to_string(v); };
  switch (type) {
    case 1:
      field("id", n(i));
      field("skill_name", "技能" + n(i));
      field("skill_ico", n(i % 50));
      field("skill_desc", "对前排敌人造成大量伤害并有几率眩晕");
      field("simple_detail", "前排伤害");
      field("skill_attk_ico1", n(i % 3 == 0 ? 0 : 100 + i % 10));
      field("skill_attk_ico2", n(100 + i % 10));
      field("skill_attk_ico3", n(101 + i % 10));
      field("is_upturn1", "0");
      field("is_upturn2", n(i % 2));
      field("is_upturn3", "0");
      field("skill_light_effect", n(1 + i % 2));
      field("is_player", n(i % 3));
      break;
    case 28:
      field("node_id", n(i));
      field("map_id", n(i / 10));
      field("node_floor", "3");
      field("node_img", n(i % 20));
      field("node_color", n(1 + i % 3));
      field("node_name", "节点" + n(i));
      field("boss_name", "头目");
      field("boss_lv", n(i % 80));
      field("start_plot", "0");
      field("end_plot", n(i % 5));
      field("node_need_lv", n(i % 80));
      field("vit_point", "5");
      field("node_difficult", n(i % 2));
      field("open_diffcult_node", n(i + 1));
      field("tj_skill_id", n(i % 40));
      field("costYB", "20");
      break;
    case 34:
      field("code", n(1 + i % 20));
      field("vip_lv", n(i % 13));
      field("times", n(i % 7));
      field("tips", i % 4 == 0 ? "VIP等级不足" : "");
      break;
    default:
      field("id", n(i));
      field("item_name", "物品名称" + n(i));
      field("item_ico", n(i));
      field("detail", "寻常铁匠所铸的一把剑，锋利无比");
      field("type", n(1 + i % 7));
      field("rank", n(1 + i % 4));
      field("star", n(i % 5));
      field("need_lv", n(i % 80));
      field("need_lv2", n(i % 6));
      field("sell_price", n(i * 10));
      field("effect", "0");
      field("equ_type", n(i % 10));
      field("equ_position", n(i % 4));
      field("equ_inlay_number", n(i % 3));
      field("equ_identify_number", n(i % 3));
      field("identify_cost", "500");
      field("equ_strengthen_rate", "5");
      field("strengthen_id", n(i % 9));
      field("hp", n(i % 100));
      field("attk", n(i % 90));
      field("df", n(i % 70));
      field("agile", n(i % 60));
      break;
  }
  return r + "}";
}

std::vector<std::string> tableSet() {
  static const std::vector<std::string> set = [] {
    // Share of rows per table type; the item table dominates, as in the real archive.
    struct Part {
      int type;
      int rows;
    };
    const Part parts[] = {{1, 1200}, {3, 600}, {4, 4800}, {13, 250}, {16, 2000}, {25, 300}, {28, 1200}, {34, 1000}};
    std::vector<std::string> out;
    std::size_t total = 0;
    for (const auto& p : parts) {
      std::string t = R"({"data":{"table_type":)" + std::to_string(p.type) + R"(,"table":[)";
      for (int i = 0; i < p.rows; ++i) t += (i ? "," : "") + row(p.type, i);
      t += "]}}";
      total += t.size();
      out.push_back(std::move(t));
    }
    return out;
  }();
  return set;
}

std::size_t totalBytes(const std::vector<std::string>& set) {
  std::size_t n = 0;
  for (const auto& t : set) n += t.size();
  return n;
}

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
