#pragma once
// The configuration tables of a stand-in scenario, and the archive the stand-in serves from them.
#include <string>
#include <utility>
#include <vector>

#include "platform/formats/Bytes.h"

namespace testsupport {

// (file name, JSON text) of every table file, in archive order.
std::vector<std::pair<std::string, std::string>> fixtureTableFiles(const std::string& scenario = "default");
// The ZIP the stand-in serves for the scenario: a "data/" folder entry and one file per table.
platform::Bytes fixtureConfigArchive(const std::string& scenario = "default");

}  // namespace testsupport
