/*
 * Runs the ranking page: a tap on a rival card leads through checks on the player's role data to a
 * battle request. onGridTouch() finds the card, tapRival() decides between battle, VIP hint and
 * price dialog, and startBattle() sends the request for rivalId. Beside this, the page answers the
 * tour's request for the first rival's id, at once or after a later rival reply.
 */
#include "modules/biwuchang/view/PaiMingSai.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "events/ModuleMsgEvent.h"
#include "modules/biwuchang/view/Art.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::biwuchang {

using core::MessageManager;
using events::ModuleMsgEvent;
using platform::Value;

PaiMingSai::PaiMingSai() {
  notice = std::make_shared<common::GameText>(640, 30, "每晚7点半结算当日排名奖励", 0, 118, false, "center", 22);
  // Centred across the screen, clear of the swinging buttons at both corners.
  notice->keepBox();
  addChild(notice);
  rankBox = std::make_shared<RankBox>();
  rankBox->setPosition(0, 150);
  addChild(rankBox);
  rivalBox = std::make_shared<RivalBox>();
  rivalBox->setPosition(GRID_X, GRID_Y + CardGrid::TOP);
  rivalBox->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PaiMingSai::onGridTouch));
  rivalBox->onReply = [this] {
    if (!guideKept_) return;
    // The flag drops before the dispatch, so a listener that asks again during it can have its new
    // request kept.
    guideKept_ = false;
    MessageManager::dispatch(ModuleMsgEvent::GUIDE_RESPONSE_BIWUCHANG_PLAYERID, rivalBox->guideGetPalyerId());
  };
  addChild(rivalBox);
  MessageManager::addListener(ModuleMsgEvent::GUIDE_REQUEST_BIWUCHANG_PLAYERID, core::MsgFunc(this, &PaiMingSai::onGuide));
}

void PaiMingSai::clear() {
  rankBox->clear();
  rivalBox->clear();
}

// With no card yet the answer waits for the next rival list, which the tour cannot do without.
void PaiMingSai::onGuide(const platform::Args&) {
  if (rivalBox->cards().empty()) {
    guideKept_ = true;
    return;
  }
  // The tour rings the first cell: the first rival goes back there.
  rivalBox->scrollToTop();
  MessageManager::dispatch(ModuleMsgEvent::GUIDE_RESPONSE_BIWUCHANG_PLAYERID, rivalBox->guideGetPalyerId());
}

void PaiMingSai::onGridTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  for (const auto& card : rivalBox->cards())
    if (const auto* t = te->getTouch(card.get(), platform::TouchPhase::Ended)) {
      // The end of a drag that began on a card is no tap.
      if (!rivalBox->isTap(*t)) return;
      // The copy keeps the card alive while tapRival() runs, whatever that sets off in the grid.
      // Returning straight after also means the loop never goes on over a card list that may have
      // changed.
      auto keep = card;
      tapRival(*keep);
      return;
    }
}

// Picks the way into a battle from the role data. With pk_times at 3 the battle starts at once.
// With pk_times 0 and pk_buy_times 2 the price dialog opens. With both at 0 the VIP hint is sent
// if it has a text; otherwise the price dialog opens here too.
void PaiMingSai::tapRival(const RivalItem& card) {
  const Value role = data::DataManager::getData("role_data");
  if (card.roleId <= 0) {
    JH_TRACE("arena", "rival without a usable user id: ", card.data["user_id"].toText());
    return;
  }
  if (card.roleId == role["id"].toInt()) return toast("不能挑战自己");
  // Stored after the id checks, because the dialog is answered later, when the card may already
  // show someone else.
  rivalId = card.roleId;
  if (role["pk_times"].toInt() != 0) return startBattle();
  if (role["pk_buy_times"].toInt() == 0) {
    const auto vip = data::VipUtils::getInstance().getVipByCode(data::VipUtils::CODE_BWCGM);
    if (!vip.tips.empty()) {
      MessageManager::dispatch(ModuleMsgEvent::NEED_PL,
                               Value::object({{"ts", vip.tips + "\n\n是否前往升级VIP?"},
                                              {"url", std::string(core::ModuleName::RECHARGE)}}));
      return;
    }
  }
  askPrice();
}

void PaiMingSai::askPrice() {
  const Value role = data::DataManager::getData("role_data");
  auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::bound(this, "price", [this](platform::Event& e) {
                            const auto* ae = common::AlertEvent::cast(e);
                            if (!ae || ae->result != common::Alert::OK || destroyed_) return;
                            // The role data is read again because the balance may have changed
                            // while the dialog was open. The two currencies count together: 30 yb
                            // and 20 vouchers pay a pk_cost of 50, while a cost of 51 ends in the
                            // toast.
                            const Value r = data::DataManager::getData("role_data");
                            if (r["yb"].toInt() + r["vouchers"].toInt() < r["pk_cost"].toInt())
                              return toast("元宝不足");
                            startBattle();
                          }));
  alert->show("是否花费" + role["pk_cost"].toText() + "元宝购买挑战次数？", "提示");
}

void PaiMingSai::startBattle() {
  showWaitBar();
  core::ModuleManager::getModule(core::ModuleName::FIGHT);
  sendArena(10, {{"pk_user_id", rivalId}});
}

void PaiMingSai::destroy() {
  if (destroyed_) return;
  // Set first: it stops a second teardown and makes a price dialog that is still open ignore its
  // answer.
  destroyed_ = true;
  guideKept_ = false;
  MessageManager::removeListener(ModuleMsgEvent::GUIDE_REQUEST_BIWUCHANG_PLAYERID, core::MsgFunc(this, &PaiMingSai::onGuide));
  rivalBox->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PaiMingSai::onGridTouch));
  rankBox->destroy();
  rivalBox->destroy();
  core::View::destroy();
}

}  // namespace modules::biwuchang
