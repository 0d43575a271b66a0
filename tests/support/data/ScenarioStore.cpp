/*
 * Copies one scenario's fixtures into the data store. Table texts go through the router first,
 * then four socket replies are decoded and the part that each key holds is picked out and set.
 * Each lookup builds its own fixture store, so nothing is kept between calls.
 */
#include "support/data/ScenarioStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/DataManager.h"
#include "data/TableRouter.h"
#include "events/DataEvent.h"
#include "platform/value/Json.h"
#include "standin/FixtureStore.h"

namespace testsupport {

namespace {
standin::FixtureStore storeOf(const std::string& scenario) { return standin::FixtureStore(JH_STANDIN_FIXTURES, scenario); }
}  // namespace

platform::Value scenarioReply(const std::string& scenario, const std::string& id) {
  const auto body = storeOf(scenario).socketBody(id, false);
  return body ? platform::json::parseOrUndefined(*body) : platform::Value();
}

bool fillStoreFromScenario(const std::string& scenario) {
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as no folder instead of throwing.
  if (!std::filesystem::is_directory(std::filesystem::path(JH_STANDIN_FIXTURES) / scenario, ec)) {
    ADD_FAILURE() << "no stand-in scenario " << scenario;
    return false;
  }
  using events::DataEvent;
  // Tables first: the store's change listeners may read them.
  for (const auto& [file, text] : storeOf(scenario).tableFiles()) data::TableRouter::routeText(text);
  const auto put = [&](const char* id, std::string_view key, auto pick) {
    const platform::Value reply = scenarioReply(scenario, id);
    // pick runs only on a reply that was decoded, and a skipped key keeps whatever it held before.
    if (!reply.isUndefined()) data::DataManager::setData(key, pick(reply));
  };
  put("02006", DataEvent::ROLE_DATA, [](const platform::Value& r) { return r["data"]; });
  put("06002", DataEvent::BAG_DATA, [](const platform::Value& r) { return r["data"]["bag_list"]; });
  // This key takes the whole reply, while the other three take an inner part.
  put("03002", DataEvent::HERO_DATA, [](const platform::Value& r) { return r; });
  put("03020", DataEvent::BOOK_DATA, [](const platform::Value& r) { return r["data"]["list"]; });
  return true;
}

}  // namespace testsupport
