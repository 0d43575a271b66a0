/*
 * Records the item id carried by a drill award message in the one instance that getInstance()
 * makes on first use; a newer award replaces one not yet read.
 */
#include "modules/biwuchang/model/BiwuchangModel.h"

#include <stdexcept>

#include "core/net/NetRecvEvent.h"

namespace modules::biwuchang {

BiwuchangModel& BiwuchangModel::getInstance() {
  static BiwuchangModel instance{Token{}};
  // Heard again on every use: a bus emptied between runs (tests) still reaches the model.
  instance.listen();
  return instance;
}

BiwuchangModel::BiwuchangModel() { throw std::logic_error("请用 getInstance() 取实例"); }

BiwuchangModel::BiwuchangModel(Token) { listen(); }

void BiwuchangModel::listen() {
  core::MessageManager::addListener(core::net::NetRecvEvent::BIWUCHANG_CAOLIAN_POP_JIANGLI,
                                    core::MsgFunc(this, &BiwuchangModel::onJiangli));
}

void BiwuchangModel::onJiangli(const platform::Args& a) {
  if (a.empty()) return;
  const platform::Value id = a[0]["data"]["item_id"];
  // A message without an item id leaves the pending pack as it was, where converting the missing
  // value would overwrite it.
  if (id.isUndefined() || id.isNull()) return;
  caolianJiangli = id.toInt();
}

}  // namespace modules::biwuchang
