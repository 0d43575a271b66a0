/*
 * Runs a sweep of one stage: a timer sends one fight request per tick, and each accepted reply
 * adds a run row, merges its items into the totals and moves the progress bar. open resets all of
 * that and starts the timer; the last tick, close, dispose and the destructor stop it. Requests
 * and replies are not tied together: step counts what was sent, and onReply shows that count when
 * an answer arrives. Closing hands the count back to the list, which opens the settings again.
 */
#include "modules/chuangdang/view/SaodangPage.h"

#include "core/Layer3DManager.h"
#include "core/TimerManager.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/view/GatewayList.h"
#include "modules/chuangdang/view/OnDemand.h"
#include "modules/chuangdang/view/SaodangItem.h"
#include "modules/chuangdang/view/StageArt.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::chuangdang {

using platform::Value;

SaodangPage::SaodangPage() : onReply_(this, &SaodangPage::onReply) {
  setName(NAME);
  core::MessageManager::addListener(core::net::NetRecvEvent::FIGHT_SAODANG_DATA, onReply_);
}

// The timer holds a callback to this object, so it must be gone before the object is.
SaodangPage::~SaodangPage() { stop(); }

void SaodangPage::open(GatewayItem* card, int count, GatewayList* list) {
  // The card is held as a shared pointer, so it stays alive while the window is open; the list is
  // only a plain pointer.
  card_ = card ? std::static_pointer_cast<GatewayItem>(card->shared()) : nullptr;
  list_ = list;
  saodangTimes = count;
  auto self = std::static_pointer_cast<platform::DisplayObject>(shared());
  // While the picture loads nothing below runs, so no request is sent yet. The callback reads the
  // stored card, count and list, and gives up if the window has been closed.
  if (!pictureReady("cdDetailBg", "cdDetailBg.png", self, [this] {
        if (parent()) open(card_.get(), saodangTimes, list_);
      }))
    return;
  build();
  // The window is reused, so rows, totals and counters of the previous sweep are cleared first.
  runItems_.clear();
  stripItems_.clear();
  runs->setDataProvider({});
  strip->setDataProvider({});
  nowTimes = 0;
  mapId_ = nodeId_ = 0;
  picture->setVisible(false);
  if (card_ && card_->gatewayVo) {
    auto vo = card_->gatewayVo;
    mapId_ = vo->mapId;
    nodeId_ = vo->id;
    // In mode 2 the requests carry the id of the elite twin, if there is one; the map id and the
    // picture still come from the card's own stage.
    if (card_->currMode == 2)
      if (auto twin = card_->eliteVo()) nodeId_ = twin->id;
    if (auto t = tex("ptnl_" + vo->ico)) {
      picture->setTexture(t, true);
      picture->setVisible(true);
    }
  }
  barFg->setWidth(0);
  barFg->setVisible(false);
  progress->setText("0/" + std::to_string(saodangTimes));
  level->setText("");
  exp->setText("");
  // Ends a timer still running from an earlier open, so the callback is not registered twice.
  stop();
  if (saodangTimes < 1) return;  // nothing to run
  running_ = true;
  core::TimerManager::getInstance().addFunction(platform::Callback<>(this, &SaodangPage::step), PERIOD_MS);
}

// Sends one request per tick. With a count of 3 the calls raise nowTimes to 1, 2 and 3; the third
// stops the timer and still sends, so exactly three requests go out.
void SaodangPage::step() {
  ++nowTimes;
  if (nowTimes >= saodangTimes) stop();
  core::net::GameNet::getinstance().sendMsg(
      Value::object({{"mod", 4}, {"act", 4}, {"map_id", mapId_}, {"node_id", nodeId_}}));
}

// May be called repeatedly: without a running timer it does nothing.
void SaodangPage::stop() {
  if (!running_) return;
  running_ = false;
  core::TimerManager::getInstance().removeFunction(platform::Callback<>(this, &SaodangPage::step));
}

void SaodangPage::onReply(const platform::Args& a) {
  // The listener is registered in the constructor, so a reply can come before the widgets exist.
  if (!built_) return;
  const Value reply = a.empty() ? Value() : a[0];
  const Value d = reply["data"];
  if ((reply.has("err") && !reply["err"].isNullish()) || !d.isObject()) {
    JH_TRACE("chuangdang", "sweep reply refused or without data: nothing shown");
    return;
  }
  std::string lines;
  bool added = false;
  if (d["itemList"].isArray())
    for (const Value& it : d["itemList"].items()) {
      if (!it.isObject()) continue;
      const int id = it["id"].toInt();
      const Value row = data::DataManager::getConfigDataById("base_item", id);
      // Items without a configuration row appear neither in the totals nor in the run's lines.
      if (!row.isObject()) continue;
      const int n = it["number"].toInt();
      bool merged = false;
      // The totals hold one entry per item id. If one run gives 2 of an item and the next gives 3,
      // its entry shows 5, while the run rows still read x2 and x3.
      for (auto& s : stripItems_)
        if (s["item"]["id"].toInt() == id) {
          s.set("count", s["count"].toInt() + n);
          merged = true;
        }
      if (!merged) {
        stripItems_.push_back(Value::object({{"item", row}, {"count", n}}));
        added = true;
      }
      if (!lines.empty()) lines += "\n";
      lines += row["item_name"].toText() + "x" + std::to_string(n);
    }
  strip->setDataProvider(stripItems_);
  // The strip moves to its end only when a new kind of item was appended; a raised count leaves it
  // where it is.
  if (added) strip->scrollToIndex(strip->length() - 1);
  progress->setText(std::to_string(nowTimes) + "/" + std::to_string(saodangTimes));
  // The filled part is the share of requests sent: 2 of 5 gives 247 * 2 / 5 = 98.8. The check
  // keeps a count of 0 from dividing by zero.
  const double w = saodangTimes > 0 ? BAR_W * nowTimes / saodangTimes : 0;
  barFg->setWidth(w);
  barFg->setVisible(w > 0);
  level->setText(d["level"].toText() + "级");
  exp->setText("经验：" + d["currExp"].toText() + "/" + d["sumExp"].toText());
  runItems_.push_back(Value::object({{"nowTimes", nowTimes}, {"money", d["money"]}, {"exp", d["exp"]}, {"props", lines}}));
  runs->setDataProvider(runItems_);
  runs->scrollToIndex(runs->length() - 1);
}

void SaodangPage::build() {
  if (built_) return;
  built_ = true;
  bg = std::make_shared<platform::Image>(tex("cdDetailBg"));
  bg->readjustSize();
  bg->setPosition(320 - bg->width() / 2, 480 - bg->height() / 2);
  addChild(bg);
  const double x0 = bg->x(), y0 = bg->y();
  // Starts without a texture; open fills it in and shows it only when the stage's picture is in
  // the store.
  picture = std::make_shared<platform::Image>(nullptr);
  picture->setPosition(x0 + 30, y0 + 40);
  picture->setScale(0.6);
  addChild(picture);
  overlay = std::make_shared<platform::Image>(tex("gateCommonBg"));
  overlay->readjustSize();
  overlay->setPosition(x0 + 30, y0 + 260);
  addChild(overlay);
  auto band = std::make_shared<platform::Quad>(bg->width() - 60, 90, 0x000000);
  band->setAlpha(0.4);
  band->setPosition(x0 + 30, y0 + 370);
  addChild(band);
  level = label(22, 0xFFFFFF, x0 + 40, y0 + 375, 120, 30);
  exp = label(20, 0xFFFFFF, x0 + 160, y0 + 375, 260, 30);
  progress = label(22, 0xFFE38F, x0 + 40, y0 + 410, 120, 30);
  for (const auto& t : {level, exp, progress}) addChild(t);
  barBg = std::make_shared<platform::Image>(tex("gateSaodangPgBg"));
  barBg->readjustSize();
  barBg->setPosition(x0 + 160, y0 + 415);
  barFg = std::make_shared<platform::Image>(tex("gateSaodangPgFg"));
  barFg->readjustSize();
  barFg->setPosition(x0 + 160, y0 + 415);
  addChild(barBg);
  addChild(barFg);
  runs = std::make_shared<platform::ui::List>(SaodangItem::WIDTH, 330);
  runs->setElasticEdges(true);
  runs->setSelectable(false);
  runs->setItemRendererFactory([] { return std::make_shared<SaodangItem>(); });
  runs->setPosition(x0 + 170, y0 + 30);
  addChild(runs);
  strip = std::make_shared<platform::ui::List>(bg->width() - 60, SaodangPropsItem::HEIGHT);
  strip->setDirection(platform::ui::List::Direction::Horizontal);
  strip->setGap(5);
  strip->setSelectable(false);
  strip->setItemRendererFactory([] { return std::make_shared<SaodangPropsItem>(); });
  // The offsets add up to 458 below the top of the background, since 460 - 112 + 110 = 458.
  strip->setPosition(x0 + 30, y0 + 460 - SaodangPropsItem::HEIGHT + 110);
  addChild(strip);
  closeBtn = std::make_shared<common::ButtomItem>(tex("cdDetailClose"), true, x0 + bg->width() - 30, y0 + 25);
  backBtn = std::make_shared<common::ButtomItem>(tex("gateBtnDefault"), true, 320, y0 + bg->height() + 40, "返回");
  for (const auto& b : {closeBtn, backBtn}) {
    addChild(b);
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SaodangPage::onButton));
  }
}

void SaodangPage::close() {
  stop();
  // The list and count are copied out before the fields are cleared, as both are needed after the
  // page has left the layer.
  GatewayList* list = list_;
  const int count = saodangTimes;
  card_ = nullptr;
  list_ = nullptr;
  auto self = shared();
  if (parent()) core::Layer3DManager::getInstance().removeToAlertLayer(self);
  // Comes last, so the settings open once this window is off the layer and its timer has stopped.
  if (list) list->openSaodangSetting(count);
}

void SaodangPage::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  auto self = shared();
  if (te->getTouch(closeBtn.get(), platform::TouchPhase::Ended) || te->getTouch(backBtn.get(), platform::TouchPhase::Ended))
    close();
}

void SaodangPage::dispose() {
  stop();
  // Removed with the same member that was registered in the constructor.
  core::MessageManager::removeListener(core::net::NetRecvEvent::FIGHT_SAODANG_DATA, onReply_);
  card_ = nullptr;
  list_ = nullptr;
  platform::Sprite::dispose();
}

}  // namespace modules::chuangdang
