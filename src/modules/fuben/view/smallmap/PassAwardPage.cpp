/*
 * Lists the perfect-clear awards of one map and sends the claim for them. open() splits the map's
 * award text into rows, taking row views from a cache before making new ones. The claim and its
 * answer are separate steps: the button only sends, and onReceiveAward later reports a refusal or
 * marks the map as received. Both steps use the map id stored by the last open(). Closing takes
 * the page off its layer but keeps its listener and rows for the next opening.
 */
#include "modules/fuben/view/smallmap/PassAwardPage.h"

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

using platform::Value;

namespace {
// The frame draws whole 90-point tiles: 540 is drawn as asked (560 would draw 630, past the edge).
constexpr double X0 = 50, Y0 = 150, W = 540, H = 660;
}

PassAwardPage::PassAwardPage() {
  setName(NAME);
  frame_ = std::make_shared<common::Panel>(static_cast<int>(W), static_cast<int>(H));
  frame_->setPosition(X0, Y0);
  frame_->setTitle("完美通关");
  addChild(frame_);
  rowLayer_ = std::make_shared<platform::Sprite>();
  rowLayer_->setPosition(X0 + 50, Y0 + 110);
  addChild(rowLayer_);
  closeBtn = std::make_shared<common::ButtomItem>(Fuben::assetManager().getTexture("cdDetailClose"), true, X0 + W - 40,
                                                  Y0 + 40);
  closeBtn->sname = "close";
  addChild(closeBtn);
  getBtn = std::make_shared<common::ButtomItem>(common::kit::texture("globalBtn1"), true, X0 + W / 2, Y0 + H - 70, "领 取");
  getBtn->sname = "get";
  addChild(getBtn);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PassAwardPage::onTouch));
  core::MessageManager::addListener(core::net::NetRecvEvent::GATEWAY_PERFECT_PASS_AWARD,
                                    core::MsgFunc(this, &PassAwardPage::onReceiveAward));
}

PassAwardPage::~PassAwardPage() = default;

void PassAwardPage::open(int mapId) {
  mapId_ = mapId;
  // Old rows go to the cache before the map lookup, so an unknown map leaves an empty page and not
  // the previous map's rows.
  for (auto& r : rows_) {
    rowLayer_->removeQuickChild(r);
    cache_.push_back(r);
  }
  rows_.clear();
  const auto& db = FubenModel::getInstance().MapDB;
  auto it = db.find(mapId);
  if (it == db.end()) return;
  const std::string& award = it->second->awardPass;
  std::size_t from = 0;
  while (from <= award.size()) {
    const std::size_t to = award.find(';', from);
    const std::string entry = award.substr(from, to == std::string::npos ? std::string::npos : to - from);
    // One past the end stops the loop after the last entry: for "a:1;b:2", 7 characters long, from
    // goes 0, 4, 8. Empty entries, from an empty text or a trailing semicolon, are skipped.
    from = to == std::string::npos ? award.size() + 1 : to + 1;
    if (entry.empty()) continue;
    std::shared_ptr<PassAwardItem> row;
    if (!cache_.empty()) {
      row = cache_.front();
      cache_.erase(cache_.begin());
    } else {
      row = std::make_shared<PassAwardItem>();
    }
    row->setData(entry);
    if (!row->box) {
      cache_.push_back(row);  // no item of that id: no row
      continue;
    }
    // Placed by the number of rows kept, so a skipped entry leaves no gap: the third row shown is
    // at y 224.
    row->setPosition(0, ROW_STEP * static_cast<double>(rows_.size()));
    rowLayer_->addQuiackChild(row);
    rows_.push_back(row);
  }
}

void PassAwardPage::onGetAwrad() {
  // Without a connection the press sends nothing.
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 4}, {"act", 5}, {"map_id", mapId_}}));
}

void PassAwardPage::onReceiveAward(const platform::Args& a) {
  // Sent for every answer, before the error check, so a refusal dispatches it too.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_REMOVE_PERFECT_JUMP);
  const Value reply = a.empty() ? Value() : a[0];
  if (reply.isObject() && reply.has("err")) {
    const std::string err = reply["err"].toText();
    if (err == "award_already_receive") common::PublicMsgBox::send("您已经领取过奖励了");
    else if (err == "map_data_error") common::PublicMsgBox::send("关卡数据错误");
    else if (err == "need_node_perfectly") common::PublicMsgBox::send("关卡还没有完美通关");
    else common::PublicMsgBox::send(err);
    return;
  }
  const Value rec = FubenModel::getInstance().mapUserDB[std::to_string(mapId_)];
  // Marks the award as received in the local record; a map without a user record is left alone.
  if (rec.isObject()) rec.set("is_receive", "1");
}

void PassAwardPage::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // One touch event does one thing at most, and the claim button is tested first.
  if (te->getTouch(getBtn.get(), platform::TouchPhase::Ended)) onGetAwrad();
  else if (te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) close();
}

void PassAwardPage::close() {
  // Keeps the page alive while the layer and the parent let go of it.
  auto self = shared_from_this();
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  removeFromParent();
}

void PassAwardPage::dispose() {
  // The listener refers to this object, so it has to be removed before the page is destroyed.
  core::MessageManager::removeListener(core::net::NetRecvEvent::GATEWAY_PERFECT_PASS_AWARD,
                                       core::MsgFunc(this, &PassAwardPage::onReceiveAward));
  // Cached rows have been taken off rowLayer_, so disposing the display tree can't reach them; the
  // rows still shown are its children and are only dropped from the list.
  for (auto& r : cache_) r->dispose();
  cache_.clear();
  rows_.clear();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
