/*
 * Shows the items a map awards for a perfect clear and sends the claim for them. Opening waits for
 * the background picture, builds the fixed parts once, then refills the rows for the map at hand.
 * A tap on the claim button only sends a request; the model changes when the reply arrives, and
 * the map screens hear of it through a message. Rows move between the lists rows and spare, so
 * reopening for another map reuses them.
 */
#include "modules/chuangdang/view/PassAwardPage.h"

#include "core/Layer3DManager.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "data/MapDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/chuangdang/view/OnDemand.h"
#include "modules/chuangdang/view/StageArt.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/display/TouchEvent.h"
#include "platform/formats/Utf8.h"

namespace modules::chuangdang {

using platform::Value;

namespace {}  // namespace

PassAwardPage::PassAwardPage() : onReply_(this, &PassAwardPage::onReply) {
  setName(NAME);
  core::MessageManager::addListener(core::net::NetRecvEvent::GATEWAY_PERFECT_PASS_AWARD, onReply_);
}

// Can run twice for one opening: the first pass stops while the picture loads, and the callback
// calls it again with the stored mapId. The parent check keeps a page closed in the meantime from
// being filled.
void PassAwardPage::open(int id) {
  mapId = id;
  auto self = std::static_pointer_cast<platform::DisplayObject>(shared());
  if (!pictureReady("gateAwardBg", "gateAwardBg.jpg", self, [this] {
        if (parent()) open(mapId);
      }))
    return;
  build();
  fill();
}

void PassAwardPage::build() {
  // The widgets and their listeners are made once; a second pass would stack duplicates.
  if (built_) return;
  built_ = true;
  bg = std::make_shared<platform::Image>(tex("gateAwardBg"));
  bg->readjustSize();
  bg->setPosition(320 - bg->width() / 2, 480 - bg->height() / 2);
  addChild(bg);
  closeBtn = std::make_shared<common::ButtomItem>(tex("gateAwardClose"), true, bg->x() + bg->width() - 30, bg->y() + 30);
  claimBtn = std::make_shared<common::ButtomItem>(tex("gateBtnDefault"), true, 320, bg->y() + bg->height() - 50, "领取");
  claimBtn->setScale(0.75);
  for (const auto& b : {closeBtn, claimBtn}) {
    addChild(b);
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PassAwardPage::onButton));
  }
}

// Refills the page from the map's award text, a list such as "12:3;15:1", meaning three of item 12
// and one of item 15. The old rows are put aside first, so a map that is unknown or has an empty
// or "0" award leaves no rows of the last map behind.
void PassAwardPage::fill() {
  for (auto& r : rows) {
    r->removeFromParent();
    spare.push_back(r);
  }
  rows.clear();
  auto map = data::MapDB::getInstance().get(mapId);
  const std::string award = map ? map->perfectAward : std::string();
  if (award.empty() || award == "0") return;
  for (const auto& pair : platform::utf8::split(award, ";")) {
    const auto colon = pair.find(':');
    // Without a colon the whole piece is taken as the id, and the count below becomes 0.
    const Value row = data::DataManager::getConfigDataById("base_item", Value(pair.substr(0, colon)).toInt());
    // Skipped items leave no gap, because the position is worked out from the rows already placed:
    // offsets 0, 112, 224.
    if (!row.isObject()) continue;
    PassAwardItemPtr item;
    if (!spare.empty()) {
      item = spare.back();
      spare.pop_back();
    } else {
      item = std::make_shared<PassAwardItem>();
      ++made_;
    }
    item->setData(row, colon == std::string::npos ? 0 : Value(pair.substr(colon + 1)).toInt());
    item->setPosition(bg->x() + 40, bg->y() + 80 + ROW_GAP * static_cast<double>(rows.size()));
    // Inserted just below the close button, so that button stays on top of the rows.
    addChildAt(item, getChildIndex(closeBtn.get()));
    rows.push_back(item);
  }
}

void PassAwardPage::onReply(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  const Value err = reply["err"];
  // An err field that is present but null still counts as success.
  if (reply.has("err") && !err.isNullish()) {
    const std::string code = err.toText();
    if (code == "award_already_receive") common::PublicMsgBox::send("您已经领取过奖励了");
    else if (code == "map_data_error") common::PublicMsgBox::send("关卡数据错误");
    else if (code == "need_node_perfectly") common::PublicMsgBox::send("关卡还没有完美通关");
    else common::PublicMsgBox::send(code);
    return;
  }
  const Value rec = ChuangdangModel::getInstance().mapRecord(mapId);
  // The record is marked before the message goes out, so a listener that reads the model finds the
  // award already taken.
  if (rec.isObject()) rec.set("is_receive", 1);
  core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_GETED);
}

void PassAwardPage::close() {
  // Holds a reference so the page outlives its removal from the layer.
  auto self = shared();
  if (parent()) core::Layer3DManager::getInstance().removeToAlertLayer(self);
}

void PassAwardPage::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  auto self = shared();
  if (te->getTouch(claimBtn.get(), platform::TouchPhase::Began)) claimBtn->changeImg(tex("gateBtnDown"));
  if (te->getTouch(claimBtn.get(), platform::TouchPhase::Ended)) {
    claimBtn->changeImg(tex("gateBtnDefault"));
    core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 4}, {"act", 5}, {"map_id", mapId}}));
    return;
  }
  if (te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) close();
}

void PassAwardPage::dispose() {
  core::MessageManager::removeListener(core::net::NetRecvEvent::GATEWAY_PERFECT_PASS_AWARD, onReply_);
  // Spare rows have no parent, so they are disposed here by hand; the rows in use are still
  // children of the page.
  for (auto& r : spare) r->dispose();
  rows.clear();
  spare.clear();
  platform::Sprite::dispose();
}

}  // namespace modules::chuangdang
