/*
 * Runs the dice popup of a cell: the player picks a stake and a side, the server decides, and the
 * die is then shown to match. A stake goes from onStart to onReply, which keeps the answer and
 * starts the roll, and endRoll books and shows it when the roll timer fires or the window closes
 * early. The start button is the gate between rounds: it goes off when a stake is sent and comes
 * back after a refusal, a timeout or the end of the roll.
 */
#include "modules/fuben/view/grid/event/Dice.h"

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "modules/fuben/view/grid/event/EventAtlas.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::fuben {

using platform::Value;

namespace {
// Read afresh on each call, so the check in onStart and the label use the current amount.
int roleMoney() { return data::DataManager::getData("role_data")["money"].toInt(); }
}  // namespace

Dice::Dice() {
  setName(NAME);
  replyTimer_.addTickListener(platform::Callback<>(this, &Dice::onReplyTimeout));
  rollTimer_.addTickListener(platform::Callback<>(this, &Dice::endRoll));
  core::MessageManager::addListener(core::net::NetRecvEvent::FUBEN_GRID_EVENT_DICE, core::MsgFunc(this, &Dice::onReply));
  listening_ = true;
}

Dice::~Dice() = default;

// Runs twice when the atlas is not ready: the first pass only stores the cell and grid, and
// onAtlasLoaded calls again with them. The widgets are built once; later calls just refill them.
void Dice::setData(const Value& cell, GridArea* grid) {
  if (isDisposed()) return;
  cell_ = cell;
  grid_ = grid;
  if (!atlas_.ready(platform::Callback<>(this, &Dice::onAtlasLoaded))) return;
  if (!built_) build();
  const Value payload = cell_["data"];
  total_ = payload["sum_times"].toInt();
  left_ = payload["times"].toInt();
  showCount();
  // More stakes than four are not shown; missing ones are disabled.
  const Value list = payload["list"];
  for (int tier = 1; tier <= 4; ++tier) {
    auto& bet = bets_[static_cast<std::size_t>(tier - 1)];
    const Value entry = list.isObject() ? list[std::to_string(tier)] : Value();
    if (entry.isObject()) {
      bet->setEnabled(true);
      bet->setBet(entry);
    } else {
      bet->setEnabled(false);
    }
  }
  showSilver();
}

void Dice::onAtlasLoaded() {
  if (!isDisposed()) setData(cell_, grid_);
}

void Dice::build() {
  built_ = true;
  addChild(popupVeil());
  addChild(dungeonPicture("diceBg3", 20, 130));
  auto top = dungeonPicture("diceBg7", 0, 90);
  // Centres the picture on a width of 640.
  top->setX((640 - top->width()) / 2);
  addChild(top);
  addChild(dungeonPicture("diceBg8", 10, 690));
  auto mirror = dungeonPicture("diceBg8", 630, 690);
  // The flip makes the picture extend left from x 630, mirroring the left one that starts at 10 on
  // the 640 width.
  mirror->setScaleX(-1);
  addChild(mirror);

  close_ = std::make_shared<common::ButtomItem>(common::kit::texture("closeBtn"), true, 590, 60);
  close_->sname = "close";
  addChild(close_);
  auto silverIcon = common::kit::image("silver");
  silverIcon->setTouchable(false);
  silverIcon->setPosition(40, 40);
  addChild(silverIcon);
  silver_ = std::make_shared<common::GameText>(200, 30, "", 90, 45, false, "left", 24, false, 0xFFFFFF);
  addChild(silver_);

  for (int i = 0; i < 4; ++i) {
    auto bet = std::make_shared<DiceBet>();
    bet->setDot(i + 1);
    // Two by two: stakes 1 and 2 stand at y 260, stakes 3 and 4 at y 360, with the odd ones at x
    // 70 and the even ones at x 340.
    bet->setPosition(i % 2 == 0 ? 70 : 340, i < 2 ? 260 : 360);
    addChild(bet);
    bets_[static_cast<std::size_t>(i)] = bet;
  }
  big_ = std::make_shared<DiceBigSmall>();
  big_->setFace(DiceBigSmall::BIG);
  big_->setPosition(60, 500);
  addChild(big_);
  small_ = std::make_shared<DiceBigSmall>();
  small_->setFace(DiceBigSmall::SMALL);
  small_->setPosition(430, 500);
  addChild(small_);
  movie_ = std::make_shared<DiceMovie>();
  movie_->setPosition(260, 515);
  movie_->setVisible(false);
  addChild(movie_);

  start_ = std::make_shared<common::ButtomItem>(Fuben::assetManager().getTexture("startBtn1"), true, 320, 740);
  start_->sname = "start";
  addChild(start_);
  // At y 820, clear of the HUD's stamina figure below it.
  count_ = std::make_shared<common::GameText>(400, 34, "", 120, 820, false, "center", 26, false, 0xFFFFFF);
  addChild(count_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Dice::onTouch));
}

Dice::State Dice::state() const {
  if (!built_) return State::Loading;
  if (rolling_) return State::Rolling;
  return startEnabled_ ? State::Idle : State::Waiting;
}

void Dice::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !built_) return;
  // Keeps the window alive to the end of the handler, as closing may drop its last owner.
  auto self = shared_from_this();
  for (auto& bet : bets_) {
    if (!te->getTouch(bet.get(), platform::TouchPhase::Ended)) continue;
    // Selects the touched stake and deselects the other three, so at most one is chosen.
    for (auto& other : bets_) other->select(other == bet);
    return;
  }
  for (auto* side : {big_.get(), small_.get()}) {
    if (!te->getTouch(side, platform::TouchPhase::Ended)) continue;
    big_->select(side == big_.get());
    small_->select(side == small_.get());
    return;
  }
  if (startEnabled_ && te->getTouch(start_.get(), platform::TouchPhase::Ended)) {
    onStart();
    return;
  }
  if (te->getTouch(close_.get(), platform::TouchPhase::Ended)) onClose();
}

// Checks side, stake and silver in that order and sends nothing if one fails. The stake is sent as
// a grade from 1 to 4: the third box selected gives tier 3, whose price is in bets_[2].
void Dice::onStart() {
  if (!big_->isSelect && !small_->isSelect) {
    common::PublicMsgBox::send("请选择押大或押小");
    return;
  }
  int tier = 0;
  for (int i = 0; i < 4 && !tier; ++i)
    if (bets_[static_cast<std::size_t>(i)]->isSelect) tier = i + 1;
  if (!tier) {
    common::PublicMsgBox::send("请选择押注额度");
    return;
  }
  if (bets_[static_cast<std::size_t>(tier - 1)]->money > roleMoney()) {
    common::PublicMsgBox::send("您的银两不足");
    return;
  }
  movie_->setVisible(false);
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 4}, {"act", 47}, {"index", cell_["index"]}, {"grade", tier}}));
  // Also reached without a link, when nothing was sent; the timeout then gives the start button
  // back.
  waiting_ = true;
  replyTimer_.reset();
  replyTimer_.start();
  setStartEnabled(false);
}

void Dice::onReply(const platform::Args& a) {
  if (!built_) return;
  const Value reply = a.empty() ? Value() : a[0];
  replyTimer_.reset();
  waiting_ = false;
  // An empty argument list, an "err" field or a missing data record all count as a refusal, and
  // the kept answer stays untouched.
  const bool refused = !reply.isObject() || reply.has("err") || !reply["data"].isObject();
  if (refused) {
    if (reply.isObject() && !reply.has("err")) JH_TRACE("fuben", "dice reply without a data record taken as refused");
    // During a roll the button stays off, because endRoll turns it on itself.
    if (!rolling_) setStartEnabled(true);
    return;
  }
  // Held until the roll ends, so that the count and silver do not give the result away while the
  // die is moving.
  kept_ = reply;
  rolling_ = true;
  movie_->start();
  rollTimer_.reset();
  rollTimer_.start();
}

void Dice::onReplyTimeout() {
  waiting_ = false;
  if (!rolling_) setStartEnabled(true);
}

void Dice::endRoll() {
  // Lets the timer and onClose both call this; the second call finds rolling_ false and books
  // nothing twice.
  if (!rolling_ || kept_.isUndefined()) return;
  rolling_ = false;
  rollTimer_.reset();
  const Value data = kept_["data"];
  left_ = data["times"].toInt();
  // Written back to the cell's record, so that reopening it shows the remaining times.
  cell_["data"].set("times", left_);
  showCount();
  if (left_ <= 0) cell_.set("status", 2);
  const bool big = big_->isSelect;
  // The face follows from the side and the outcome: a win on big or a loss on small shows 4 to 6,
  // a win on small or a loss on big 1 to 3. With small chosen and suc false, big is false, so high
  // is true.
  const bool high = data["suc"].truthy() ? big : !big;
  if (data["suc"].truthy())
    common::PublicMsgBox::send("你赢啦！", 1);
  else
    common::PublicMsgBox::send("您输了！");
  const int face = static_cast<int>(high ? utils::Utils::randRange(4, 6) : utils::Utils::randRange(1, 3));
  movie_->stop(face);
  showSilver();
  setStartEnabled(true);
}

void Dice::onClose() {
  auto self = shared_from_this();
  // Books a running roll first, so the remaining times and status are in the cell before the grid
  // closes the popup.
  if (rolling_) endRoll();
  if (grid_) {
    grid_->closeDice();
    return;
  }
  // Without a grid the window takes itself off the layer, and self keeps it alive until dispose
  // has run.
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  dispose();
}

void Dice::setStartEnabled(bool on) {
  // Stored before the null check, so the flag holds even while the button does not exist.
  startEnabled_ = on;
  if (!start_) return;
  start_->changeImg(Fuben::assetManager().getTexture(on ? "startBtn1" : "startBtn2"));
  start_->setTouchable(on);
}

void Dice::showCount() {
  if (count_) count_->setText("可压次数 " + std::to_string(left_) + "/" + std::to_string(total_));
}

void Dice::showSilver() {
  if (silver_) silver_->setText(std::to_string(roleMoney()));
}

void Dice::dispose() {
  if (isDisposed()) return;
  // Timers, bus listener and atlas callback all point at this window, so they are cut off before
  // the widgets they use are dropped.
  replyTimer_.reset();
  rollTimer_.reset();
  if (listening_)
    core::MessageManager::removeListener(core::net::NetRecvEvent::FUBEN_GRID_EVENT_DICE, core::MsgFunc(this, &Dice::onReply));
  listening_ = false;
  atlas_.cancel();
  if (built_) {
    removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Dice::onTouch));
    for (auto& b : bets_) b.reset();
    big_.reset();
    small_.reset();
    movie_.reset();
    start_.reset();
    close_.reset();
    count_.reset();
    silver_.reset();
    cell_ = Value();
    grid_ = nullptr;
  }
  kept_ = Value();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
