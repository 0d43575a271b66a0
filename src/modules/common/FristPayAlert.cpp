/*
 * Words the question with the amount for the base class and holds the callback until OK, when it
 * is called only if valid.
 */
#include "modules/common/FristPayAlert.h"

#include <string>

namespace modules::common {

std::string FristPayAlert::messageFor(std::int64_t yb) {
  return "该操作需要消耗" + std::to_string(yb) + "元宝，是否继续？（以后将不再提示）";
}

FristPayAlert::FristPayAlert(std::int64_t yb, platform::Callback<platform::Event&> doEvent)
    : ChargeQuestion(NAME, messageFor(yb)), doEvent_(std::move(doEvent)) {}

void FristPayAlert::onOk(platform::Event& touch) {
  if (doEvent_.valid()) doEvent_(touch);
}

}  // namespace modules::common
