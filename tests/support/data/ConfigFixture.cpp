#include "support/data/ConfigFixture.h"

#include <stdexcept>

#include "standin/ConfigArchive.h"
#include "standin/FixtureStore.h"

namespace testsupport {

std::vector<std::pair<std::string, std::string>> fixtureTableFiles(const std::string& scenario) {
  return standin::FixtureStore(JH_STANDIN_FIXTURES, scenario).tableFiles();
}

platform::Bytes fixtureConfigArchive(const std::string& scenario) {
  auto zip = standin::buildConfigArchive(fixtureTableFiles(scenario));
  // A failed build throws, so the caller never has to check the bytes for it.
  if (!zip) throw std::runtime_error("the stand-in could not build the configuration archive");
  return platform::toBytes(*zip);
}

}  // namespace testsupport
