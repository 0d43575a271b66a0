/*
 * Draws the two card columns from the role record and turns taps into claim messages or purchases.
 * The constructor lays out pictures and buttons; build() then fills in the states and hooks up
 * payment. drawStates() stores a picture name and a button tag in each column, and handleTouch()
 * later reads these, not the role record, to decide what a tap means. destroy() has to take the
 * pulses off the shared juggler.
 */
#include "modules/card/CardUI.h"

#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/card/Card.h"
#include "modules/common/Holds.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/WidgetTextures.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/util/Trace.h"

namespace modules::card {

using platform::Value;

namespace {
platform::TexturePtr own(const std::string& name) { return common::textureFrom(&Card::assetManager(), name); }

platform::ImagePtr picture(const std::string& name) {
  auto img = std::make_shared<platform::Image>(own(name));
  img->setName(name);
  return img;
}

void centreAt(const platform::ImagePtr& img, double cx, double cy) {
  img->setPosition(cx - img->quadWidth() / 2, cy - img->quadHeight() / 2);
}

// Without a link the message is dropped silently; nothing is queued for later.
void send(int act) {
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(Value::object({{"mod", Value(6)}, {"act", Value(act)}}));
}
}  // namespace

CardUI::CardUI(const Value& args) : PayScreen("cardUI", "超值福利", Card::assetManager()), args_(args) {
  banner_ = picture("cardBanner");
  banner_->setPosition((640 - banner_->quadWidth()) / 2, BANNER_Y);
  addChild(banner_);
  const char* cards[2] = {"weekCard", "monthCard"};
  for (int i = 0; i < 2; ++i) {
    auto& c = columns_[static_cast<std::size_t>(i)];
    const double cx = COLUMN_X[i];
    c.card = picture(cards[i]);
    c.card->setPosition(cx - c.card->quadWidth() / 2, CARD_Y);
    addChild(c.card);
    c.state = "yes" + std::to_string(i + 1);
    c.buyPic = picture(c.state);
    c.buyPic->setName("buyPic" + std::to_string(i + 1));
    centreAt(c.buyPic, cx, BUY_Y);
    addChild(c.buyPic);
    // The purchase picture breathes to draw the eye.
    auto pulse = platform::Tween::create(PULSE_SECONDS, platform::Transitions::EASE_IN_OUT);
    pulse->animate(c.buyPic, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, PULSE_ALPHA);
    // Repeat count 0 keeps the pulse running without end, so it never leaves the juggler by
    // itself; destroy() removes it.
    pulse->setRepeatCount(0).setReverse(true);
    platform::Juggler::main().add(pulse);
    c.claimBtn = std::make_shared<common::ButtomItem>(own("getBtn"), true, cx, CLAIM_Y, "领取");
    addChild(c.claimBtn);
    c.daysBg = picture("dayBg");
    c.daysBg->setPosition(cx - c.daysBg->quadWidth() / 2, DAYS_Y);
    addChild(c.daysBg);
    // A 200 wide box starting 100 left of the centre keeps the text centred: for the week card it
    // spans 65 to 265.
    c.daysText = std::make_shared<common::GameText>(200, 30, "", cx - 100, DAYS_Y + 2, false, "center", 20);
    c.daysText->setName("days" + std::to_string(i + 1));
    addChild(c.daysText);
  }
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &CardUI::onTouch));
}

CardUI::~CardUI() = default;

void CardUI::build() {
  drawStates();
  addStrip(STRIP_Y, VIP_BTN_Y);
  // Drawn once: role changes while the screen is open leave it as it is.
  strip_->draw(data::DataManager::getData("role_data"));
  // Hands out a shared pointer to the screen, so build() has to wait until something owns it and
  // cannot move into the constructor.
  com::DoRecharge::Init(shared());
  askConfigAndListen();
  pay_.makeLockLayer();
}

// The main juggler is not part of this screen, so the pulses are removed by their target before
// the base class tears the screen down.
void CardUI::destroy() {
  for (const auto& c : columns_)
    if (c.buyPic) platform::Juggler::main().removeTweens(c.buyPic.get());
  PayScreen::destroy();
}

// A week_card of "5:0" gives picture "no1", tag "get11" and a live button; "5:1" gives "get12" and
// a grey one; "0:0" gives "yes1" and "get10", also grey.
void CardUI::drawStates() {
  const Value role = data::DataManager::getData("role_data");
  const char* fields[2] = {"week_card", "month_card"};
  for (int i = 0; i < 2; ++i) {
    auto& c = columns_[static_cast<std::size_t>(i)];
    const CardState s = CardState::parse(role[fields[i]]);
    const int card = i + 1;
    c.daysText->setText(s.daysText());
    c.state = s.picture(card);
    c.buyPic->setTexture(own(c.state));
    // The tag is more than a name: handleTouch() compares it to choose which claim to send.
    c.claimBtn->sname = s.claimTag(card);
    c.claimBtn->setName(c.claimBtn->sname);
    c.claimBtn->changeImg(own(s.claimable() ? "getBtn" : "getBtnGrey"));
    if (c.claimBtn->_text) c.claimBtn->_text->setText(common::ButtomItem::spacedCaption(s.caption()));
    c.claimBtn->setTouchable(s.claimable());
  }
}

void CardUI::onTouch(platform::Event& e) {
  handleTouch(e, [](const com::CardRow& card) { com::DoRecharge::buyProduct(card.pid); });
}

// Within a column the claim button is tested before the purchase picture. A button that can't be
// claimed is skipped, so the same touch may still count for the picture.
void CardUI::handleTouch(platform::Event& e, const PlatformPay& platformPay) {
  // Holds the screen alive until the handler returns, even if something called from here lets go
  // of it.
  const auto keep = shared();
  const platform::Touch* t = frameTouch(e, Value::object({{"back", Value(core::ModuleName::CARD)}}));
  if (!t) return;
  for (int i = 0; i < 2; ++i) {
    const auto& c = columns_[static_cast<std::size_t>(i)];
    if (c.claimBtn->touchable() && common::releasedOver(*t, c.claimBtn)) {
      // The button keeps its look until the role record says otherwise.
      if (c.claimBtn->sname == "get11") send(34);
      else if (c.claimBtn->sname == "get21") send(33);
      return;
    }
    if (!common::releasedOver(*t, c.buyPic)) continue;
    // Names starting with "no" mean days are left, so the tap brings the message instead of a
    // second purchase.
    if (c.state.rfind("no", 0) == 0) {
      common::PublicMsgBox::send(BOUGHT_TEXT);
      return;
    }
    if (!pay_.configured()) {
      JH_TRACE("card", "purchase tap before the pay configuration: ignored");
      return;
    }
    // Picked by column index, so the configuration must list the week card first. The row is
    // copied into the callback, which therefore doesn't depend on this call's locals.
    const com::CardRow card = com::DoRecharge::CARD_CONFIG[static_cast<std::size_t>(i)];
    pay_.buy(card.pid, [card, platformPay] { platformPay(card); });
    return;
  }
}

}  // namespace modules::card
