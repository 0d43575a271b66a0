#pragma once
// The data store as the login chain leaves it, from a stand-in scenario's own files: the role of
// "02006", the bag of "06002", the heroes of "03002", the hero book of "03020" and every table,
// each through the store's ordinary setters and the table router. Screen benches call it so
// that a feature's screen tests run on that feature's scenario folder.
#include <string>

#include "platform/value/Value.h"

namespace testsupport {

// False (with a test failure) when the scenario has no folder; a reply the scenario does not
// have leaves its key unset.
bool fillStoreFromScenario(const std::string& scenario);

// The decoded body of a scenario's socket fixture (undefined when there is none).
platform::Value scenarioReply(const std::string& scenario, const std::string& id);

}  // namespace testsupport
