/*
 * Builds the page and fills its list from server replies. The reply listener is added in the
 * constructor, before init() can send a request, and removed in destroy(). Rows therefore appear
 * later than init(), when onLogData has handled the reply.
 */
#include "modules/gestlog/ui/GestLogUI.h"

#include <vector>

#include "core/net/ListCap.h"
#include "modules/common/KitSupport.h"
#include "modules/common/SectNet.h"
#include "modules/gestlog/GestLog.h"
#include "modules/gestlog/ui/GestLogItem.h"
#include "platform/util/Trace.h"

namespace modules::gestlog {

using platform::Value;

namespace {
constexpr const char* kLogReply = "04025";
}

GestLogUI::GestLogUI() {
  setName("gestLogUI");
  bg_ = std::make_shared<common::CommonBg>(640, 633);
  bg_->setY(BG_Y);
  addChild(bg_);
  head_ = common::kit::imageFrom(&GestLog::assetManager(), "gestLogHead");
  head_->setName("gestLogHead");
  head_->setPosition(HEAD_X, HEAD_Y);
  addChild(head_);
  list_ = std::make_shared<platform::ui::List>(LIST_W, LIST_H);
  list_->setName("gestLogList");
  list_->setPosition(LIST_X, LIST_Y);
  list_->setDirection(platform::ui::List::Direction::Vertical);
  list_->setElasticEdges(true);
  list_->setSelectable(false);
  list_->setItemRendererFactory([] { return std::make_shared<GestLogItem>(); });
  addChild(list_);
  core::MessageManager::addListener(kLogReply, core::MsgFunc(this, &GestLogUI::onLogData));
}

void GestLogUI::init() {
  // After destroy() the listener is gone, so a request sent then would find nobody here to take
  // its reply.
  if (!destroyed_) common::sendRequest(Value::object({{"mod", 4}, {"act", 25}}));
}

// A refused or malformed reply adds nothing.
void GestLogUI::onLogData(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject()) {
    JH_TRACE("gestlog", "log reply is not a record");
    return;
  }
  if (reply.has("err")) return;
  const Value entries = core::net::capList(reply["data"]["list"], "manual log");
  if (!entries.isArray()) {
    JH_TRACE("gestlog", "log reply without a list");
    return;
  }
  // The present items are copied, extended and handed back as a whole: 3 listed and 2 received
  // make 5, the new ones last.
  std::vector<Value> items = list_->dataProvider();
  for (const auto& e : entries.items()) items.push_back(e);
  list_->setDataProvider(std::move(items));
}

void GestLogUI::destroy() {
  // The flag makes a second call return before the listener and the base view are taken down
  // again.
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener(kLogReply, core::MsgFunc(this, &GestLogUI::onLogData));
  View::destroy();
}

}  // namespace modules::gestlog
