/*
 * Runs the reward draw page, from asking for the draw's terms to going back to the map. Opening it
 * sends request 99, and the reply fills in the cost and the extra turns left. A tap on a card
 * sends request 100 with the card's number; the card turns when the result arrives, not on the
 * tap. Buying another turn covers the cards again so that a new tap can be made, while leaving
 * turns the remaining cards and closes the page after a delay. Cost and counts are kept in the
 * shared model, and the page itself remembers whether a draw has succeeded.
 */
#include "modules/activity/shilianta/view/FanPaiUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/Art.h"
#include "modules/activity/shilianta/view/FanPaiItem.h"
#include "modules/activity/shilianta/view/ShiLianTaUI.h"
#include "modules/activity/shilianta/view/SkinnedButton.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "platform/anim/Juggler.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::activity::shilianta {

namespace {
constexpr const char* kTrace = "shilianta";
ShiLianTaModel& model() { return ShiLianTaModel::getInstance(); }

platform::ImagePtr stretched(const std::string& name, double x, double y, double w, double h) {
  auto img = towerImage(name, x, y);
  img->setWidth(w);
  img->setHeight(h);
  return img;
}

// A reply's data object, or undefined with a trace.
platform::Value replyData(const platform::Args& a, const char* id) {
  const platform::Value reply = shared::replyOf(a);
  // A refusal comes back as undefined without a trace; callers treat it like a malformed reply and
  // stop there.
  if (reply.has("err")) return platform::Value();
  if (!reply["data"].isObject()) {
    JH_TRACE(kTrace, id, " without a data object: dropped");
    return platform::Value();
  }
  return reply["data"];
}
}  // namespace

FanPaiUI::FanPaiUI()
    : onData_(this, &FanPaiUI::onData), onResult_(this, &FanPaiUI::onResult), onRole_(this, &FanPaiUI::onRole) {
  setName(NAME);
  addChild(towerImage("mapBg", 0, 121));
  topPro = std::make_shared<common::TopProBox>();
  topPro->setPro(data::DataManager::getData("role_data"));
  addChild(topPro);
  // The board: tiles, sides, top border with its two corners, and the inner frame.
  addChild(stretched("SLT_T6", 30, 250, 580, 520));
  addChild(stretched("SLT_T5", 20, 260, 20, 510));
  auto right = stretched("SLT_T5", 620, 260, 20, 510);
  // Mirroring flips the strip around its x, which then becomes its right edge: it covers 600 to
  // 620, matching the left strip's 20 to 40. The corner below works the same way, covering 580 to
  // 630 against 10 to 60.
  right->setScaleX(-right->scaleX());
  addChild(right);
  addChild(stretched("SLT_T1", 40, 240, 560, 30));
  addChild(stretched("SLT_T2", 10, 230, 50, 50));
  auto corner = stretched("SLT_T2", 630, 230, 50, 50);
  corner->setScaleX(-corner->scaleX());
  addChild(corner);
  if (auto t = towerTex("SLT_smalBg")) {
    const double w = t->width(), h = t->height();
    // The middle third of the texture in both directions is the stretchable part, so the border
    // keeps its thickness at 560 x 380.
    auto inner = std::make_shared<platform::NineSliceImage>(t, platform::Rectangle{w / 3, h / 3, w / 3, h / 3});
    inner->setName("SLT_smalBg");
    inner->setSize(560, 380);
    inner->setPosition(40, 330);
    addChild(inner);
  }
  auto head = std::make_shared<common::GameText>(200, 34, "恭喜你突破", 120, 285, false, "right", 26);
  addChild(head);
  addChild(towerImage("SLT_T3", 330, 280));
  floorText = std::make_shared<common::GameText>(90, 34, "3", 370, 285, false, "center", 26, false, 0xFFCC00);
  addChild(floorText);
  addChild(towerImage("SLT_T4", 460, 280));
  tipText = std::make_shared<common::GameText>(560, 30, "请翻开一张牌领取奖励吧！", 40, 340, false, "center", 22);
  addChild(tipText);
  auto plate = std::make_shared<platform::Image>(sharedTex("pro_bg1"));
  plate->setName("pro_bg1");
  plate->setPosition(200, 650);
  plate->setWidth(240);
  plate->setHeight(36);
  addChild(plate);
  countText = std::make_shared<common::GameText>(240, 30, "额外可翻4次", 200, 654, false, "center", 22);
  addChild(countText);
  for (int i = 0; i < 3; ++i) {
    cards[i] = std::make_shared<FanPaiItem>(i + 1);
    // Cards are placed by their centre: 115, 320 and 525. At 170 wide they cover 30 to 200, 235 to
    // 405 and 440 to 610.
    cards[i]->setPosition(115 + 205 * i, 510);
    cards[i]->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &FanPaiUI::onTouch));
    addChild(cards[i]);
  }
  againBtn = skinnedButton(200, 740, "再翻一次");
  againBtn->sname = "again";
  goBtn = skinnedButton(440, 740, "继续闯关");
  goBtn->sname = "go";
  for (const auto& b : {againBtn, goBtn}) {
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &FanPaiUI::onTouch));
    addChild(b);
  }
  // If no result arrives within GUARD_MS (5 s), the guard is lifted so that a lost reply doesn't
  // lock the cards.
  guardTimer_.addCompleteListener(platform::Callback<>::bound(this, "guard", [this] { guard_ = false; }));
  sendTower(99, {{"node_id", model().lotteryNodeId}});
  core::MessageManager::addListener(core::net::NetRecvEvent::SHILIANTA_FANPAI_DATA, onData_);
  core::MessageManager::addListener(core::net::NetRecvEvent::SHILIANTA_FANPAI_RESULT, onResult_);
  core::MessageManager::addListener("role_data_change", onRole_);
}

// The timer's callback writes to this page, so it must not outlive it, even when destroy() was not
// called.
FanPaiUI::~FanPaiUI() { guardTimer_.stop(); }

void FanPaiUI::init() { releaseGuard(); }

// Resetting the timer along with the flag keeps an old countdown from lifting the guard of a later
// request.
void FanPaiUI::releaseGuard() {
  guard_ = false;
  guardTimer_.reset();
}

void FanPaiUI::showCount() { countText->setText("额外可翻" + std::to_string(model().flopExtraTimes) + "次"); }

void FanPaiUI::onData(const platform::Args& a) {
  const platform::Value d = replyData(a, "04099");
  if (!d.isObject()) return;
  auto& m = model();
  m.flopCostYb = d["costYB"].toInt();
  m.flopExtraTimes = d["extra_times"].toInt();
  m.flopLotteryTimes = d["lottery_times"].toInt();
  floorText->setText(std::to_string(m.lotteryNodeId));
  showCount();
}

void FanPaiUI::onResult(const platform::Args& a) {
  // Comes before the reply is checked, so that after a refusal the player can tap again at once.
  releaseGuard();
  const platform::Value d = replyData(a, "04100");
  if (!d.isObject()) return;
  // From here on the page can be left or another turn bought. It stays true when the cards are
  // covered again.
  flipped_ = true;
  auto& m = model();
  m.flopCostYb = d["costYB"].toInt();
  m.flopExtraTimes = d["extra_times"].toInt();
  m.flopLotteryTimes = d["lottery_times"].toInt();
  showCount();
  const platform::Value list = d["list"];
  // Every card is covered first, with its new item where the list has one. That also clears the
  // status of a card turned earlier, so the single flop below leaves one card open.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // A short list leaves the cards past it with their face.
    if (list.isArray() && i < list.size() && list[i].isObject()) cards[i]->setData(list[i]);
    else cards[i]->reset();
  }
  // The server counts cards from 1, as tapCard() does when sending: index 2 turns cards[1]. With
  // an index outside 1 to 3 all three stay face down.
  const int index = d["index"].toInt();
  if (index < 1 || index > 3) {
    JH_TRACE(kTrace, "04100 index ", index, " names no card");
    return;
  }
  cards[index - 1]->flop();
}

void FanPaiUI::onRole(const platform::Args&) { topPro->setPro(data::DataManager::getData("role_data")); }

// Cards and buttons share this handler. It acts when a touch ends, and the first target that
// matches takes it.
void FanPaiUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(againBtn.get(), platform::TouchPhase::Ended)) return again();
  if (te->getTouch(goBtn.get(), platform::TouchPhase::Ended)) return leave();
  for (const auto& c : cards)
    if (te->getTouch(c.get(), platform::TouchPhase::Ended)) return tapCard(*c);
}

void FanPaiUI::tapCard(FanPaiItem& card) {
  // One open card blocks all three until again() covers them or a new result arrives.
  for (const auto& c : cards)
    if (c->status == 1) return toast("已经翻过牌了");
  if (guard_) return;
  // The card's status does not change until the result is in, so this flag is what stops a second
  // request in the meantime.
  guard_ = true;
  guardTimer_.reset();
  guardTimer_.start();
  sendTower(100, {{"node_id", model().lotteryNodeId}, {"index", card.index}});
}

void FanPaiUI::again() {
  if (!flipped_) return toast("请先翻牌");
  // The VIP rule's own hint is preferred when it has one; the fixed text is the fallback.
  if (model().flopExtraTimes <= 0) {
    const auto rule = data::VipUtils::getInstance().getVipByCode(data::VipUtils::CODE_SLTFP);
    return toast(rule.tips.empty() ? "翻牌次数已达上限" : rule.tips);
  }
  auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::bound(this, "again", [this](platform::Event& e) {
                            const auto* ae = common::AlertEvent::cast(e);
                            // The alert can be answered after the page has been destroyed, hence
                            // the check of destroyed_ before any card is touched.
                            if (!ae || ae->result != common::Alert::OK || destroyed_) return;
                            const platform::Value role = data::DataManager::getData("role_data");
                            // Ingots and vouchers count together: 30 and 25 cover a cost of 50.
                            // The role data is read at the answer, not when the alert opens,
                            // because the balance may have changed by then.
                            if (role["yb"].toInt() + role["vouchers"].toInt() < model().flopCostYb)
                              return toast("元宝不足");
                            // Agreeing sends nothing by itself. It covers the cards, and the next
                            // tap on one sends the request.
                            for (const auto& c : cards) c->reset();
                          }));
  alert->show("是否花费" + std::to_string(model().flopCostYb) + "元宝继续翻牌？");
}

void FanPaiUI::leave() {
  if (!flipped_) return toast("请先翻牌");
  bool first = true;
  for (const auto& c : cards) {
    // Cards already turned are skipped, so a second tap on the button while the reveal is running
    // starts nothing new.
    if (c->status != 0) continue;
    if (!first) {
      c->flop();
      continue;
    }
    first = false;
    // Just the first card turned here carries the callback, so the close is scheduled once however
    // many cards are revealed. It happens 0.55 + 1.1 = 1.65 s after the tap.
    c->flop(platform::Callback<>::bound(this, "turned", [this] {
      leaveCall_ = platform::Juggler::main().delayedCall(platform::Callback<>::bound(this, "leave",
                                                                                     [this] {
                                                                                       // This call has fired, so it is forgotten before the
                                                                                       // page closes; destroy() then has no finished call
                                                                                       // to remove.
                                                                                       leaveCall_.reset();
                                                                                       auto m = std::dynamic_pointer_cast<ShiLianTa>(
                                                                                           core::ModuleManager::getModule(
                                                                                               core::ModuleName::SHILIANTA, false));
                                                                                       if (!m || !m->view()) return;
                                                                                       // During the delay the module may have gone or
                                                                                       // opened a different draw page. The close goes ahead
                                                                                       // only if this page is still the current one.
                                                                                       if (m->view()->fanpai().get() != this) return;
                                                                                       m->view()->closeFanPaiPage();
                                                                                     }),
                                                         LEAVE_DELAY);
    }));
  }
}

void FanPaiUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  releaseGuard();
  // The delayed close and the card turns run on the main juggler, which would go on driving them
  // after the page is gone.
  if (leaveCall_) platform::Juggler::main().remove(leaveCall_.get());
  leaveCall_.reset();
  for (const auto& c : cards) c->stop();
  core::MessageManager::removeListener(core::net::NetRecvEvent::SHILIANTA_FANPAI_DATA, onData_);
  core::MessageManager::removeListener(core::net::NetRecvEvent::SHILIANTA_FANPAI_RESULT, onResult_);
  core::MessageManager::removeListener("role_data_change", onRole_);
  core::View::destroy();
}

}  // namespace modules::activity::shilianta
