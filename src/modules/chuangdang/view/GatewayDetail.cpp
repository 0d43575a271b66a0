/*
 * Shows one stage's details in a panel that grows open, and switches its card between normal and
 * elite mode. open waits for the background picture if needed, builds the parts once, fills them
 * hidden and starts the tween; grown then reveals them. The state moves from Closed to Opening to
 * Open, and close returns it to Closed from either. opening_ numbers the openings, so the end of
 * an outdated grow is ignored. card_ decides the texts, through shownVo.
 */
#include "modules/chuangdang/view/GatewayDetail.h"

#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/view/AwardItems.h"
#include "modules/chuangdang/view/GatewayList.h"
#include "modules/chuangdang/view/OnDemand.h"
#include "modules/chuangdang/view/StageArt.h"
#include "platform/anim/Juggler.h"
#include "platform/display/TouchEvent.h"

namespace modules::chuangdang {

using platform::Value;

namespace {
// Touch is off so that these decorations do not take touches meant for what lies under them.
platform::ImagePtr image(const std::string& name, double x, double y) {
  auto i = std::make_shared<platform::Image>(tex(name));
  i->readjustSize();
  i->setPosition(x, y);
  i->setTouchable(false);
  return i;
}
}  // namespace

GatewayDetail::GatewayDetail(GatewayList* list) : list_(list) { setName("gatewayDetail"); }

void GatewayDetail::open(const GatewayItemPtr& card) {
  card_ = card;
  if (!card_) return;
  if (!tex("cdDetailBg")) {
    // One load serves every call made meanwhile: card_ already holds the newest card, and the
    // callback below opens that one.
    if (loading_) return;
    loading_ = true;
    ++bgLoads_;
    pictureReady("cdDetailBg", "cdDetailBg.png", shared(), [this] {
      loading_ = false;
      // Still wanted only when no close came meanwhile.
      if (card_ && tex("cdDetailBg")) open(card_);
    });
    return;
  }
  // Comes after the texture check because build puts cdDetailBg straight into the nine-slice
  // image.
  build();
  const auto& vo = card_->gatewayVo;
  auto pic = vo ? tex("ptnl_" + vo->ico) : nullptr;
  // A card without a stage row or without its picture opens nothing; close also forgets the card
  // and takes the panel off the list.
  if (!pic) {
    close();
    return;
  }
  picture->setTexture(pic, true);
  state_ = State::Opening;
  // Hidden before the fill, and the state is already Opening, so new reward boxes start hidden
  // too.
  showContent(false);
  if (auto shown = shownVo()) fill(*shown);
  ++opening_;
  bg->setWidth(START_W);
  // The left edge travels from 56 + 320 = 376 to 56 while the width goes from 70 to 528, so the
  // panel unfolds mostly to the left.
  bg->setX(END_X + MOVE);
  const int ticket = opening_;
  grow_->reset(GROW_S);
  grow_->animate(bg, &platform::DisplayObject::width, &platform::DisplayObject::setWidth, END_W)
      .animate(bg, &platform::DisplayObject::x, &platform::DisplayObject::setX, END_X);
  // The ticket is this opening's number. If it is 1 and close raises opening_ to 2, a late
  // completion no longer matches and shows nothing.
  grow_->onComplete(platform::Callback<>::bound(this, "grown", [this, ticket] {
    if (ticket == opening_) grown();
  }));
  platform::Juggler::main().add(grow_);
}

void GatewayDetail::grown() {
  if (state_ != State::Opening) return;
  state_ = State::Open;
  showContent(true);
  showSwitch();
}

// Elite mode falls back to the normal row when the card has no twin; the result is null without a
// card or a row.
std::shared_ptr<const data::GatewayVo> GatewayDetail::shownVo() const {
  if (!card_) return nullptr;
  if (card_->currMode == 2)
    if (auto twin = card_->eliteVo()) return twin;
  return card_->gatewayVo;
}

void GatewayDetail::close() {
  card_ = nullptr;
  state_ = State::Closed;
  // Raised along with the removal of the tween, so a completion already under way is refused as
  // well.
  ++opening_;
  if (grow_) platform::Juggler::main().remove(grow_.get());
  if (parent() && list_) list_->removeDetail();
}

// Runs once; later openings reuse the parts and change just their texts, picture and visibility.
void GatewayDetail::build() {
  if (built_) return;
  built_ = true;
  bg = std::make_shared<platform::NineSliceImage>(tex("cdDetailBg"), platform::Rectangle{36, 0, 421, 573});
  bg->setHeight(573);
  bg->setWidth(END_W);
  bg->setPosition(END_X, TOP);
  addChild(bg);
  const double x0 = END_X, y0 = TOP;
  picture = std::make_shared<platform::Image>(nullptr);
  picture->setPosition(x0 + 30, y0 + 40);
  picture->setTouchable(false);
  addChild(picture);
  overlay = image("gateCommonBg", x0 + 30, y0 + 340);
  addChild(overlay);
  const char* sections[] = {"关卡描述", "关卡需求", "胜利奖励"};
  const double sectionY[] = {40, 200, 340};
  for (int i = 0; i < 3; ++i) {
    addChild(image("gateDetailTitle", x0 + 225, y0 + sectionY[i]));
    auto t = label(24, 0xFFE38F, x0 + 225, y0 + sectionY[i] + 2, 270, 32, "center");
    t->setText(sections[i]);
    titles.push_back(t);
    addChild(t);
  }
  desc = label(20, 0xFFFFFF, x0 + 228, y0 + 80, 267, 108);
  desc->setWordWrap(true);
  addChild(desc);
  const char* caps[] = {"关卡等级", "体力消耗", "每日次数"};
  for (int i = 0; i < 3; ++i) {
    auto c = label(20, 0xE8D7B0, x0 + 228, y0 + 240 + 30.0 * i, 100, 28);
    c->setText(caps[i]);
    captions.push_back(c);
    addChild(c);
  }
  lv = label(20, 0xFFFFFF, x0 + 340, y0 + 240, 150, 28);
  tili = label(20, 0xFFFFFF, x0 + 340, y0 + 270, 150, 28);
  times = label(20, 0xFFFFFF, x0 + 340, y0 + 300, 150, 28);
  for (auto& t : {lv, tili, times}) addChild(t);
  moneyIcon = image("cdDetailMoney", x0 + 228, y0 + 380);
  expIcon = image("cdDetailExp", x0 + 368, y0 + 380);
  money = label(20, 0xFFFFFF, x0 + 262, y0 + 382, 100, 28);
  exp = label(20, 0xFFFFFF, x0 + 402, y0 + 382, 100, 28);
  // The casts give icons and labels one common pointer type, which the braced list needs.
  for (auto& o : {platform::DisplayObjectPtr(moneyIcon), platform::DisplayObjectPtr(expIcon),
                  platform::DisplayObjectPtr(money), platform::DisplayObjectPtr(exp)})
    addChild(o);
  // Left of the carousel's drop box and above the first section title, so it covers neither.
  closeBtn = std::make_shared<common::ButtomItem>(tex("cdDetailClose"), true, x0 + 468, y0 + 14);
  closeBtn->sname = "close";
  // Both mode buttons share one spot; showSwitch makes at most one of them visible.
  easyBtn1 = std::make_shared<common::ButtomItem>(tex("gateEasyBtn1"), true, x0 + 110, y0 + 500);
  easyBtn1->sname = "elite";
  easyBtn2 = std::make_shared<common::ButtomItem>(tex("gateEasyBtn2"), true, x0 + 110, y0 + 500);
  easyBtn2->sname = "normal";
  for (auto& b : {closeBtn, easyBtn1, easyBtn2}) {
    addChild(b);
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GatewayDetail::onButton));
  }
  // One tween serves all openings; open resets it before adding its two animations.
  grow_ = platform::Tween::create(GROW_S);
}

void GatewayDetail::fill(const data::GatewayVo& vo) {
  desc->setText(vo.desc);
  lv->setText(std::to_string(vo.lv));
  tili->setText(std::to_string(vo.tili));
  // A daily count of 0 means no limit and is shown as words instead of a number.
  times->setText(vo.dayTimes == 0 ? std::string("无限制") : std::to_string(vo.dayTimes));
  money->setText(std::to_string(vo.money));
  exp->setText(std::to_string(vo.exp));
  // A mode switch fills again without reopening, so the old boxes are disposed first. This
  // precedes the award check, so a stage without an award shows none left over.
  for (auto& box : items)
    if (box) {
      box->removeFromParent(true);
      box = nullptr;
    }
  if (vo.passAward == "0") return;
  const auto rows = firstTwoItems(vo.passAwardFor(roleId()));
  // firstTwoItems gives at most two rows, which fits the two slots of items. The boxes stand at x
  // 284 and 374.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto box = std::make_shared<common::ItemBox>(rows[i], false, false);
    box->setScale(0.8);
    box->setPosition(END_X + 228 + 90.0 * static_cast<double>(i), TOP + 420);
    // During the grow the boxes stay hidden until grown; after a mode switch in the open panel
    // they show at once.
    box->setVisible(state_ == State::Open);
    items[i] = box;
    addChild(box);
  }
}

void GatewayDetail::showContent(bool on) {
  for (auto& o : {platform::DisplayObjectPtr(picture), platform::DisplayObjectPtr(overlay),
                  platform::DisplayObjectPtr(desc), platform::DisplayObjectPtr(lv), platform::DisplayObjectPtr(tili),
                  platform::DisplayObjectPtr(times), platform::DisplayObjectPtr(money), platform::DisplayObjectPtr(exp)})
    o->setVisible(on);
  for (auto& c : captions) c->setVisible(on);
  for (auto& b : items)
    if (b) b->setVisible(on);
  // Hidden even when the content is shown, since showSwitch alone decides which of the two may
  // appear.
  easyBtn1->setVisible(false);
  easyBtn2->setVisible(false);
}

void GatewayDetail::showSwitch() {
  easyBtn1->setVisible(false);
  easyBtn2->setVisible(false);
  // Without an elite twin there is nothing to switch to. In normal mode the elite button also
  // needs a passed stage; in elite mode the way back has no condition.
  if (!card_ || !card_->eliteVo()) return;
  if (card_->currMode == 2) easyBtn2->setVisible(true);
  else if (card_->currMode == 1 && card_->nowData["is_pass"].looseEquals("1")) easyBtn1->setVisible(true);
}

void GatewayDetail::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // Holds the panel until the handler returns, because close can make the list let go of it.
  auto self = shared();
  for (const auto& b : {closeBtn, easyBtn1, easyBtn2}) {
    // Hidden buttons are skipped, which matters for the two that lie on the same spot.
    if (!b->visible() || !te->getTouch(b.get(), platform::TouchPhase::Ended)) continue;
    if (b == closeBtn) return close();
    if (!card_ || state_ != State::Open) return;
    // The mode is set first because shownVo and showSwitch both read it from the card.
    card_->setMode(b == easyBtn1 ? 2 : 1);
    if (auto vo = shownVo()) fill(*vo);
    showSwitch();
    return;
  }
}

// Ends a running grow as close does, but without calling back into the list.
void GatewayDetail::dispose() {
  card_ = nullptr;
  state_ = State::Closed;
  ++opening_;
  if (grow_) platform::Juggler::main().remove(grow_.get());
  for (auto& b : items) b = nullptr;
  platform::Sprite::dispose();
}

}  // namespace modules::chuangdang
