/*
 * Builds the benchmarks' input in memory: JSON table texts, a zip archive of them and one large
 * reply. A row's text depends on nothing but its table type and index, so generated tables are the
 * same bytes in each run. tableSet() joins such rows into whole tables, while fixtureTables()
 * reads ready-made ones from disk; both return plain texts that archiveOf() can pack. Including
 * the header also registers the dungeon's tables during static initialisation, before main()
 * starts measuring.
 */
#pragma once
// Table texts shaped like the configuration archive's, for the benchmarks: about 4 MB of rows
// whose numbers arrive as text, the item table dominating as in the real archive.
#include "BenchSupport.h"
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "modules/fuben/model/FubenModel.h"
#include "platform/formats/Bytes.h"

namespace benchtables {

// The router hands the dungeon's tables to its model, as in the client.
inline const bool dungeonTablesRegistered = (modules::fuben::FubenModel::registerTables(), true);

// Adds the quotes and escapes nothing, so the text must hold no quote, backslash or control
// character.
inline std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Rows carry numbers as text, as the server sends them.
inline std::string row(int type, int i) {
  std::string r = "{";
  auto field = [&](const char* name, const std::string& v) {
    // Only the opening brace is there before the first field, so a length above 1 means a comma is
    // due.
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
      // Every third row has 0 here: row 3 gives 0, 103, 104 across the three icon fields, row 4
      // gives 104, 104, 105.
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
      // Ten nodes share a map: node 57 lies on map 5 and names node 58 in open_diffcult_node.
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
    // Table types 3, 4, 13, 16 and 25 of tableSet() all land here and get item-shaped rows.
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

inline std::vector<std::string> tableSet() {
  // Built on the first call and kept; each call then returns a copy of the whole set, so take it
  // outside a timed section.
  static const std::vector<std::string> set = [] {
    // Share of rows per table type; the item table dominates, as in the real archive.
    struct Part {
      int type;
      int rows;
    };
    // 7,950 of these 11,350 rows take the item shape, 4,800 of them from type 4 alone.
    const Part parts[] = {{1, 1200}, {3, 600}, {4, 4800}, {13, 250}, {16, 2000}, {25, 300}, {28, 1200}, {34, 1000}};
    std::vector<std::string> out;
    std::size_t total = 0;
    for (const auto& p : parts) {
      std::string t = R"({"data":{"table_type":)" + std::to_string(p.type) + R"(,"table":[)";
      // The index restarts at 0 for each table, so ids are unique within a table but repeat
      // between tables.
      for (int i = 0; i < p.rows; ++i) t += (i ? "," : "") + row(p.type, i);
      t += "]}}";
      total += t.size();
      out.push_back(std::move(t));
    }
    return out;
  }();
  return set;
}

// Counts the uncompressed texts, not the size of an archive made from them.
inline std::size_t totalBytes(const std::vector<std::string>& set) {
  std::size_t n = 0;
  for (const auto& t : set) n += t.size();
  return n;
}

// The stand-in's 35 fixture tables, in file-name order.
inline std::vector<std::string> fixtureTables() {
  const std::filesystem::path dir = benchsupport::fixtures("default") / "tables";
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
  // Directory iteration has no fixed order; sorting keeps the entry order of an archive built from
  // these the same everywhere.
  std::sort(files.begin(), files.end());
  std::vector<std::string> out;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    out.push_back(s.str());
  }
  return out;
}

// A deflated archive of the texts under data/, as the server serves it.
inline platform::Bytes archiveOf(const std::vector<std::string>& texts) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
  zip_error_fini(&err);
  // Closing the archive gives up its reference to the buffer; this extra one keeps the written
  // bytes readable afterwards.
  zip_source_keep(buffer);
  zip_dir_add(za, "data", ZIP_FL_ENC_UTF_8);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The last argument 0 leaves the text with the caller: libzip only points at it, so texts must
    // stay alive and unchanged until zip_close().
    zip_source_t* s = zip_source_buffer(za, texts[i].data(), texts[i].size(), 0);
    zip_file_add(za, ("data/t" + std::to_string(i) + ".json").c_str(), s, ZIP_FL_ENC_UTF_8);
  }
  // Compression and writing happen here; until now the entries were only queued.
  zip_close(za);
  platform::Bytes out;
  zip_source_open(buffer);
  unsigned char chunk[16384];
  zip_int64_t n;
  while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
  zip_source_close(buffer);
  // Drops the extra reference taken by zip_source_keep(), which frees the buffer.
  zip_source_free(buffer);
  return out;
}

// A reply of about 1 MB: the whole hero list with a bag push, numbers as text.
inline std::string megabyteReply() {
  std::string body = R"({"err":"","data":{"hero":[)";
  int i = 0;
  // The size is checked before a hero is added, so the body passes 1,000,000 bytes by at most one
  // hero plus the closing text.
  while (body.size() < 1000000) {
    if (i) body += ",";
    const std::string n = std::to_string(i);
    // Unlike the other numbers in a hero, exp is written without quotes, so a parser meets both
    // forms.
    body += R"({"id":")" + std::to_string(100000 + i) + R"(","hero_id":")" + std::to_string(1 + i % 120) +
            R"(","hero_lv":")" + std::to_string(1 + i % 80) + R"(","rank":")" + std::to_string(1 + i % 4) +
            R"(","star":")" + std::to_string(i % 6) + R"(","position":")" + std::to_string(1 + i % 3) +
            R"(","f_position":"0","is_main":"0","is_fight":")" + std::to_string(i % 2) +
            R"(","action_skill":")" + std::to_string(2000 + i % 50) + R"(","passive_skill":"3001;3002;3005",)" +
            R"("meridian":"1:0;2:0;3:1;4:0","name":"侠客)" + n + R"(","exp":)" + std::to_string(i * 37) + "}";
    ++i;
  }
  body += R"(]},"synData":{"08002":{"lv":"30","exp":"12345","yb":"88"}}})";
  return body;
}

}  // namespace benchtables
