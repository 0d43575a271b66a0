/*
 * Runs a drinking contest as a chain of steps: the cell's record fills the tiers, a tapped tier
 * sends a request, the reply is kept while the pour plays, and the end of the pour applies that
 * reply and uncovers the cups. pending_ spans the wait from request to reply or timeout, and
 * resultShown_ is false from an accepted reply to the end of the pour; a new contest needs both
 * clear. The first setData may stop at the atlas load and is run again once that is over.
 */
#include "modules/fuben/view/grid/event/Wine.h"

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/view/StaminaOffer.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "modules/fuben/view/grid/event/EventAtlas.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::fuben {

using platform::Value;

namespace {
constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF, LABEL_COLOR = 0xF8E589, GREY = 0x8A8A8A;
// The pour row stands high enough that its cost texts clear the HUD's stamina figures.
constexpr double BTN_Y = 794, BAND_Y = 380, BAND_H = 200;
constexpr double TIER_X[3] = {120, 320, 520};

Value role() { return data::DataManager::getData("role_data"); }

std::string costText(int vit) { return "(消耗体力" + std::to_string(vit) + "点)"; }
}  // namespace

// Only the timers are wired here; the touch and reply listeners wait for build, since their
// handlers work on parts that do not exist before it.
Wine::Wine() {
  setName(NAME);
  replyTimer_.addTickListener(platform::Callback<>(this, &Wine::onReplyTimeout));
  pourTimer_.addTickListener(platform::Callback<>(this, &Wine::endPour));
}

Wine::~Wine() = default;

void Wine::setData(const Value& cell, GridArea* grid) {
  if (isDisposed()) return;
  cell_ = cell;
  grid_ = grid;
  // The record and grid are stored above because this may return early; onAtlasLoaded then calls
  // setData again with the stored pair. After a tried load ready gives true even if it failed, so
  // this cannot loop.
  if (!atlas_.ready(platform::Callback<>(this, &Wine::onAtlasLoaded))) return;
  if (!built_) build();
  const Value payload = cell_["data"];
  // The tiers in the order the message lists them; more than three are not shown.
  std::vector<std::pair<std::string, Value>> entries;
  if (const Value list = payload["list"]; list.isObject())
    for (const auto& [k, v] : list.members()) entries.emplace_back(k.str(), v);
  const int level = role()["level"].toInt();
  for (std::size_t i = 0; i < tiers_.size(); ++i) {
    Tier& t = tiers_[i];
    const bool present = i < entries.size() && entries[i].second.isObject();
    t.vit = present ? entries[i].second["vit"].toInt() : 0;
    // The first tier needs no level. For the others the entry's key is the required level: with
    // key "30" a role of level 25 finds the tier closed and reads "30级开放" above it, while level 30
    // opens it.
    t.open = present && (i == 0 || level >= Value(entries[i].first).toInt());
    t.cost->setText(present ? costText(t.vit) : "");
    t.cost->setColor(t.open ? TEXT_COLOR : GREY);
    // The first tier has no lock text, as build makes one just for the later tiers.
    if (t.lock) {
      t.lock->setText(present ? entries[i].first + "级开放" : "");
      t.lock->setVisible(present && !t.open);
    }
    t.label->setColor(t.open ? LABEL_COLOR : GREY);
    t.button->changeImg(common::kit::texture(t.open ? (i == 0 ? "globalBtn4" : "globalBtn5") : "disableBtn"));
    t.button->setTouchable(t.open);
  }
  // From here the popup returns to its resting state, so filling an already built one again leaves
  // no old result, log line or wait behind.
  cover();
  say(OPENING);
  showStamina();
  logText_.clear();
  log_->setText("");
  total_ = payload["sum_times"].toInt();
  left_ = payload["times"].toInt();
  showCount();
  pending_ = false;
  // True means that no result is waiting to be shown, which is what lets the first pour start.
  resultShown_ = true;
}

void Wine::onAtlasLoaded() {
  if (!isDisposed()) setData(cell_, grid_);
}

void Wine::build() {
  // Set first and never cleared, so the parts and listeners are made once however often setData
  // runs.
  built_ = true;
  addChild(popupVeil());
  // The hostess in four pieces.
  addChild(dungeonPicture("p1", 20, 120));
  addChild(dungeonPicture("p2", 180, 120));
  addChild(dungeonPicture("p3", 20, 340));
  addChild(dungeonPicture("p4", 180, 340));
  addChild(dungeonPicture("wineTimes", 380, 90));
  count_ = std::make_shared<common::GameText>(120, 30, "", 470, 95, false, "left", 24, false, TEXT_COLOR);
  addChild(count_);
  close_ = std::make_shared<common::ButtomItem>(common::kit::texture("closeBtn"), true, 590, 60);
  close_->sname = "close";
  addChild(close_);
  // At x 388, clear of the floor's experience percentage that shows through the veil.
  vit_ = std::make_shared<common::GameText>(240, 30, "", 388, 140, false, "left", 22, false, TEXT_COLOR);
  addChild(vit_);
  log_ = std::make_shared<common::GameText>(300, 160, "", 20, 600, false, "left", 20, true, 0x7CFC00);
  addChild(log_);

  const double cupX[2] = {420, 540}, cupY = 470;
  for (std::size_t i = 0; i < cups_.size(); ++i) {
    Cup& c = cups_[i];
    c.x = cupX[i];
    c.y = cupY;
    c.rise = i == 0 ? RISE_HOSTESS : RISE_PLAYER;
    c.cover = common::kit::imageFrom(&Fuben::assetManager(), "wineUnkonw");
    c.cover->setTouchable(false);
    // The pivot in the middle makes the reveal squeeze the cover around its own centre rather than
    // its corner.
    c.cover->setPivotX(c.cover->width() / 2);
    c.cover->setPivotY(c.cover->height() / 2);
    c.cover->setPosition(c.x, c.y);
    addChild(c.cover);
    // The pivot is half of the 100 x 80 text box, so the number sits on the same centre as the
    // cover it replaces.
    c.number = std::make_shared<common::GameText>(100, 80, "", 0, 0, false, "center", 60, false, 0xFFD700);
    c.number->setPivotX(50);
    c.number->setPivotY(40);
    c.number->setPosition(c.x, c.y);
    c.number->setVisible(false);
    addChild(c.number);
  }

  for (std::size_t i = 0; i < tiers_.size(); ++i) {
    Tier& t = tiers_[i];
    t.button = std::make_shared<common::ButtomItem>(common::kit::texture(i == 0 ? "globalBtn4" : "globalBtn5"), true,
                                                    TIER_X[i], BTN_Y);
    // Names run from "pour1" while the index passed to pour starts at 0.
    t.button->sname = "pour" + std::to_string(i + 1);
    // The caption at a fixed height: measuring three captions would cost more than the rest of
    // the screen.
    const double w = t.button->_bg->width(), h = t.button->_bg->height();
    t.label = std::make_shared<common::GameText>(w, 40, common::ButtomItem::spacedCaption("斗酒"), 0, (h - 40) / 2, false,
                                                 "center", 32, true, LABEL_COLOR);
    t.button->addChild(t.label);
    addChild(t.button);
    t.cost = std::make_shared<common::GameText>(180, 26, "", TIER_X[i] - 90, BTN_Y + 36, false, "center", 18, false,
                                                TEXT_COLOR);
    addChild(t.cost);
    if (i > 0) {
      t.lock = std::make_shared<common::GameText>(180, 26, "", TIER_X[i] - 90, BTN_Y - 66, false, "center", 18, false,
                                                  0xFF4040);
      addChild(t.lock);
    }
  }
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Wine::onTouch));
  core::MessageManager::addListener(core::net::NetRecvEvent::FUBEN_GRID_EVENT_WINE, core::MsgFunc(this, &Wine::onReply));
  listening_ = true;
}

Wine::State Wine::state() const {
  if (!built_) return State::Loading;
  // A running pour comes before the reply wait, so Pouring is reported whenever a result is still
  // to be shown.
  if (!resultShown_) return State::Pouring;
  return pending_ ? State::Waiting : State::Ready;
}

void Wine::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !built_) return;
  // Closing can make the grid let go of the popup; this reference keeps it alive until the handler
  // is done.
  auto self = shared_from_this();
  // A touch on the dark band skips the rest of the pour. It is tested first and returns, so the
  // same touch cannot also press a button.
  if (band_ && band_->parent() && te->getTouch(band_.get(), platform::TouchPhase::Ended)) {
    endPour();
    return;
  }
  for (std::size_t i = 0; i < tiers_.size(); ++i)
    if (te->getTouch(tiers_[i].button.get(), platform::TouchPhase::Ended)) {
      pour(static_cast<int>(i));
      return;
    }
  if (te->getTouch(close_.get(), platform::TouchPhase::Ended)) onClose();
}

void Wine::pour(int tier) {
  // One contest at a time: refused while a reply is awaited and while a pour is playing.
  if (pending_ || !resultShown_) return;
  const Tier& t = tiers_[static_cast<std::size_t>(tier)];
  if (!t.open) return;
  // The checks run from tier to count to stamina, so a player without contests left is told so and
  // is not offered stamina.
  if (left_ <= 0) {
    common::PublicMsgBox::send("斗酒次数已用完");
    return;
  }
  if (role()["curr_vit"].toInt() < t.vit) {
    StaminaOffer::offer();
    return;
  }
  // Puts the cups back under their covers before the request, hiding the numbers of the previous
  // contest.
  cover();
  say(OPENING);
  // Set even when there is no link to send on; the reply timer then clears it after 13 seconds and
  // the tiers work again.
  pending_ = true;
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 4}, {"act", 46}, {"index", cell_["index"]}, {"vit", t.vit}}));
  replyTimer_.reset();
  replyTimer_.start();
}

// Just lifts the lock. A reply that comes later is still accepted by onReply, which does not look
// at pending_.
void Wine::onReplyTimeout() { pending_ = false; }

void Wine::onReply(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  replyTimer_.reset();
  // Cleared before the reply is examined, so a refusal also lets the player pour again.
  pending_ = false;
  // The mere presence of an "err" key refuses the reply, whatever its value.
  if (!reply.isObject() || reply.has("err")) return;
  if (!reply["data"].isObject()) {
    JH_TRACE("fuben", "wine reply without a data record taken as refused");
    return;
  }
  // The result is held back until endPour, so the count, the hostess's line and the cups do not
  // give it away during the pour.
  kept_ = reply;
  resultShown_ = false;
  startPour();
}

void Wine::startPour() {
  // Band and clip are made at the first pour and reused. endPour takes them off the popup, so they
  // are added again each time, the band before the clip that plays on it.
  if (!band_) {
    band_ = std::make_shared<platform::Quad>(640, BAND_H, 0x000000);
    band_->setAlpha(0.8);
    band_->setY(BAND_Y);
    const auto frames = Fuben::assetManager().getTextures("yingjiu_");
    if (!frames.empty()) {
      clip_ = std::make_shared<platform::MovieClip>(frames, POUR_FPS);
      clip_->setLoop(true);
      clip_->setTouchable(false);
      // Centred on the band: a clip 240 wide and 160 high would stand at x 200 and y 380 + 20 =
      // 400.
      clip_->setPosition((640 - clip_->width()) / 2, BAND_Y + (BAND_H - clip_->height()) / 2);
    }
  }
  addChild(band_);
  if (clip_) {
    addChild(clip_);
    clip_->setCurrentFrame(0);
    clip_->play();
    platform::Juggler::main().add(clip_);
  }
  pourTimer_.reset();
  pourTimer_.start();
}

void Wine::endPour() {
  // The timer, a touch on the band and closing all lead here; the flag lets the first one through
  // and turns the others into no-ops.
  if (resultShown_ || kept_.isUndefined()) return;
  resultShown_ = true;
  pourTimer_.reset();
  if (band_) band_->removeFromParent();
  if (clip_) {
    platform::Juggler::main().remove(clip_.get());
    clip_->stop();
    clip_->removeFromParent();
  }
  const Value data = kept_["data"];
  left_ = data["times"].toInt();
  // The stored record gets the new count too, so it agrees with left_ if it is read again.
  cell_["data"].set("times", left_);
  showCount();
  if (data["suc"].truthy()) {
    say(WON_LINE);
    cover();
  } else {
    say(LOST_LINE);
    common::PublicMsgBox::send("少侠你醉了！");
  }
  showStamina();
  reveal();
}

void Wine::reveal() {
  // Old tweens on the same cups would compete with the new ones for scale and height.
  stopReveal();
  // Each cover narrows to a tenth of its width and stretches to 1.7 of its height while rising:
  // from y 470 the hostess's ends at 419 and the player's at 420.
  for (Cup& c : cups_) {
    auto up = platform::Tween::create(PHASE1_S);
    up->setTarget(c.cover.get());
    up->animate(c.cover, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 0.1)
        .animate(c.cover, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY, 1.7)
        .animate(c.cover, &platform::DisplayObject::y, &platform::DisplayObject::setY, c.y - c.rise);
    // Both tweens last equally long and onCoverRisen handles both cups, so one completion callback
    // is enough; a second would draw new numbers and log the win twice.
    if (&c == &cups_[0]) up->onComplete(platform::Callback<>(this, &Wine::onCoverRisen));
    platform::Juggler::main().add(up);
  }
}

void Wine::onCoverRisen() {
  if (isDisposed() || kept_.isUndefined()) return;
  for (Cup& c : cups_) {
    // The cover is hidden and put back to its resting shape, while the number starts narrow and
    // raised exactly where the cover ended, so the swap reads as one movement.
    c.cover->setVisible(false);
    c.cover->setScale(1);
    c.cover->setPosition(c.x, c.y);
    c.number->setVisible(true);
    c.number->setScaleX(0.1);
    c.number->setScaleY(1.7);
    c.number->setPosition(c.x, c.y - c.rise);
  }
  const int w = static_cast<int>(utils::Utils::randRange(3, 9));
  // The loser's range ends at w - 1, so its number stays below the winner's: with w = 3 it is
  // drawn between 1 and 2. The numbers are for show; who won comes from the reply.
  const int l = static_cast<int>(utils::Utils::randRange(1, w - 1));
  const Value data = kept_["data"];
  Cup& hostess = cups_[0];
  Cup& player = cups_[1];
  if (data["suc"].truthy()) {
    player.number->setText(std::to_string(w));
    hostess.number->setText(std::to_string(l));
    common::PublicMsgBox::send("你赢啦！", 1);
    // The logged amount is the product of both fields: exp 120 with a multiple of 2 reads 240.
    const int exp = data["exp"].toInt() * data["exp_multiple"].toInt();
    // Wins add up line by line until setData clears the text, with a line break before every line
    // but the first.
    logText_ += (logText_.empty() ? "" : "\n") + std::string("获胜获得") + std::to_string(exp) + "经验";
    log_->setText(logText_);
    const Value tips = data["tipWords"];
    if (tips.isArray() && !tips.empty()) core::MessageManager::dispatch(events::ModuleMsgEvent::PUBLIC_MSG, tips);
  } else {
    player.number->setText(std::to_string(l));
    hostess.number->setText(std::to_string(w));
  }
  for (Cup& c : cups_) {
    auto back = platform::Tween::create(PHASE2_S);
    back->setTarget(c.number.get());
    back->animate(c.number, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 1.0)
        .animate(c.number, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY, 1.0)
        .animate(c.number, &platform::DisplayObject::y, &platform::DisplayObject::setY, c.y);
    platform::Juggler::main().add(back);
  }
}

void Wine::stopReveal() {
  auto& j = platform::Juggler::main();
  for (Cup& c : cups_) {
    // The null checks let dispose and onClose call this when no cups have been built.
    if (c.cover) j.removeTweens(c.cover.get());
    if (c.number) j.removeTweens(c.number.get());
  }
}

void Wine::cover() {
  // Must come first: a tween still running would overwrite the resting values set below. It also
  // drops the pending onCoverRisen.
  stopReveal();
  for (Cup& c : cups_) {
    c.cover->setScale(1);
    c.cover->setPosition(c.x, c.y);
    c.cover->setVisible(true);
    c.number->setVisible(false);
    c.number->setScale(1);
    c.number->setPosition(c.x, c.y);
  }
}

void Wine::say(const std::string& text) {
  // Made with the first line spoken, which setData does after the atlas step, because the bubble
  // takes its textures from the dungeon's store as it is constructed.
  if (!talk_) {
    talk_ = std::make_shared<WineTalk>();
    talk_->setPosition(330, 200);
  }
  addChild(talk_);
  talk_->talk(text);
}

void Wine::onClose() {
  auto self = shared_from_this();
  // A pour still playing is settled first, so the new contest count reaches the stored record
  // before the popup goes.
  if (!resultShown_) endPour();
  // A reveal still rising ends here, without its banner, experience line or notices.
  stopReveal();
  // With a grid the closing is left to it; without one the popup takes itself off the alert layer
  // and disposes itself.
  if (grid_) {
    grid_->closeWine();
    return;
  }
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  dispose();
}

void Wine::showStamina() {
  const Value r = role();
  vit_->setText("体力  " + r["curr_vit"].toText() + "/" + r["max_vit"].toText());
}

void Wine::showCount() { count_->setText(std::to_string(left_) + "/" + std::to_string(total_)); }

void Wine::dispose() {
  if (isDisposed()) return;
  // Timers and a running atlas load are stopped whether or not the popup was built, since closing
  // during the load must not call back into a disposed object.
  replyTimer_.reset();
  pourTimer_.reset();
  atlas_.cancel();
  if (built_) {
    if (listening_)
      core::MessageManager::removeListener(core::net::NetRecvEvent::FUBEN_GRID_EVENT_WINE,
                                           core::MsgFunc(this, &Wine::onReply));
    listening_ = false;
    removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Wine::onTouch));
    stopReveal();
    // Band and clip are detached between pours, where disposing the popup's children would not
    // reach them, so they are disposed by hand. The clip leaves the juggler first, as that would
    // go on advancing it.
    if (clip_) {
      platform::Juggler::main().remove(clip_.get());
      clip_->dispose();
    }
    if (band_) band_->dispose();
    clip_.reset();
    band_.reset();
    talk_.reset();
    for (Tier& t : tiers_) t = Tier{};
    for (Cup& c : cups_) c = Cup{};
    vit_.reset();
    count_.reset();
    log_.reset();
    close_.reset();
    cell_ = Value();
    grid_ = nullptr;
    kept_ = Value();
  }
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
