#pragma once
// Fixture files in named scenarios: <root>/<scenario>/... overrides <root>/default/...
// Layout of a scenario folder:
//   accounts.json          passport accounts of the gateway and whether each has a role
//   serverList.json        server-list reply; {{host}}, {{game_port}}, {{http_port}},
//                          {{base_version}} are filled in
//   scenario.json          optional: {"layers": [scenario, ...], "files": {relative: "<scenario>/<file>"},
//                          "follow": {id: [push id, ...]}}: the layers are read after this folder and
//                          before default, a named file is another scenario's (so one scenario stands
//                          on the files of others), and a request of a followed kind is followed by
//                          those fixtures as pushes
//   socket/<id>.json       the whole body of reply or push <id>, sent byte for byte
//   socket/<id>.norole.json  the same for an account that has no role yet
//   socket/<id>.created.json the same for an account whose role was made in this run
//   tables/*.json          configuration tables, packed into the archive in name order
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// Which of a socket fixture's variants an account is served first.
enum class RoleState { Plain, NoRole, Created };

class FixtureStore {
 public:
  explicit FixtureStore(std::filesystem::path root, std::string scenario = "default");

  const std::filesystem::path& root() const { return root_; }
  // False (and the scenario unchanged) when no such folder exists or its layers name a folder
  // that does not.
  bool setScenario(const std::string& name);
  std::string scenario() const;
  // The pushes that follow a request of that kind, in order (a fixed sequence of the scenario).
  std::vector<std::string> followUps(const std::string& id) const;
  // The folders read, in order: the scenario, its layers, default.
  std::vector<std::string> chain() const;

  // Body of a socket reply or push; nullopt when no fixture names it.
  std::optional<std::string> socketBody(const std::string& id, bool noRole) const;
  std::optional<std::string> socketBody(const std::string& id, RoleState state) const;
  // A file of the scenario folder by its relative name (no "..", no absolute paths).
  std::optional<std::string> file(const std::string& relative) const;
  // Table files (name, content) in name order. A plain scenario's file replaces default's of the
  // same name; in a layered one, the rows of every folder that has the file are merged, a row of a
  // later folder kept only when no earlier one has a row of the same first two fields.
  std::vector<std::pair<std::string, std::string>> tableFiles() const;
  // The configuration version the scenario serves: a digest of its table files, so that a
  // client's cached archive is reused only for the same tables.
  std::string baseVersion() const;

  static bool isSafeId(const std::string& id);

 private:
  std::optional<std::string> readIn(const std::string& scenario, const std::string& relative) const;
  std::filesystem::path root_;
  mutable std::mutex mu_;
  std::string scenario_;
  std::vector<std::string> layers_;
  std::map<std::string, std::string> borrowed_;  // relative name -> file under the root
  std::map<std::string, std::vector<std::string>> follow_;
};

std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace standin
