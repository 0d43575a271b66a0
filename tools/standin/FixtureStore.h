#pragma once
// Fixture files in named scenarios: <root>/<scenario>/... overrides <root>/default/...
// Layout of a scenario folder:
//   accounts.json          passport accounts of the gateway and whether each has a role
//   serverList.json        server-list reply; {{host}}, {{game_port}}, {{http_port}} are filled in
//   socket/<id>.json       the whole body of reply or push <id>, sent byte for byte
//   socket/<id>.norole.json  the same for an account that has no role yet
//   tables/*.json          configuration tables, packed into the archive in name order
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

class FixtureStore {
 public:
  explicit FixtureStore(std::filesystem::path root, std::string scenario = "default");

  const std::filesystem::path& root() const { return root_; }
  // False (and the scenario unchanged) when no such folder exists.
  bool setScenario(const std::string& name);
  std::string scenario() const;

  // Body of a socket reply or push; nullopt when no fixture names it.
  std::optional<std::string> socketBody(const std::string& id, bool noRole) const;
  // A file of the scenario folder by its relative name (no "..", no absolute paths).
  std::optional<std::string> file(const std::string& relative) const;
  // Table files (name, content) in name order, scenario files replacing default ones of the same name.
  std::vector<std::pair<std::string, std::string>> tableFiles() const;

  static bool isSafeId(const std::string& id);

 private:
  std::optional<std::string> readIn(const std::string& scenario, const std::string& relative) const;
  std::filesystem::path root_;
  mutable std::mutex mu_;
  std::string scenario_;
};

std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace standin
