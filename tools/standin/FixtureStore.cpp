/*
 * Finds fixture files by searching a chain of folders: the current scenario, its layers, then
 * default. setScenario() reads the optional scenario.json and swaps in the new state under mu_;
 * the readers take their folder list from chain() and try each folder in turn through readIn().
 * Tables take a separate path, where files of one name are gathered from the folders and either
 * chosen or merged by row. root_ is set at construction and not changed afterwards, so it is read
 * without the lock.
 */
#include "standin/FixtureStore.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/formats/Md5.h"
#include "platform/value/Json.h"

namespace standin {
namespace fs = std::filesystem;

// An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
// Binary mode keeps line endings as they are on disk, which matters for bodies sent byte for byte.
std::optional<std::string> readWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

namespace {

// Names under a scenario come from our own code or from a test; still, nothing may climb out.
bool isSafeRelative(const std::string& rel) {
  if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string::npos) return false;
  // Checking whole path components refuses "a/../b" but lets a name such as "a..b" through. A
  // trailing slash yields an empty last component and is refused too.
  for (const auto& part : fs::path(rel)) {
    const std::string p = part.string();
    if (p.empty() || p == "." || p == "..") return false;
  }
  return true;
}

// Neither dots nor slashes are accepted, so a name is always a single folder directly under the
// root. The lambda takes unsigned char because std::isalnum is undefined for negative values.
bool isSafeScenario(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

}  // namespace

// When the wanted scenario is refused, the store falls back to default with no layers, borrowed
// files or follow-ups.
FixtureStore::FixtureStore(fs::path root, std::string scenario) : root_(std::move(root)) {
  if (!setScenario(scenario)) scenario_ = "default";
}

bool FixtureStore::isSafeId(const std::string& id) {
  return id.size() == 5 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
           return std::isdigit(c) || std::islower(c);
         });
}

// Everything is parsed and checked in local variables first, so that a refusal at any point leaves
// the current scenario whole. A folder without scenario.json is accepted and simply has no extras.
// The scenario.json of a layer is not read, so layers do not bring in layers of their own.
bool FixtureStore::setScenario(const std::string& name) {
  std::error_code ec;
  if (!isSafeScenario(name) || !fs::is_directory(root_ / name, ec)) return false;
  std::vector<std::string> layers;
  std::map<std::string, std::string> borrowed;
  std::map<std::string, std::vector<std::string>> follow;
  if (auto text = readWholeFile(root_ / name / "scenario.json")) {
    auto parsed = platform::json::parse(*text);
    if (!parsed.ok || !parsed.value.isObject()) return false;
    for (const auto& l : parsed.value["layers"].items()) {
      const std::string layer = l.toText();
      if (!isSafeScenario(layer) || layer == name || !fs::is_directory(root_ / layer, ec)) return false;
      layers.push_back(layer);
    }
    // "files": {"socket/06011.json": "bag/queued/06011.single.json"}: a file of this scenario that
    // is another scenario's file, read where it lies.
    for (const auto& [rel, from] : parsed.value["files"].members()) {
      const std::string source = from.toText();
      if (!isSafeRelative(rel.str()) || !isSafeRelative(source) || !fs::is_regular_file(root_ / source, ec))
        return false;
      borrowed[rel.str()] = source;
    }
    // "follow": {"04034": ["08080"]}: after a request of that kind, these fixtures are pushed.
    for (const auto& [id, pushes] : parsed.value["follow"].members()) {
      if (!isSafeId(id.str()) || !pushes.isArray()) return false;
      for (const auto& p : pushes.items()) {
        if (!isSafeId(p.toText())) return false;
        follow[id.str()].push_back(p.toText());
      }
    }
  }
  // The four members change under one lock, so a reader never sees the new name with the old
  // layers.
  std::lock_guard lock(mu_);
  scenario_ = name;
  layers_ = std::move(layers);
  borrowed_ = std::move(borrowed);
  follow_ = std::move(follow);
  return true;
}

std::string FixtureStore::scenario() const {
  std::lock_guard lock(mu_);
  return scenario_;
}

std::vector<std::string> FixtureStore::followUps(const std::string& id) const {
  std::lock_guard lock(mu_);
  auto it = follow_.find(id);
  return it == follow_.end() ? std::vector<std::string>{} : it->second;
}

// A scenario s with layers a and b gives s, a, b, default. Repeated names keep their first place,
// so default is not added again when it is the scenario itself or one of the layers. The lock is
// released on return, which lets callers go on to readIn(), which takes it again.
std::vector<std::string> FixtureStore::chain() const {
  std::lock_guard lock(mu_);
  std::vector<std::string> out{scenario_};
  for (const auto& l : layers_)
    if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  if (std::find(out.begin(), out.end(), "default") == out.end()) out.push_back("default");
  return out;
}

std::optional<std::string> FixtureStore::readIn(const std::string& scenario, const std::string& rel) const {
  {
    std::lock_guard lock(mu_);
    // borrowed_ belongs to the current scenario alone, so a layer's folder is read directly. A
    // borrowed entry takes precedence over a file of the same name in the scenario's own folder.
    if (scenario == scenario_)
      if (auto it = borrowed_.find(rel); it != borrowed_.end()) return readWholeFile(root_ / it->second);
  }
  return readWholeFile(root_ / scenario / rel);
}

std::optional<std::string> FixtureStore::file(const std::string& rel) const {
  if (!isSafeRelative(rel)) return std::nullopt;
  for (const auto& sc : chain())
    if (auto f = readIn(sc, rel)) return f;
  return std::nullopt;
}

std::optional<std::string> FixtureStore::socketBody(const std::string& id, bool noRole) const {
  return socketBody(id, noRole ? RoleState::NoRole : RoleState::Plain);
}

// The variant for the role state is looked for in the whole chain before the plain file is tried.
// So a .norole.json in default wins over a .json in the scenario itself when the state is NoRole.
std::optional<std::string> FixtureStore::socketBody(const std::string& id, RoleState state) const {
  if (!isSafeId(id)) return std::nullopt;
  const auto folders = chain();
  auto find = [&](const std::string& suffix) -> std::optional<std::string> {
    for (const auto& sc : folders)
      if (auto f = readIn(sc, "socket/" + id + suffix)) return f;
    return std::nullopt;
  };
  if (state == RoleState::NoRole)
    if (auto f = find(".norole.json")) return f;
  if (state == RoleState::Created)
    if (auto f = find(".created.json")) return f;
  return find(".json");
}

namespace {

// Two rows are the same row when their first two fields are; a table's own rows are never merged
// away, only a later folder's.
std::string rowKey(const platform::Value& row) {
  // A row {"id": "7", "lv": "1", "name": "x"} gives "id=7", a separator, "lv=1", a separator; the
  // third field is not used. The separator keeps neighbouring fields from running together. Rows
  // that are not objects all share the empty key.
  std::string key;
  int n = 0;
  if (row.isObject())
    for (const auto& [name, v] : row.members()) {
      if (n++ == 2) break;
      key += name.str() + "=" + v.toText() + "\x1f";
    }
  return key;
}

// Files come in order of precedence, and unreadable ones or ones without a data.table array are
// passed over. The result is built anew: table_type comes from the first usable file, and members
// other than table_type and table are not carried over.
std::optional<std::string> mergeTables(const std::vector<fs::path>& files) {
  std::set<std::string> seen;
  platform::Value rows = platform::Value::array();
  platform::Value first;
  for (const auto& path : files) {
    auto text = readWholeFile(path);
    if (!text) continue;
    auto parsed = platform::json::parse(*text);
    if (!parsed.ok || !parsed.value["data"]["table"].isArray()) continue;
    if (first.isUndefined()) first = parsed.value;
    // Keys of the current file wait in mine until it is finished, so its own duplicates survive.
    // With keys k1, k1 in the first file and k1, k2 in the second, the merged rows are k1, k1, k2.
    std::set<std::string> mine;
    for (const auto& row : parsed.value["data"]["table"].items()) {
      const std::string key = rowKey(row);
      if (seen.count(key)) continue;
      mine.insert(key);
      rows.push(row);
    }
    seen.insert(mine.begin(), mine.end());
  }
  if (first.isUndefined()) return std::nullopt;
  platform::Value data = platform::Value::object(
      {{"table_type", first["data"]["table_type"]}, {"table", rows}});
  return platform::json::stringify(platform::Value::object({{"data", data}}));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> FixtureStore::tableFiles() const {
  // Per file name, the folders that hold it, default last.
  std::map<std::string, std::vector<fs::path>> byName;
  auto collect = [&](const std::string& sc) {
    std::error_code ec;
    // A folder without tables sets ec and contributes nothing.
    for (fs::directory_iterator it(root_ / sc / "tables", ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file() && it->path().extension() == ".json")
        byName[it->path().filename().string()].push_back(it->path());
    }
  };
  const auto folders = chain();
  for (const auto& sc : folders) collect(sc);
  // A plain scenario has at most two folders, itself and default, so three or more mean that
  // layers are present. With s, a and default all holding a file, default's is removed below and
  // those of s and a are merged.
  const bool layered = folders.size() > 2;
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& [name, paths] : byName) {
    // Default's file counts only where no other folder has one.
    if (paths.size() > 1 && paths.back().parent_path().parent_path().filename() == "default") paths.pop_back();
    std::optional<std::string> text =
        layered && paths.size() > 1 ? mergeTables(paths) : readWholeFile(paths.front());
    if (text) out.emplace_back(name, std::move(*text));
  }
  return out;
}

// The zero bytes mark where names and contents end, so that moving text from one to the other
// changes the digest. tableFiles() returns names in sorted order, which keeps the result
// independent of directory order. The first 12 hex digits are kept.
std::string FixtureStore::baseVersion() const {
  std::string all;
  for (const auto& [name, content] : tableFiles()) {
    all += name;
    all += '\0';
    all += content;
    all += '\0';
  }
  return platform::md5::hex(all).substr(0, 12);
}

}  // namespace standin
