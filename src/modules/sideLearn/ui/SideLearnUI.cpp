/*
 * Draws the practice page from the server's latest state and sends the requests that move it on.
 * The constructor reads the role and grandmaster rows, registers for replies and starts the
 * picture loads; when the stored pictures number as many as the rows, the state is asked for. The
 * answer reaches onStatus, which clears the display and lets showStatus build it anew. Taps on
 * buttons send requests, and their reply handlers mostly ask for the state again instead of
 * changing the drawing themselves. The cover is locked while an info box or the fast-end dialog is
 * open.
 */
#include "modules/sideLearn/ui/SideLearnUI.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/GotoRechargeAlert.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/WidgetTextures.h"
#include "modules/sideLearn/SideLearn.h"
#include "platform/anim/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/texture/Texture.h"
#include "platform/util/Trace.h"

namespace modules::sideLearn {

using events::ModuleMsgEvent;
using platform::Value;

namespace {

common::GameTextPtr label(double w, double x, double y, const std::string& s, int size = 22) {
  auto t = std::make_shared<common::GameText>(w, 32, s, x, y, false, "center", size, false, 0xFFFFFF);
  t->setTouchable(false);
  return t;
}

// A message without arguments yields a default Value, which the handlers index like any other
// reply.
Value reply(const platform::Args& a) { return a.empty() ? Value() : a[0]; }

// A missing err becomes an empty string, so callers can compare the result directly with an error
// name.
std::string errOf(const platform::Args& a) {
  const Value e = reply(a)["err"];
  return e.isNullish() ? std::string() : e.toText();
}

}  // namespace

SideLearnUI::SideLearnUI() {
  setName("sideLearnUI");
  // Has to come first: the loads below walk learnRows, and its size sets expected_.
  readyData();
  auto bg = std::make_shared<platform::Image>(common::textureFrom(&SideLearn::assetManager(), "bg_sideLearn"));
  bg->setName("bg_sideLearn");
  bg->setY(BG_Y);
  addChild(bg);
  display_ = std::make_shared<platform::Sprite>();
  display_->setName("learnDisplay");
  addChild(display_);
  // One listener on the container serves the boxes and buttons inside it, so a redraw needs no new
  // wiring.
  display_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideLearnUI::onTouch));
  cover_ = std::make_shared<common::LockLayer>();
  addChild(cover_);
  listen(true);
  // Set before the first load starts, because onLoadOk compares against it and would otherwise
  // measure an early arrival against 0.
  expected_ = learnRows.isArray() ? learnRows.size() : 0;
  if (!learnRows.isArray()) return;
  for (const auto& row : learnRows.items()) {
    const Value ico = row["hero_ico"];
    const auto path = core::ResourceManager::pathWithId(core::Config::IMAGES_PATH + "mapImg/", ico, ".jpg");
    // An id that makes no safe path: a picture that never arrives.
    if (!path) continue;
    // The name handed along is the key onLoadOk stores the texture under. LearnBox builds the same
    // key from "hero" and hero_ico to find it.
    core::ResourceManager::loadTempRes(*path, core::TempResCallback(this, &SideLearnUI::onLoadOk),
                                       Value::object({{"name", "hero" + ico.toText()}}));
  }
}

// Adding and removing walk the same table, so a handler entered here is also taken out again by
// destroy.
void SideLearnUI::listen(bool on) {
  using F = void (SideLearnUI::*)(const platform::Args&);
  const std::pair<const char*, F> ids[] = {{ModuleMsgEvent::SIDE_LEARN_STATUS, &SideLearnUI::onStatus},
                                           {ModuleMsgEvent::SIDE_LEARN_BEGIN, &SideLearnUI::onBegin},
                                           {ModuleMsgEvent::SIDE_LEARN_CHANGE, &SideLearnUI::onChange},
                                           {ModuleMsgEvent::SIDE_LEARN_OK, &SideLearnUI::onOkBack},
                                           {ModuleMsgEvent::SIDE_LEARN_GET_PRIZE, &SideLearnUI::onPrizeBack},
                                           {ModuleMsgEvent::SIDE_LEARN_FAST_END_NEED, &SideLearnUI::onFastEndNeed},
                                           {ModuleMsgEvent::SIDE_LEARN_FAST_END, &SideLearnUI::onFastEnd},
                                           {"role_data_change", &SideLearnUI::roleDataChange}};
  for (const auto& [id, f] : ids) {
    if (on) core::MessageManager::addListener(id, core::MsgFunc(this, f));
    else core::MessageManager::removeListener(id, core::MsgFunc(this, f));
  }
}

void SideLearnUI::readyData() {
  roleData = data::DataManager::getData("role_data");
  // The rows depend on the faction, so the role data is fetched just before them.
  learnRows = data::DataManager::getSideLearnDataBySideId(roleData["faction"]);
}

// The answer comes back as a message to onStatus. After destroy nothing is sent, which lets the
// reply handlers call this without a check of their own.
void SideLearnUI::askStatus() {
  if (!destroyed_) common::sendRequest(Value::object({{"mod", 6}, {"act", 68}}));
}

void SideLearnUI::onLoadOk(const core::ResContent& content, const Value& args) {
  // Late arrivals after the page closed enter nothing.
  if (destroyed_) return;
  // The texture is made from a duplicate, so the surface held by content is not handed over.
  auto texture = content.picture ? platform::Texture::fromSurface(SDL_DuplicateSurface(content.picture.get())) : nullptr;
  if (!texture) {
    JH_TRACE("side", "grandmaster picture is no picture: ", args["name"].toText());
    return;
  }
  const std::string name = args["name"].toText();
  core::Global::assetManager().addTexture(name, texture);
  // The list serves two ends: destroy removes just these names from the shared store, and its size
  // counts the arrivals. With three rows, the third stored picture sends the first state request.
  pictures_.push_back(name);
  if (pictures_.size() == expected_) askStatus();
}

// Gives a default Value when no row has the level. showStatus relies on that to notice that there
// is no next grandmaster.
Value SideLearnUI::rowOfLevel(int level) const {
  if (!learnRows.isArray()) return Value();
  for (const auto& r : learnRows.items())
    if (r["level"].toInt() == level) return r;
  return Value();
}

void SideLearnUI::onStatus(const platform::Args& a) {
  // Whatever the err says, the feature is shown as not open. The text doubles as a flag, so
  // repeated errors add it and raise the cover only once.
  if (!reply(a)["err"].isNullish()) {
    if (!closedText_) {
      closedText_ = label(640, 0, 300, "功能尚未开启", 30);
      addChild(closedText_);
      cover_->raise();
    }
    return;
  }
  const Value d = reply(a)["data"];
  if (!d.isObject()) {
    JH_TRACE("side", "practice state without a record");
    return;
  }
  // Reached only with a usable record; a reply without one has returned above and leaves the old
  // drawing in place.
  clearDisplay();
  statusData = d;
  showStatus();
}

// Takes down what showStatus drew, for a redraw or for destroy. The time box and the clip need
// their own steps before the children go: one holds a listener to this page, the other may still
// be running in the global juggler.
void SideLearnUI::clearDisplay() {
  if (timeBox_) {
    timeBox_->removeEventListener(TimeBox::TIME_OVER, platform::EventListener(this, &SideLearnUI::onTimeOver));
    timeBox_->destroy();
    timeBox_.reset();
  }
  if (clip_) {
    platform::Juggler::main().remove(clip_.get());
    clip_->pause();
    clip_.reset();
  }
  cards_.clear();
  prizes_.clear();
  buttons_.clear();
  countText_.reset();
  priceText_.reset();
  // Only the children go; display_ itself stays, and its touch listener with it.
  display_->removeChildren(0, -1, true);
}

// sname is the key for both button() and the dispatch in onButton, so a new button needs a branch
// there under the same name.
void SideLearnUI::addButton(const std::string& caption, const std::string& sname, double x) {
  auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, x, BTN_Y, caption);
  b->sname = sname;
  b->setName(sname);
  display_->addChild(b);
  buttons_.push_back(b);
}

common::ButtomItemPtr SideLearnUI::button(const std::string& sname) const {
  for (const auto& b : buttons_)
    if (b->sname == sname) return b;
  return nullptr;
}

void SideLearnUI::addCountText(double y, double x, double w) {
  // practice_times is subtracted from 2, so the text shows what is left: a value of 0 reads 2/2, a
  // value of 1 reads 1/2.
  countText_ = label(w, x, y, "修炼次数:" + std::to_string(2 - roleData["practice_times"].toInt()) + "/2");
  countText_->setName("countText");
  display_->addChild(countText_);
}

void SideLearnUI::showStatus() {
  const int state = statusData["state"].toInt();
  const int level = statusData["level"].toInt();
  // Needs all eight frames; if one is missing, the state is drawn without a clip. Only a looping
  // clip joins the juggler, the other one stands still.
  auto clip = [&](bool loop) {
    std::vector<platform::TexturePtr> frames;
    for (int i = 1; i <= 8; ++i) {
      auto t = common::textureFrom(&SideLearn::assetManager(), "learn" + std::to_string(i));
      if (!t) return;
      frames.push_back(t);
    }
    clip_ = std::make_shared<platform::MovieClip>(frames, 12);
    clip_->setName("learnClip");
    clip_->setTouchable(false);
    clip_->setPosition((640 - CLIP_W) / 2, CLIP_Y);
    display_->addChild(clip_);
    if (loop) {
      clip_->play();
      platform::Juggler::main().add(clip_);
    } else {
      clip_->stop();
    }
  };
  auto caption = [&](const char* name) {
    auto img = std::make_shared<platform::Image>(common::textureFrom(&SideLearn::assetManager(), name));
    img->setName(name);
    img->setTouchable(false);
    img->setPosition((640 - img->width()) / 2, 222);
    display_->addChild(img);
  };
  // Places icon and amount for a price line of its own. State 2 moves both afterwards, as its line
  // also carries the count.
  auto price = [&](const char* icon, const Value& amount, double y) {
    auto ico = common::sharedImage(icon);
    ico->setName(icon);
    ico->setPosition(250, y);
    display_->addChild(ico);
    priceText_ = label(120, 290, y, amount.toText());
    priceText_->setName("priceText");
    display_->addChild(priceText_);
  };
  switch (state) {
    case 1:
      clip(false);
      price("silver", rowOfLevel(1)["cost_money"], 615);
      addCountText(660);
      addButton("开始修炼", "beginBtn", 320);
      break;
    case 2: {
      const std::size_t n = learnRows.isArray() ? learnRows.size() : 0;
      // Centres the row of cards: three of them span 150 * 2 + 109 = 409, so the first starts at
      // (640 - 409) / 2 = 115.5.
      double x = (640 - (CARD_GAP * (static_cast<double>(n) - 1) + LearnBox::FRAME_W)) / 2;
      for (const auto& row : learnRows.items()) {
        auto card = std::make_shared<LearnBox>(row, data::DataManager::getConfigDataById("hero", row["hero_ico"]));
        card->setPosition(x, CARD_Y);
        display_->addChild(card);
        cards_.push_back(card);
        if (row["level"].toInt() == level) {
          card->setChose();
          // onBegin and onChange set this flag before they ask for the state. Clearing it here
          // makes the chosen card flash once, not on every later redraw.
          if (_needLight) {
            card->light();
            _needLight = false;
          }
        }
        x += CARD_GAP;
      }
      // A row one level up means the player can still move on at its cost_yb, so both buttons are
      // offered. At the last grandmaster only confirming is left, and the count takes the full
      // width.
      const Value next = rowOfLevel(level + 1);
      if (next.isObject()) {
        addCountText(CARD_LINE_Y, 0, 320);
        price("gold", next["cost_yb"], CARD_LINE_Y);
        // The count fills the left half, so the price goes to the right one. This must follow
        // price(), which creates the label and the icon found by name below.
        priceText_->setX(440);
        display_->getChildByName("gold")->setX(400);
        addButton("确定修炼", "okBtn", BTN_LEFT);
        addButton("下一宗师", "changeBtn", BTN_RIGHT);
      } else {
        addCountText(CARD_LINE_Y);
        addButton("确定修炼", "okBtn", 320);
      }
      break;
    }
    case 3: {
      clip(true);
      caption("learning");
      showPrize(rowOfLevel(level));
      auto bar = common::sharedImage("pro_bg1");
      bar->setName("pro_bg1");
      bar->setPosition((640 - bar->width()) / 2, 255);
      display_->addChild(bar);
      // A count that is no integer of 64 bits reads as a missing one: 0, and the first tick asks again.
      timeBox_ = std::make_shared<TimeBox>(statusData["need_time"].toInt64InRange().value_or(0));
      timeBox_->setY(258);
      display_->addChild(timeBox_);
      // Attached before start, so that a time over raised while starting is not missed.
      timeBox_->addEventListener(TimeBox::TIME_OVER, platform::EventListener(this, &SideLearnUI::onTimeOver));
      timeBox_->start();
      addButton("快速结束", "fastEndBtn", 320);
      break;
    }
    case 4:
      clip(false);
      caption("learnEnd");
      showPrize(rowOfLevel(level));
      addButton("领取奖励", "getPrizeBtn", 320);
      break;
    default:
      JH_TRACE("side", "no drawing for the practice state ", statusData["state"].toText());
      break;
  }
}

// A single prize is centred by its own width; two stand at 230 and 325. awardBoxes gives at most
// two, so no further case is needed, and with none nothing is drawn.
void SideLearnUI::showPrize(const Value& row) {
  prizes_ = awardBoxes(row["award"]);
  if (prizes_.size() == 1) {
    prizes_[0]->setPosition((640 - prizes_[0]->width()) / 2, PRIZE_Y);
  } else {
    double x = PRIZE_X;
    for (const auto& b : prizes_) {
      b->setPosition(x, PRIZE_Y);
      x += PRIZE_GAP;
    }
  }
  for (const auto& b : prizes_) display_->addChild(b);
}

void SideLearnUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  // Acts when the finger lifts; the other phases are ignored.
  const platform::Touch* t = te->getTouch(display_.get(), platform::TouchPhase::Ended);
  if (!t) return;
  // The touched object may be a picture or text inside a box or button, so the walk climbs through
  // its parents until one is known or the display is reached. The first match ends it.
  for (auto* o = t->target; o && o != display_.get(); o = o->parent()) {
    for (const auto& b : prizes_)
      if (b.get() == o) return showInfo(b);
    for (const auto& c : cards_)
      for (const auto& b : c->awards())
        if (b.get() == o) return showInfo(b);
    for (const auto& b : buttons_)
      if (b.get() == o) return onButton(b->sname);
  }
}

void SideLearnUI::onButton(const std::string& sname) {
  auto send = [](int act) { common::sendRequest(Value::object({{"mod", 6}, {"act", act}})); };
  if (sname == "beginBtn") {
    send(63);
  } else if (sname == "changeBtn") {
    const std::string tips = roleData["cost_tips"].toText();
    // Only the part of cost_tips before the first '|' counts. "0|1" opens the price dialog first,
    // while "1|0" sends the change at once; without a '|' the whole text is compared.
    if (tips.substr(0, tips.find('|')) == "0") {
      // Priced from the next level, the same row showStatus took its gold amount from.
      const auto price = static_cast<std::int64_t>(rowOfLevel(statusData["level"].toInt() + 1)["cost_yb"].toNumber());
      auto alert = std::make_shared<common::FristPayAlert>(
          price, platform::Callback<platform::Event&>(this, &SideLearnUI::onFristPayOk));
      alert->setPosition((640 - alert->frame->panelWidth()) / 2, (960 - alert->frame->panelHeight()) / 2);
      core::Layer3DManager::getInstance().addToAlertLayer(alert);
    } else {
      send(64);
    }
  } else if (sname == "okBtn") {
    send(65);
  } else if (sname == "fastEndBtn") {
    // This only asks for the price. The dialog opens in onFastEndNeed, and the actual ending is
    // sent from fastEnd.
    send(69);
  } else if (sname == "getPrizeBtn") {
    send(66);
  }
}

// Sends the same change request as the direct path. The alert sits in the alert layer, not in this
// page, so it can still be confirmed after the page is destroyed; hence the check.
void SideLearnUI::onFristPayOk(platform::Event&) {
  if (!destroyed_) common::sendRequest(Value::object({{"mod", 6}, {"act", 64}}));
}

// Joins two sources: the box's record supplies the id and count, the config row the name and type.
// For types 1 and 9 the count is put behind the name, so a count of 5 adds "5个" or "5点".
void SideLearnUI::showInfo(const std::shared_ptr<common::ItemBox>& box) {
  const Value record = box->_itemData;
  const Value row = data::DataManager::getConfigDataById("base_item", record["id"]);
  // Extended on a copy: the cached row keeps its name.
  Value shown = row.isObject() ? row.clone() : Value::object();
  const int type = shown["type"].toInt();
  const std::string count = std::to_string(record["num"].toInt());
  if (type == 1) shown.set("item_name", shown["item_name"].toText() + count + "个");
  else if (type == 9) shown.set("item_name", shown["item_name"].toText() + count + "点");
  // Built on first use and then reused, so its close listener is added only once.
  if (!infoBox_) {
    infoBox_ = std::make_shared<common::InfoBox>();
    infoBox_->setName("infoBox");
    infoBox_->addEventListener(common::InfoBox::CLOSE, platform::EventListener(this, &SideLearnUI::closeInfoBox));
  }
  infoBox_->setShowItem(record, shown);
  infoBox_->setPosition((640 - common::InfoBox::PANEL_W) / 2, (960 - common::InfoBox::PANEL_H) / 2);
  cover_->raise();
  cover_->lock();
  // The box hangs in the cover, not in the display, so a redraw by a new state leaves it open.
  cover_->addChild(infoBox_);
}

void SideLearnUI::closeInfoBox(platform::Event&) {
  // Only detached, not disposed: the next showInfo fills the same box again.
  if (infoBox_) infoBox_->removeFromParent();
  cover_->unlock();
}

// Fires once per time box. The listener is removed first so the same box cannot ask again; if
// practice is still running, the reply brings a new box with its own listener.
void SideLearnUI::onTimeOver(platform::Event&) {
  if (timeBox_)
    timeBox_->removeEventListener(TimeBox::TIME_OVER, platform::EventListener(this, &SideLearnUI::onTimeOver));
  askStatus();
}

void SideLearnUI::onBegin(const platform::Args& a) {
  // Only the daily limit stops here. Other replies, with or without an err, lead to a fresh state.
  if (errOf(a) == "practice_times_max") {
    common::PublicMsgBox::send("今日修炼次数已满");
    return;
  }
  _needLight = true;
  askStatus();
}

void SideLearnUI::onChange(const platform::Args& a) {
  _needLight = true;
  // Asked for even when err is set; need_yb opens the recharge alert on top of that.
  askStatus();
  if (errOf(a) == "need_yb") {
    auto alert = std::make_shared<common::GotoRechargeAlert>();
    alert->setPosition((640 - alert->frame->panelWidth()) / 2, (960 - alert->frame->panelHeight()) / 2);
    core::Layer3DManager::getInstance().addToAlertLayer(alert);
  }
}

// The reply is not read: the state asked for next decides what is drawn.
void SideLearnUI::onOkBack(const platform::Args&) { askStatus(); }

void SideLearnUI::onPrizeBack(const platform::Args&) { askStatus(); }

void SideLearnUI::onFastEndNeed(const platform::Args& a) {
  const Value d = reply(a)["data"];
  const Value cost = d.isObject() ? d["costYb"] : Value();
  // Besides a missing or non-numeric price, an alert that is already open ends here too, so a
  // second reply cannot stack another dialog on the first.
  if (cost.isNullish() || std::isnan(cost.toNumber()) || fastAlert_) {
    JH_TRACE("side", "fast-end price without a number");
    return;
  }
  cover_->raise();
  cover_->lock();
  fastAlert_ = std::make_shared<common::PublicAlert>(3, "快速结束需要花费" + cost.toText() + "元宝");
  fastAlert_->setPosition((640 - fastAlert_->frame->panelWidth()) / 2, (960 - fastAlert_->frame->panelHeight()) / 2);
  fastAlert_->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &SideLearnUI::fastEnd));
  fastAlert_->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &SideLearnUI::closeAlert));
  cover_->addChild(fastAlert_);
}

// Confirms the price shown in the dialog. The page changes only later, when onFastEnd receives the
// reply.
void SideLearnUI::fastEnd(platform::Event&) {
  common::sendRequest(Value::object({{"mod", 6}, {"act", 67}}));
  dropAlert();
}

void SideLearnUI::closeAlert(platform::Event&) { dropAlert(); }

// Shared way out for confirming, cancelling and destroy. Both listeners are removed before the
// reference is dropped, as they could not be reached through fastAlert_ afterwards.
void SideLearnUI::dropAlert() {
  if (fastAlert_) {
    auto keep = fastAlert_;  // it may be dispatching the event that closes it
    fastAlert_->removeEventListener(common::PublicAlert::OK, platform::EventListener(this, &SideLearnUI::fastEnd));
    fastAlert_->removeEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &SideLearnUI::closeAlert));
    fastAlert_.reset();
  }
  cover_->unlock();
}

void SideLearnUI::onFastEnd(const platform::Args& a) {
  // Too little money leaves the drawing as it is, with the countdown still running.
  if (errOf(a) == "need_yb") {
    common::PublicMsgBox::send("元宝不足");
    return;
  }
  askStatus();
}

// Refreshes the cached role data and rows. Only state 1 has its count rewritten in place; the
// other states pick up new values at their next redraw.
void SideLearnUI::roleDataChange(const platform::Args&) {
  readyData();
  if (statusData["state"].toInt() == 1 && countText_)
    countText_->setText("修炼次数:" + std::to_string(2 - roleData["practice_times"].toInt()) + "/2");
}

void SideLearnUI::destroy() {
  if (destroyed_) return;
  // Set before the teardown, so nothing triggered by the steps below can send a state request or
  // store a late picture.
  destroyed_ = true;
  // The store is shared with others, so only the names this page added are removed.
  for (const auto& n : pictures_) core::Global::assetManager().removeTexture(n);
  pictures_.clear();
  listen(false);
  display_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideLearnUI::onTouch));
  // Stops the countdown and the clip while display_ and the time box still exist.
  clearDisplay();
  if (infoBox_) {
    infoBox_->removeEventListener(common::InfoBox::CLOSE, platform::EventListener(this, &SideLearnUI::closeInfoBox));
    infoBox_->removeFromParent();
    infoBox_->dispose();
    infoBox_.reset();
  }
  if (fastAlert_) dropAlert();
  // dropAlert has already unlocked the cover if the dialog was open; this handles an info box that
  // was still showing.
  if (cover_->locked()) cover_->unlock();
  // The base goes last, because the steps above still work on the children.
  View::destroy();
}

}  // namespace modules::sideLearn
