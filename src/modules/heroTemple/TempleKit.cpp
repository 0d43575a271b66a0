/*
 * Offers the temple's pages stateless helpers that look up the link, the loading bar and the role
 * data afresh on each call, so a replaced module or record is picked up at the next use.
 */
#include "modules/heroTemple/TempleKit.h"

#include "core/ILoadingBar.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/common/PublicMsgBox.h"

namespace modules::heroTemple {

using platform::Value;

namespace {
std::shared_ptr<core::ILoadingBar> bar() {
  return std::dynamic_pointer_cast<core::ILoadingBar>(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR));
}
}  // namespace

void TempleKit::send(const Value& request) {
  // With no link the request is dropped without telling the caller.
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(request);
}

void TempleKit::showBar(int timeoutMs) {
  auto b = bar();
  if (!b) return;
  b->show();
  if (timeoutMs > 0) b->setTimeout(timeoutMs);
}

void TempleKit::hideBar() {
  if (auto b = bar()) b->hide();
}

void TempleKit::toast(const std::string& text) { common::PublicMsgBox::send(text); }

Value TempleKit::role() { return data::DataManager::getData("role_data"); }

int TempleKit::tokenNumber(const Value& itemId) {
  const int id = itemId.toInt();
  // Starts at 1 because slot 0 is a filler; item 240 gives 2.
  for (int k = 1; k <= 3; ++k)
    if (TOKEN_ID[k] == id) return k;
  return 0;
}

int TempleKit::tokenCount(int k) {
  if (k < 1 || k > 3) return 0;
  // The field name is built from the number, so k = 2 reads "token2".
  return role()["token" + std::to_string(k)].toInt();
}

}  // namespace modules::heroTemple
