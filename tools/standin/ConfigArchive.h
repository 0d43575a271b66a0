#pragma once
// The per-server configuration archive: a ZIP with a "data/" folder entry, then one JSON file per table.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

// Files go in the given order under "data/"; nullopt when libzip fails.
std::optional<std::string> buildConfigArchive(const std::vector<std::pair<std::string, std::string>>& files);

// Entry names and contents of a ZIP held in memory, in archive order (folders with empty content).
std::optional<std::vector<std::pair<std::string, std::string>>> readZipEntries(const std::string& bytes);

}  // namespace standin
