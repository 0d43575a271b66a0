/*
 * Turns each of the three purchase hooks into an entry in one process-wide list, so a test calls
 * install() first and then reads back which hooks fired, in what order and with which product id.
 */
#include "support/recharge/PurchaseHooks.h"

#include "com/DoRecharge.h"

namespace testsupport {

namespace {
std::vector<PurchaseHooks::Call>& record() {
  static std::vector<PurchaseHooks::Call> r;
  return r;
}
}  // namespace

void PurchaseHooks::install() {
  record().clear();
  com::DoRecharge::setHooks({[] { record().push_back({"getProducts", ""}); },
                             [](const std::string& pid) { record().push_back({"buyProduct", pid}); },
                             [] { record().push_back({"buyFinish", ""}); }});
}

const std::vector<PurchaseHooks::Call>& PurchaseHooks::calls() { return record(); }

}  // namespace testsupport
