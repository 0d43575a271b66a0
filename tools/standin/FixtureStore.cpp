#include "standin/FixtureStore.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace standin {
namespace fs = std::filesystem;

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
  for (const auto& part : fs::path(rel)) {
    const std::string p = part.string();
    if (p.empty() || p == "." || p == "..") return false;
  }
  return true;
}

bool isSafeScenario(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

}  // namespace

FixtureStore::FixtureStore(fs::path root, std::string scenario) : root_(std::move(root)) {
  if (!setScenario(scenario)) scenario_ = "default";
}

bool FixtureStore::isSafeId(const std::string& id) {
  return id.size() == 5 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
           return std::isdigit(c) || std::islower(c);
         });
}

bool FixtureStore::setScenario(const std::string& name) {
  std::error_code ec;
  if (!isSafeScenario(name) || !fs::is_directory(root_ / name, ec)) return false;
  std::lock_guard lock(mu_);
  scenario_ = name;
  return true;
}

std::string FixtureStore::scenario() const {
  std::lock_guard lock(mu_);
  return scenario_;
}

std::optional<std::string> FixtureStore::readIn(const std::string& scenario, const std::string& rel) const {
  return readWholeFile(root_ / scenario / rel);
}

std::optional<std::string> FixtureStore::file(const std::string& rel) const {
  if (!isSafeRelative(rel)) return std::nullopt;
  const std::string sc = scenario();
  if (sc != "default")
    if (auto f = readIn(sc, rel)) return f;
  return readIn("default", rel);
}

std::optional<std::string> FixtureStore::socketBody(const std::string& id, bool noRole) const {
  if (!isSafeId(id)) return std::nullopt;
  const std::string sc = scenario();
  std::vector<std::string> tries;
  if (noRole) {
    tries.push_back(sc + "/socket/" + id + ".norole.json");
    tries.push_back("default/socket/" + id + ".norole.json");
  }
  tries.push_back(sc + "/socket/" + id + ".json");
  tries.push_back("default/socket/" + id + ".json");
  for (const auto& t : tries)
    if (auto f = readWholeFile(root_ / t)) return f;
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> FixtureStore::tableFiles() const {
  std::map<std::string, fs::path> byName;
  auto collect = [&](const std::string& sc) {
    std::error_code ec;
    for (fs::directory_iterator it(root_ / sc / "tables", ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file() && it->path().extension() == ".json")
        byName[it->path().filename().string()] = it->path();
    }
  };
  collect("default");
  const std::string sc = scenario();
  if (sc != "default") collect(sc);
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, path] : byName)
    if (auto f = readWholeFile(path)) out.emplace_back(name, std::move(*f));
  return out;
}

}  // namespace standin
