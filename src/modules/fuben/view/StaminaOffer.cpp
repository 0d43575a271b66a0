/*
 * Runs two linked questions without keeping state of its own: a confirmed sweep is either sent or,
 * short of stamina, turned into the purchase offer, whose OK sends the purchase. Stamina, money
 * and price are read from the role data when an answer arrives, because they can change while an
 * alert is open.
 */
#include "modules/fuben/view/StaminaOffer.h"

#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/value/Value.h"

namespace modules::fuben {

using platform::Value;

namespace {
Value role() { return data::DataManager::getData("role_data"); }

void send(const Value& request) {
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(request);
}

// An OK/Cancel alert whose OK runs f.
void ask(const std::string& text, const std::string& name, std::function<void()> f) {
  auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
  if (!name.empty()) alert->setName(name);
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::anonymous([f = std::move(f)](platform::Event& e) {
                            const auto* r = common::AlertEvent::cast(e);
                            // Any result other than OK ends the question without calling f.
                            if (r && r->result == common::Alert::OK) f();
                          }));
  alert->show(text);
}
}  // namespace

std::string StaminaOffer::price() {
  // Prices the coming purchase, not the last: with vit_buy_times at 2 it looks up the third.
  return data::DataManager::getCostNumByTypeAndTime(3, role()["vit_buy_times"].toInt() + 1);
}

void StaminaOffer::confirmSweep(const std::string& text, int need, int nodeId, std::function<void()> sent) {
  ask(text, std::string(), [need, nodeId, sent = std::move(sent)] { onConfirm(need, nodeId, sent); });
}

void StaminaOffer::onConfirm(int need, int nodeId, const std::function<void()>& sent) {
  // No sweep for nothing: a need of 0 (a node without floors) is refused as too little stamina.
  if (need <= 0 || role()["curr_vit"].toInt() < need) {
    offer(BUY_NAME);
    return;
  }
  send(Value::object({{"mod", 4}, {"act", 49}, {"node_id", nodeId}}));
  // Runs without waiting for the server's reply.
  if (sent) sent();
}

void StaminaOffer::offer(const std::string& alertName) {
  const std::string p = price();
  if (p == "err") {
    common::PublicMsgBox::send("您的体力不足");
    return;
  }
  ask("您的体力不足\n\n是否花费" + p + "元宝回复体力？", alertName, [] { onConfirmBuyTL(); });
}

void StaminaOffer::onConfirmBuyTL() {
  const std::string p = price();
  const Value r = role();
  // Both currencies count together: 30 yb and 20 vouchers cover a price of 50.
  if (p == "err" || r["yb"].toNumber() + r["vouchers"].toNumber() < Value(p).toNumber()) {
    common::PublicMsgBox::send("元宝不足");
    return;
  }
  send(Value::object({{"mod", 4}, {"act", 28}}));
}

}  // namespace modules::fuben
