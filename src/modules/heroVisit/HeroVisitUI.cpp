/*
 * Shows the heroes of one level group as a row of cards and lets the player recruit or visit the
 * centred one. page_ picks the group and current_ the card in it; when either changes, drawNeed
 * rewrites the price line and buttons from that card's _recruitData. Presses run through onButton
 * to a request, and the answers come back as messages registered by listen. The constructor
 * reopens the place kept under "VisitPos", which storePos writes on the way to a hero's details, a
 * recruit or a visit. destroy takes the listeners off again and frees the HUD.
 */
#include "modules/heroVisit/HeroVisitUI.h"

#include <cmath>
#include <numbers>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/common/WidgetTextures.h"
#include "modules/guide/GuideSteps.h"
#include "modules/heroTemple/HeroTemple.h"
#include "modules/heroTemple/TempleKit.h"
#include "modules/heroVisit/HeroVisit.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::heroVisit {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using data::DataManager;
using events::ModuleMsgEvent;
using heroTemple::TempleKit;
using platform::Value;

namespace {

// Slot 0 is blank so that token numbers 1 to 3 index the words directly: 1 is blue, 2 purple, 3
// gold.
const char* const kColour[] = {"", "蓝", "紫", "金"};

// Gives an empty word outside 1 to 3, so a caption built from rank - 1 merely loses its colour:
// rank 5 gives index 4 and the caption "拜访侠".
std::string colourWord(int index) { return index >= 1 && index <= 3 ? kColour[index] : ""; }

platform::TexturePtr templeTexture(const std::string& name) {
  return heroTemple::HeroTemple::assetManager().getTexture(name);
}

// sname is the key onButton branches on, so a button's texture name doubles as its action unless
// the caller overwrites it, as it does for the arrows.
common::ButtomItemPtr templeButton(const std::string& texture, double x, double y) {
  auto b = std::make_shared<common::ButtomItem>(templeTexture(texture), true, x, y);
  b->sname = texture;
  b->setName(texture);
  return b;
}

// Like templeButton, but the picture comes from this page's own store instead of the temple's.
common::ButtomItemPtr visitPageButton(const std::string& texture, double x, double y) {
  auto b = std::make_shared<common::ButtomItem>(HeroVisit::assetManager().getTexture(texture), true, x, y);
  b->sname = texture;
  b->setName(texture);
  return b;
}

// Keeps the number in a "soul" texture name within 0 to 3: rank 0 arrives as -1 and becomes 0,
// rank 6 arrives as 5 and becomes 3.
int clampRankIndex(int r) { return std::clamp(r, 0, 3); }

}  // namespace

// d is a card's distance from the centre. Scale and alpha fall in a straight line up to 150 and
// stay fixed beyond: 60 gives 0.9 and 0.8, while 150 gives 0.75 and 0.5, equal to the fixed pair,
// so a card does not jump in size as it crosses the limit.
std::pair<double, double> HeroVisitUI::lookAt(double d) {
  if (d > 150) return {0.75, 0.5};
  return {1 - d / 600, 1 - 2 * d / 600};
}

int HeroVisitUI::startPage(const Value& visitPos, int level, const Value& groups) {
  const bool stored = visitPos.isObject();
  int page = stored ? visitPos["page"].toInt() : 0;
  // Page 0 with card 0 counts as no stored place, so the level decides: below 20 gives page 0, and
  // 35 gives 35 / 10 - 1 = 2. Page 0 with a later card is a real choice and stays.
  if (page == 0 && !(stored && visitPos["index"].toInt() != 0)) page = level < 20 ? 0 : level / 10 - 1;
  // A high level or a stored value can point past the last group, and has() indexes LEVEL_GROUP
  // with the result.
  page = std::clamp(page, 0, static_cast<int>(LEVEL_GROUP.size()) - 1);
  const auto has = [&](int p) {
    const Value g = groups.at(static_cast<std::size_t>(LEVEL_GROUP[p]));
    return g.isArray() && !g.empty();
  };
  // An empty group is passed over for the nearest filled one below it, and only then for the
  // nearest above. With no filled group the clamped page comes back and the carousel stays empty.
  if (has(page)) return page;
  for (int p = page - 1; p >= 0; --p)
    if (has(p)) return p;
  for (int p = page + 1; p < static_cast<int>(LEVEL_GROUP.size()); ++p)
    if (has(p)) return p;
  return page;
}

// The order matters: role_ and groups_ are read before startPage and buildCards use them, and
// buildCards needs scroll_ in place.
HeroVisitUI::HeroVisitUI()
    : onRecruit_(this, &HeroVisitUI::onRecruitReply),
      onVisit_(this, &HeroVisitUI::onVisitReply),
      onRole_(this, &HeroVisitUI::onRole),
      onClose_(this, &HeroVisitUI::onChildClose) {
  setName("heroVisitUI");
  listen(true);
  role_ = TempleKit::role();
  groups_ = DataManager::getCanShowVisitHero(role_["level"]);
  const Value pos = DataManager::getData("VisitPos");
  // True when the stored group is not the one that opens. If page 3 was stored but its group is
  // now empty, startPage may answer 2, and the stored card index would then point at an unrelated
  // hero.
  const bool posChanged = pos.isObject() && startPage(pos, role_["level"].toInt(), groups_) != pos["page"].toInt();
  page_ = startPage(pos, role_["level"].toInt(), groups_);
  // A stored card belongs to the stored group only.
  const int index = pos.isObject() && !posChanged ? std::max(0, pos["index"].toInt()) : 0;

  scroll_ = std::make_shared<platform::ui::ScrollContainer>(CAROUSEL_W, CAROUSEL_H);
  scroll_->setName("carousel");
  scroll_->setY(CAROUSEL_Y);
  scroll_->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::On);
  scroll_->setVerticalScrollPolicy(platform::ui::ScrollPolicy::Off);
  scroll_->setSnapToPages(true);
  scroll_->setPageWidth(PAGE_W);
  scroll_->addEventListener(platform::ui::ScrollContainer::SCROLL, platform::EventListener(this, &HeroVisitUI::onScroll));
  scroll_->addEventListener(platform::ui::ScrollContainer::SCROLL_COMPLETE,
                            platform::EventListener(this, &HeroVisitUI::onScrollComplete));
  addChild(scroll_);
  buildCards(index);

  title_ = std::make_shared<platform::Image>(nullptr);
  title_->setName("title");
  addChild(title_);
  leftBtn_ = templeButton("pos_right", 150, TITLE_Y);
  // Both arrows share one right-pointing picture; half a turn makes it the left one. They would
  // also share an sname, so each gets its own, "left" or "right", for onButton to tell them apart.
  leftBtn_->setRotation(std::numbers::pi);
  leftBtn_->setName("leftArrow");
  leftBtn_->sname = "left";
  rightBtn_ = templeButton("pos_right", 490, TITLE_Y);
  rightBtn_->setName("rightArrow");
  rightBtn_->sname = "right";
  addChild(leftBtn_);
  addChild(rightBtn_);
  refreshTitle();
  refreshArrows();

  need_ = std::make_shared<platform::Sprite>();
  need_->setName("needArea");
  need_->setPosition(45, NEED_Y);
  auto band = std::make_shared<platform::Quad>(550, 55, 0x000000);
  band->setAlpha(0.6);
  need_->addChild(band);
  needLabel_ = label("所需", 8, 55);
  tokenIcon_ = std::make_shared<platform::Image>(nullptr);
  tokenLabel_ = label("侠客令", 0, 80);
  tokenCount_ = label("", 0, 80);
  orLabel_ = label("或", 0, 30);
  soulIcon_ = std::make_shared<platform::Image>(nullptr);
  soulLabel_ = label("元神", 0, 55);
  soulCount_ = label("", 0, 90);
  tokenCount_->setName("tokenCount");
  soulCount_->setName("soulCount");
  need_->addChild(tokenIcon_);
  need_->addChild(soulIcon_);
  addChild(need_);

  recruitBtn_ = std::make_shared<common::KitButton>("globalBtn1", true, RECRUIT_X, BUTTON_Y, "招募");
  recruitBtn_->sname = "recruit";
  recruitBtn_->setName("recruitBtn");
  visitBtn_ = std::make_shared<common::KitButton>("globalBtn1", true, VISIT_X, BUTTON_Y, "拜访");
  visitBtn_->sname = "visit";
  visitBtn_->setName("visitBtn");
  addChild(recruitBtn_);
  addChild(visitBtn_);
  visitLine_ = std::make_shared<common::GameText>(200, 22, "拜访侠客获取侠客令", 270, 748, false, "right", 18);
  addChild(visitLine_);
  silver_ = common::sharedImage("silver");
  silver_->setPosition(475, 746);
  addChild(silver_);
  cost_ = std::make_shared<common::GameText>(90, 22, "", 505, 748, false, "left", 18);
  cost_->setName("visitCost");
  addChild(cost_);

  bookBtn_ = visitPageButton("bookBtn", 60, 235);
  breakBtn_ = visitPageButton("breakBtn", 580, 235);
  addChild(bookBtn_);
  addChild(breakBtn_);
  swapBtn_ = templeButton("expSwapBtn", 580, 555);
  swapBtn_->setName("swapBtn");
  addChild(swapBtn_);
  for (const auto& b : {leftBtn_, rightBtn_, bookBtn_, breakBtn_, swapBtn_, static_cast<common::ButtomItemPtr>(recruitBtn_),
                        static_cast<common::ButtomItemPtr>(visitBtn_)})
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroVisitUI::onButton));
  // Has to follow the controls above, because it writes to silver_, cost_ and visitBtn_ as well as
  // to the price line.
  drawNeed(Draw::Build);
  refreshSwap();

  // Added last, so that the veil and the dialog lie over the rest of the page.
  top_ = std::make_shared<platform::Sprite>();
  top_->setName("dialogLayer");
  addChild(top_);
}

HeroVisitUI::~HeroVisitUI() = default;

// Puts the text straight into need_, which must therefore exist already. An x of 0 is only a
// placeholder: drawNeed sets the real position of those labels.
common::GameTextPtr HeroVisitUI::label(const std::string& text, double x, double w, const char* align) {
  auto t = std::make_shared<common::GameText>(w, 30, text, x, 13, false, align, 25, false, 0xFFFFFF);
  need_->addChild(t);
  return t;
}

// Adds or removes the same four handlers. They are members, not temporaries, so that removal is
// given the very objects that were registered.
void HeroVisitUI::listen(bool on) {
  const auto op = on ? [](std::string_view k, const core::MsgFunc& f) { MessageManager::addListener(k, f); }
                     : [](std::string_view k, const core::MsgFunc& f) { MessageManager::removeListener(k, f); };
  op(ModuleMsgEvent::GET_HERO, onRecruit_);
  op(ModuleMsgEvent::GET_TOKEN_START, onVisit_);
  op(events::DataEvent::ROLE_DATA_CHANGE, onRole_);
  op(ModuleMsgEvent::CHILD_MOD_CLOSE, onClose_);
}

void HeroVisitUI::destroy() {
  if (!_enterModName.empty()) {
    const std::string page = _enterModName;
    // Cleared before the child is destroyed, so an onChildClose that arrives meanwhile finds no
    // name and does not destroy it a second time.
    _enterModName.clear();
    if (auto m = ModuleManager::getModule(page, false)) m->destroy();
  }
  listen(false);
  closeDialog();
  // A veil still up means onRecruit has locked the HUD, as on the tour's path without a dialog.
  // Without this the HUD would stay locked after the page is gone.
  if (veil_) {
    veil_->removeFromParent();
    veil_.reset();
    if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
  }
  cards_.clear();
  View::destroy();
}

// Answers an empty array for a page out of range or a group that is not an array, so callers can
// take its size without checking.
Value HeroVisitUI::group(int page) const {
  if (page < 0 || page >= static_cast<int>(LEVEL_GROUP.size())) return Value::array();
  const Value g = groups_.at(static_cast<std::size_t>(LEVEL_GROUP[page]));
  return g.isArray() ? g : Value::array();
}

int HeroVisitUI::cardCount(int page) const { return static_cast<int>(group(page).size()); }

// Gives 0 both when only the first group is filled and when none is; refreshArrows hides the right
// arrow in either case.
int HeroVisitUI::lastPage() const {
  int last = 0;
  for (int p = 0; p < static_cast<int>(LEVEL_GROUP.size()); ++p)
    if (cardCount(p) > 0) last = p;
  return last;
}

// Null when the group has no cards, since current_ is then 0 and cards_ is empty. Callers test for
// it before reading any hero data.
HeroVisitBoxPtr HeroVisitUI::currentCard() const {
  if (current_ < 0 || current_ >= static_cast<int>(cards_.size())) return nullptr;
  return cards_[static_cast<std::size_t>(current_)];
}

// Replaces the row with the cards of page_. It leaves the price line and the swap button alone, so
// a caller that changes group must refresh those afterwards.
void HeroVisitUI::buildCards(int index) {
  for (const auto& c : cards_) c->removeFromParent(true);
  cards_.clear();
  scroll_->content()->removeChildren(0, -1, true);
  const Value entries = group(page_);
  const int n = static_cast<int>(entries.size());
  // The content spans one page either side of the cards, so the last card can be centred.
  auto span = std::make_shared<platform::Quad>(PAGE_W * (n + 1), CAROUSEL_H, 0x000000);
  // The span only gives the content its width: it is invisible and lets touches through to the
  // cards.
  span->setAlpha(0);
  span->setTouchable(false);
  scroll_->addContent(span);
  for (int i = 0; i < n; ++i) {
    auto card = std::make_shared<HeroVisitBox>(entries.at(static_cast<std::size_t>(i)), role_);
    // Card i is centred when the scroll position is i * PAGE_W; updateLooks adds the one page of
    // lead-in before comparing with this value.
    card->_midPos = PAGE_W * (i + 1);
    card->setPosition(card->_midPos, (CAROUSEL_H - HeroVisitBox::CARD_H) / 2 + 30);
    card->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroVisitUI::onCardTouch));
    scroll_->addContent(card);
    cards_.push_back(card);
  }
  scroll_->updateBounds();
  // A stored index beyond a group that has shrunk selects the last card: 7 in a group of five
  // gives 4.
  current_ = n == 0 ? 0 : std::min(index, n - 1);
  scroll_->scrollToPageIndex(index, 0, 0);
  updateLooks();
}

// Runs on each scroll event, so the cards swell and fade while the row moves, not only when it
// rests.
void HeroVisitUI::updateLooks() {
  const double pos = scroll_->horizontalScrollPosition();
  for (const auto& c : cards_) {
    const double d = std::abs(pos + PAGE_W - c->_midPos);
    const auto [scale, alpha] = lookAt(d);
    c->setScale(scale);
    c->setAlpha(alpha);
    // A card wholly outside the window is not drawn (a long group would otherwise draw every card).
    c->setVisible(d < CAROUSEL_W / 2 + HeroVisitBox::CARD_W / 2);
  }
}

void HeroVisitUI::refreshTitle() {
  title_->setTexture(templeTexture("title" + std::to_string(page_ + 1)), true);
  // The pivot is in unscaled units, so the scale is divided out of the width first; the tiny lower
  // bound avoids a division by zero. The reset on each call recentres titles of different widths.
  title_->setPivotX(title_->width() / std::max(1e-9, title_->scaleX()) / 2);
  title_->setPivotY(title_->height() / std::max(1e-9, title_->scaleY()) / 2);
  title_->setPosition(320, TITLE_Y);
}

// An arrow shows only if a filled group lies on its side, which matches onButton skipping the
// empty ones. With groups 1 and 3 filled and page 1 open, only the right arrow is seen.
void HeroVisitUI::refreshArrows() {
  bool lower = false;
  for (int p = page_ - 1; p >= 0; --p) lower = lower || cardCount(p) > 0;
  leftBtn_->setVisible(page_ > 0 && lower);
  rightBtn_->setVisible(page_ < lastPage());
}

// Writes what the player owns over what is needed, such as "12/30". It is separate from drawNeed
// so that onRole can renew the numbers without touching captions or layout.
void HeroVisitUI::drawCounts() {
  const auto card = currentCard();
  if (!card) {
    tokenCount_->setText("");
    soulCount_->setText("");
    return;
  }
  const Value rd = card->_recruitData;
  const std::string sum = rd["sum_number"].toText();
  const int k = TempleKit::tokenNumber(rd["token_item_id"]);
  // Token number 0 means the hero takes no token, and the field is left blank.
  tokenCount_->setText(k ? std::to_string(TempleKit::tokenCount(k)) + "/" + sum : "");
  soulCount_->setText(std::to_string(DataManager::getBagNumByItemId(rd["soul_item_id"])) + "/" + sum);
}

// Lays out the price line for the current card. The reason for the redraw, passed as when, affects
// only the visit button: its picture after the right arrow, its caption after a scroll.
void HeroVisitUI::drawNeed(Draw when) {
  const auto card = currentCard();
  need_->setVisible(card != nullptr);
  if (!card) return;
  const Value rd = card->_recruitData;
  const int k = TempleKit::tokenNumber(rd["token_item_id"]);
  const bool token = k != 0;
  for (const auto& o : std::initializer_list<platform::DisplayObjectPtr>{tokenIcon_, tokenLabel_, tokenCount_, orLabel_})
    o->setVisible(token);
  silver_->setVisible(token);
  cost_->setVisible(token);
  int rank = card->_heroData["rank"].toInt();
  // With a token, the soul picture follows the rank of the soul item, not that of the hero.
  if (token) rank = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, rd["soul_item_id"])["rank"].toInt();
  soulIcon_->setTexture(HeroVisit::assetManager().getTexture("soul" + std::to_string(clampRankIndex(rank - 1))), true);
  // x is where the next group of fields begins. The token part takes 235, so the soul icon stands
  // at 300 after it and at 65 when there is no token.
  double x = 65;
  if (token) {
    tokenIcon_->setTexture(common::sharedTexture("plate" + std::to_string(k)), true);
    tokenIcon_->setPosition(x, (55 - tokenIcon_->height()) / 2);
    tokenLabel_->setX(x + 45);
    tokenCount_->setX(x + 120);
    orLabel_->setX(x + 200);
    x += 235;
  }
  soulIcon_->setPosition(x, (55 - soulIcon_->height()) / 2);
  soulLabel_->setX(x + 45);
  soulCount_->setX(x + 100);
  drawCounts();

  if (token) {
    // Kept for the money check in onVisit.
    lastCost_ = rd["visit_cost"].toInt();
    cost_->setText(rd["visit_cost"].toText());
    // Moving right can reach a group above the player's level; its first card stands for the whole
    // group. At level 25 a first card needing 30 turns the button grey.
    bool grey = false;
    if (when == Draw::RightArrow && !cards_.empty())
      grey = cards_.front()->_recruitData["recruit_need_lv"].toInt() > role_["level"].toInt();
    visitBtn_->changeImg(common::sharedTexture(grey ? "globalBtn3" : "globalBtn1"));
    visitBtn_->setCaption("拜访" + colourWord(k) + "侠");
  } else {
    visitBtn_->changeImg(common::sharedTexture("globalBtn3"));
    // Without a token the colour comes from the hero's rank once a scroll has come to rest: rank 3
    // gives index 2, purple. In the other cases the caption is fixed.
    visitBtn_->setCaption(when == Draw::Rest ? "拜访" + colourWord(card->_heroData["rank"].toInt() - 1) + "侠" : "拜访紫侠");
  }
}

void HeroVisitUI::refreshSwap() {
  const auto card = currentCard();
  const bool token = card && TempleKit::tokenNumber(card->_recruitData["token_item_id"]) != 0;
  // The name picks both the picture and the branch onButton takes, so the two cannot drift apart.
  swapBtn_->sname = token ? "expSwapBtn" : "soulSwapBtn";
  swapBtn_->changeImg(templeTexture(swapBtn_->sname));
  swapBtn_->setVisible(card != nullptr);
}

void HeroVisitUI::onScroll(platform::Event&) { updateLooks(); }

void HeroVisitUI::onScrollComplete(platform::Event&) {
  const int n = static_cast<int>(cards_.size());
  const int idx = scroll_->horizontalPageIndex();
  // The row can come to rest past the last card: with five cards, index 5 is sent back to 4. The
  // work below waits for the end of that second scroll.
  if (n > 0 && idx >= n) {
    scroll_->scrollToPageIndex(n - 1, 0, 0.5);
    return;
  }
  current_ = std::clamp(idx, 0, std::max(0, n - 1));
  updateLooks();
  drawNeed(Draw::Rest);
}

// Saves group and card for the next constructor call, so the player returns to the same hero.
void HeroVisitUI::storePos() {
  DataManager::setData("VisitPos", Value::object({{"page", page_}, {"index", current_}}));
}

void HeroVisitUI::onCardTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // A finger lifted while the row is still moving ends a drag, not a tap on a card.
  if (!te || scroll_->isScrolling()) return;
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    const auto card = cards_[i];
    if (e.currentTarget() != card.get() || !te->getTouch(card.get(), platform::TouchPhase::Ended)) continue;
    const int need = card->_recruitData["recruit_need_lv"].toInt();
    if (need > role_["level"].toInt()) {
      TempleKit::toast(std::to_string(need) + "级开放");
      return;
    }
    current_ = static_cast<int>(i);
    storePos();
    // Blocks the page beneath the hero's details; onChildClose makes it touchable again. The name
    // set next lets onChildClose and destroy close that child.
    setTouchable(false);
    _enterModName = ModuleName::HERO_INFO;
    ModuleManager::enterModule(ModuleName::HERO_INFO,
                               Value::object({{"choseHero", card->_heroData},
                                              {"role", role_},
                                              {"recruitData", card->_recruitData},
                                              {"type", 1}}));
    return;
  }
}

// Drops the stored place, which belonged to the group being left, and starts the new one at its
// first card. The caller redraws the price line, because only it knows which arrow was pressed.
void HeroVisitUI::moveTo(int page) {
  page_ = page;
  DataManager::setData("VisitPos", Value::null());
  buildCards(0);
  refreshTitle();
  refreshArrows();
}

void HeroVisitUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // A branch below can lead to this page being destroyed while the handler is still running, so a
  // reference is held until it returns.
  auto keep = shared();
  const common::ButtomItemPtr buttons[] = {leftBtn_, rightBtn_, bookBtn_, breakBtn_, swapBtn_, recruitBtn_, visitBtn_};
  for (const auto& b : buttons) {
    if (e.currentTarget() != b.get() || !te->getTouch(b.get(), platform::TouchPhase::Ended)) continue;
    const std::string which = b->sname;
    if (which == "right" || which == "left") {
      const int step = which == "right" ? 1 : -1;
      // Steps over empty groups: from page 1 with page 2 empty and page 3 filled, the right arrow
      // lands on 3. If none is filled that way, nothing moves.
      for (int p = page_ + step; p >= 0 && p < static_cast<int>(LEVEL_GROUP.size()); p += step) {
        if (cardCount(p) == 0) continue;
        moveTo(p);
        drawNeed(which == "right" ? Draw::RightArrow : Draw::Arrow);
        refreshSwap();
        break;
      }
    } else if (which == "bookBtn" || which == "breakBtn") {
      setTouchable(false);
      const std::string page = which == "bookBtn" ? ModuleName::HERO_BOOK : ModuleName::HERO_BREAK_LIST;
      // The temple destroys this page while the change is dispatched.
      MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CHANGE, page);
      ModuleManager::enterModule(page);
      // Leaves here so that refreshTitle does not run on a page that has been torn down.
      return;
    } else if (which == "expSwapBtn") {
      _enterModName = ModuleName::EXP_SWAP;
      ModuleManager::enterModule(ModuleName::EXP_SWAP);
    } else if (which == "soulSwapBtn") {
      const auto card = currentCard();
      if (!card) return;
      _enterModName = ModuleName::SOUL_SWAP;
      ModuleManager::enterModule(ModuleName::SOUL_SWAP,
                                 Value::object({{"type", card->_recruitData["recruit_id"].toInt()}}));
    } else if (which == "recruit") {
      onRecruit();
    } else if (which == "visit") {
      onVisit();
    }
    refreshTitle();
    return;
  }
}

// Checks ownership, level and then stock, and stops with a message at the first that fails. Only
// after all three pass is the HUD locked.
void HeroVisitUI::onRecruit() {
  const auto card = currentCard();
  if (!card) return;
  const Value rd = card->_recruitData;
  if (card->_getStatus == 1) return TempleKit::toast("已经招募过此侠客");
  const int need = rd["recruit_need_lv"].toInt();
  if (need > role_["level"].toInt()) return TempleKit::toast(std::to_string(need) + "级开放");
  const std::int64_t souls = DataManager::getBagNumByItemId(rd["soul_item_id"]);
  const std::int64_t sum = rd["sum_number"].toInt64();
  const int kind = TempleKit::tokenNumber(rd["item_id"]);
  std::string text;
  if (kind == 0) {
    if (sum > souls) return TempleKit::toast("元神数量不足");
    text = "是否确认招募此侠士？";
  } else {
    // Tokens make up for missing souls: with 12 souls and 5 tokens a hero costing 15 can be had,
    // one costing 20 cannot.
    if (sum > souls + TempleKit::tokenCount(kind)) return TempleKit::toast("侠客令及元神数量不足，拜访可获得侠客令");
    text = "是否确认招募此侠士？（招募侠士优先消耗侠客令）";
  }
  // An existing veil is reused, so the HUD is locked once for each veil put up.
  if (!veil_) {
    veil_ = std::make_shared<platform::Quad>(640, 960, 0x000000);
    veil_->setAlpha(0.7);
    veil_->setName("recruitVeil");
    top_->addChild(veil_);
    if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
  }
  if (kind != 0 && (guide::Guide10::step == 4 || guide::Guide16::step == 4)) {
    // The tour's recruit step: no dialog; the veil stays until the showcase replaces the page.
    sendRecruit();
    return;
  }
  closeDialog();
  dialog_ = std::make_shared<common::PublicAlert>(3, text);
  const auto b = dialog_->getBounds(dialog_.get());
  // Subtracting b.x and b.y allows for contents that do not start at the origin: with a width of
  // 400 and b.x of -20, x becomes 140 and the visible edge sits at 120.
  dialog_->setPosition((640 - b.width) / 2 - b.x, (960 - b.height) / 2 - b.y);
  dialog_->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &HeroVisitUI::onDialogOk));
  dialog_->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &HeroVisitUI::onDialogClose));
  top_->addChild(dialog_);
}

// Does nothing without a dialog, so onRecruit, destroy and the dialog handlers can all call it
// freely. Veil and HUD lock are left to the caller.
void HeroVisitUI::closeDialog() {
  if (!dialog_) return;
  dialog_->removeEventListener(common::PublicAlert::OK, platform::EventListener(this, &HeroVisitUI::onDialogOk));
  dialog_->removeEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &HeroVisitUI::onDialogClose));
  dialog_->removeFromParent(true);
  dialog_.reset();
}

// Serves both answers, since onDialogOk calls it first. The page is held because the dialog is
// taken apart inside its own event.
void HeroVisitUI::onDialogClose(platform::Event&) {
  auto keep = shared();
  closeDialog();
  if (veil_) {
    veil_->removeFromParent();
    veil_.reset();
  }
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

void HeroVisitUI::onDialogOk(platform::Event& e) {
  onDialogClose(e);
  sendRecruit();
}

void HeroVisitUI::sendRecruit() {
  const auto card = currentCard();
  if (!card) return;
  // Saved before the request, because a successful recruit leads away from this page.
  storePos();
  TempleKit::showBar(TempleKit::REPLY_WAIT_MS);
  TempleKit::send(Value::object({{"mod", 3}, {"act", 7}, {"hero_id", card->_heroData["id"]}}));
}

// Frees the page and the waiting bar before looking at the error, so a refused recruit does not
// leave the player stuck.
void HeroVisitUI::onRecruitReply(const platform::Args& args) {
  setTouchable(true);
  TempleKit::hideBar();
  const Value reply = args.empty() ? Value() : args.front();
  if (!reply["err"].isNullish()) return;
  const auto card = currentCard();
  if (!card) return;
  const Value skill = DataManager::getConfigDataById(DataManager::T_SKILL, card->_heroData["action_skill"]);
  const std::string text = skill["skill_name"].toText() + "\n" + skill["simple_detail"].toText();
  MessageManager::dispatch(ModuleMsgEvent::SCENE_FUN_OPEN,
                           Value::object({{"data", Value::object({{"new_scene", card->_recruitData["hero_id"]},
                                                                  {"text", text},
                                                                  {"type", 1}})}}));
}

// Compares the silver with the fee drawNeed last noted, then sends the request; onVisitReply
// handles the answer.
void HeroVisitUI::onVisit() {
  const auto card = currentCard();
  if (!card) return;
  if (role_["money"].toInt64() < lastCost_) return TempleKit::toast("银币不足，典当可以兑换银币");
  TempleKit::showBar(TempleKit::REPLY_WAIT_MS);
  TempleKit::send(Value::object({{"mod", 3}, {"act", 17}, {"hero_id", card->_heroData["id"]}}));
}

void HeroVisitUI::onVisitReply(const platform::Args& args) {
  auto keep = shared();
  TempleKit::hideBar();
  // Written while the page still exists, and before the error test, so the place is kept for a
  // failed visit too.
  storePos();
  const Value reply = args.empty() ? Value() : args.front();
  if (!reply["err"].isNullish()) return;
  // Taken into a local, so it can still be handed to the next module once this page is gone.
  const Value visit = reply["data"]["visit"];
  // The temple destroys this page while the change is dispatched.
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CHANGE, std::string(ModuleName::GET_TOKEN));
  ModuleManager::enterModule(ModuleName::GET_TOKEN, visit);
}

// Renews the counts at once, but not the row of cards; the fresh groups take effect at the next
// arrow press.
void HeroVisitUI::onRole(const platform::Args&) {
  role_ = TempleKit::role();
  groups_ = DataManager::getCanShowVisitHero(role_["level"]);
  drawCounts();
}

// Closes the child this page opened, clearing the name first as destroy does, and lifts the touch
// block set when it was opened.
void HeroVisitUI::onChildClose(const platform::Args&) {
  if (!_enterModName.empty()) {
    const std::string page = _enterModName;
    _enterModName.clear();
    if (auto m = ModuleManager::getModule(page, false)) m->destroy();
  }
  setTouchable(true);
}

}  // namespace modules::heroVisit
