/*
 * Runs the drill page: server lists fill the card grid and the cooldown, and taps turn into
 * requests. Both list replies are checked by their own handler and then meet in payload, which
 * refills the grid, restarts the clock and opens a waiting pack. A tap on a card goes through
 * tapCard, which may ask for payment, to fight, which turns the card first and sends the request
 * afterwards. Dialogs and turns end later than the tap that began them, so their callbacks test
 * destroyed_ before they act.
 */
#include "modules/biwuchang/view/CaoLianSai.h"

#include "core/CdtimeUtils.h"
#include "core/LoopFrame.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "core/net/ListCap.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "events/ModuleMsgEvent.h"
#include "modules/biwuchang/model/BiwuchangModel.h"
#include "modules/biwuchang/view/Art.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "modules/home/FeatureHooks.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::biwuchang {

using core::MessageManager;
using core::net::NetRecvEvent;
using platform::Value;

namespace {
// The confirmation of a paid action; ok runs on "确 定" while the page lives.
template <class Owner, class F>
void confirm(Owner* owner, const std::string& tag, const std::string& text, F ok) {
  auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::bound(owner, tag, [ok](platform::Event& e) {
                            // Closing the dialog with any result other than OK runs nothing.
                            const auto* ae = common::AlertEvent::cast(e);
                            if (ae && ae->result == common::Alert::OK) ok();
                          }));
  alert->show(text, "提示");
}

// The two balances count together: 4 yb and 6 vouchers cover a price of 10. This only checks and
// tells the player; it takes nothing off.
bool canPay(int price) {
  const Value r = data::DataManager::getData("role_data");
  if (r["yb"].toInt() + r["vouchers"].toInt() >= price) return true;
  toast("元宝不足");
  return false;
}
}  // namespace

CaoLianSai::CaoLianSai() {
  notice = std::make_shared<common::GameText>(640, 30, "战胜所有操练对手领取操练礼包", 0, 118, false, "center", 22);
  notice->keepBox();
  addChild(notice);
  if (auto deco = arenaImage("caolianBg1", 0, 150)) addChild(deco);
  if ((packPic = arenaImage("caolianBg2", 250, 160))) {
    packPic->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &CaoLianSai::onTouch));
    addChild(packPic);
  }
  studentBtn = std::make_shared<common::ButtomItem>(arenaTex("caolianBtn1"), true, 150, 345);
  studentBtn->setName("caolianBtn1");
  newListBtn = std::make_shared<common::ButtomItem>(arenaTex("caolianBtn2"), true, 490, 345);
  newListBtn->setName("caolianBtn2");
  for (const auto& b : {studentBtn, newListBtn}) {
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &CaoLianSai::onTouch));
    addChild(b);
  }
  cdText = std::make_shared<common::GameText>(200, 26, "00:00:00", 390, 296, false, "center", 20);
  addChild(cdText);
  box = std::make_shared<CaoLianBox>();
  // The view's top lies at 401 - 5 = 396. Inside it the grid sits 5 lower while its first row
  // starts at -5, so the first cards also begin at 396.
  box->setPosition(GRID_X, GRID_Y + CardGrid::TOP);
  box->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &CaoLianSai::onGridTouch));
  addChild(box);
  // destroy takes these two off again with the same message and method pairs; keep both places in
  // step.
  MessageManager::addListener(NetRecvEvent::BIWUCHANG_CAOLIAN_LIST, core::MsgFunc(this, &CaoLianSai::onList));
  MessageManager::addListener(NetRecvEvent::BIWUCHANG_CAOLIAN_LIST_1, core::MsgFunc(this, &CaoLianSai::onNewList));
}

void CaoLianSai::clear() { box->clear(); }

void CaoLianSai::onList(const platform::Args& a) {
  // A message without arguments becomes an undefined value, which fails the checks below and is
  // dropped like an error.
  const Value reply = a.empty() ? Value() : a[0];
  if (reply.has("err") || !reply["data"].isObject()) {
    JH_TRACE("arena", "04015 without a payload: dropped");
    return;
  }
  payload(reply["data"]);
}

// A refused new list carries no list fields: the page stays as it was.
void CaoLianSai::onNewList(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  if (reply.has("err") || !reply.isObject() || !reply.has("list")) {
    JH_TRACE("arena", "04017 refused or without a list: dropped");
    return;
  }
  payload(reply);
}

void CaoLianSai::payload(const Value& p) {
  // The model (and its "04024" listener) comes with the first list.
  auto& model = BiwuchangModel::getInstance();
  // Set before the waiting pack is handled below, because showPack does nothing until a list has
  // come.
  listed_ = true;
  // A reply without the field keeps the pack known so far.
  if (p.has("item_id")) packId = p["item_id"];
  if (p["list"].isArray())
    box->setData(core::net::capList(p["list"], "drill list"));
  else
    JH_TRACE("arena", "drill payload whose list is not a list");
  const auto seconds = core::CdtimeUtils::clampSeconds(p["need_time"]);
  if (seconds == 0) {
    cdText->setVisible(false);
  } else {
    // The clock is set before onFrame runs, as onFrame reads it; the direct call puts the new time
    // on screen without waiting for the next frame.
    cd.reset(static_cast<double>(seconds));
    cdText->setVisible(true);
    core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &CaoLianSai::onFrame));
    onFrame();
  }
  if (model.caolianJiangli != 0) {
    // The waiting pack replaces the one this reply named. It is zeroed before showPack, so it is
    // tried once even when its row is not found.
    packId = Value(model.caolianJiangli);
    model.caolianJiangli = 0;
    showPack();
  }
}

void CaoLianSai::onFrame() {
  if (core::CdtimeUtils::cdOver(cd)) {
    // The function takes itself out of the frame loop when the time is up; the next payload with a
    // wait puts it back.
    stopClock();
    cdText->setVisible(false);
    return;
  }
  const auto parts = utils::Utils::formatTime(core::CdtimeUtils::cdInt(cd));
  cdText->setText(parts[0] + ":" + parts[1] + ":" + parts[2]);
}

void CaoLianSai::stopClock() {
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &CaoLianSai::onFrame));
}

void CaoLianSai::showPack() {
  if (!listed_) return;
  const Value row = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, packId);
  if (!row.isObject()) {
    JH_TRACE("arena", "pack without a base_item row: ", packId.toText());
    return;
  }
  showPackPanel(infoBox, "caolianInfoBox", row);
}

void CaoLianSai::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  // The picture is missing when its art did not load, so it is tested before use; the buttons are
  // made in every case.
  if (packPic && te->getTouch(packPic.get(), platform::TouchPhase::Ended)) {
    showPack();
  } else if (te->getTouch(newListBtn.get(), platform::TouchPhase::Ended)) {
    askNewList();
  } else if (te->getTouch(studentBtn.get(), platform::TouchPhase::Ended)) {
    gotoStudent();
  }
}

void CaoLianSai::askNewList() {
  // Once the cooldown is over a new list is asked for at no price. Before that it needs an OK, and
  // the balance is checked only then, since it may change while the dialog is open.
  if (core::CdtimeUtils::cdOver(cd)) return sendArena(17);
  confirm(this, "newList", "是否花费10元宝再换一拨？", [this] {
    if (!destroyed_ && canPay(NEW_LIST_PRICE)) sendArena(17);
  });
}

// The switch destroys the arena: the wait keeps nothing of this page.
void CaoLianSai::gotoStudent() {
  if (data::DataManager::getData("role_data")["faction"].toInt() == 0) return toast("需要加入阵营才能操作");
  core::RouteWait::switchAndWait(core::ModuleName::SIDE, [] {
    home::FeatureHooks::sideGotoStudent();
    return true;
  });
}

void CaoLianSai::onGridTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  for (const auto& card : box->cards())
    if (const auto* t = te->getTouch(card.get(), platform::TouchPhase::Ended)) {
      // The end of a drag that began on a card is no tap.
      if (box->isTap(*t)) tapCard(card);
      // One touch event fights at most one card.
      return;
    }
}

void CaoLianSai::tapCard(const std::shared_ptr<CaoLianItem>& card) {
  // The checks run in this order: a beaten opponent, then attempts left (straight to the fight),
  // then purchases left, then the price.
  if (card->status >= 2) return toast("已挑战过了");
  const Value role = data::DataManager::getData("role_data");
  if (role["pk_times"].toInt() == 0) {
    if (role["pk_buy_times"].toInt() == 0) {
      const auto vip = data::VipUtils::getInstance().getVipByCode(data::VipUtils::CODE_BWCGM);
      // With no purchases left the VIP hint takes the place of the offer; if the hint is empty,
      // the purchase dialog below still opens.
      if (!vip.tips.empty()) {
        MessageManager::dispatch(events::ModuleMsgEvent::NEED_PL,
                                 Value::object({{"ts", vip.tips + "\n\n是否前往升级VIP?"},
                                                {"url", std::string(core::ModuleName::RECHARGE)}}));
        return;
      }
    }
    // The dialog must not keep the card alive; if the card is gone by the time of the OK, nothing
    // happens.
    std::weak_ptr<CaoLianItem> kept = card;
    confirm(this, "price", "是否花费" + role["pk_cost"].toText() + "元宝购买挑战次数？", [this, kept] {
      auto c = kept.lock();
      if (!c || destroyed_) return;
      // The cost is read afresh here and may differ from the one in the dialog's text.
      if (canPay(data::DataManager::getData("role_data")["pk_cost"].toInt())) fight(c);
    });
    return;
  }
  fight(card);
}

void CaoLianSai::fight(const std::shared_ptr<CaoLianItem>& card) {
  showWaitBar();
  // The turned card stays made and turned while the grid scrolls, until the next list.
  box->pin(card.get());
  auto life = lifeToken().watch();
  card->flop([this, life](CaoLianItem& c) {
    // The life test comes first: with the page gone, reading destroyed_ would touch freed memory.
    if (life.expired() || destroyed_) return;
    core::ModuleManager::getModule(core::ModuleName::FIGHT);
    sendArena(16, {{"pk_user_id", c.roleId}});
  });
}

void CaoLianSai::destroy() {
  if (destroyed_) return;
  // Set before the teardown so that a handler called during it, or a callback after it, returns at
  // once.
  destroyed_ = true;
  MessageManager::removeListener(NetRecvEvent::BIWUCHANG_CAOLIAN_LIST, core::MsgFunc(this, &CaoLianSai::onList));
  MessageManager::removeListener(NetRecvEvent::BIWUCHANG_CAOLIAN_LIST_1, core::MsgFunc(this, &CaoLianSai::onNewList));
  stopClock();
  box->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &CaoLianSai::onGridTouch));
  box->destroy();
  disposePackPanel(infoBox);
  core::View::destroy();
}

}  // namespace modules::biwuchang
