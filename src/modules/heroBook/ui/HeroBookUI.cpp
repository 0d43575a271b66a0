/*
 * Runs the book screen from loading to teardown. The constructor reads the role and the pages and
 * asks for the portrait pictures; each answer, good or bad, counts down pending_, and at zero
 * build creates the widgets and draws the first page. From then on touches change page_, open a
 * dialog or send a request, while data messages redraw the texts they concern. Dialogs share one
 * overlay and replace each other, so each is opened through closeDialogs and then lock. destroy
 * undoes the listeners, the tween and the shared textures in an order that matters.
 */
#include "modules/heroBook/ui/HeroBookUI.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "conf/GameConfig.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/GotoRechargeAlert.h"
#include "modules/common/WidgetTextures.h"
#include "modules/heroBook/HeroBook.h"
#include "modules/heroBook/ui/BookRows.h"
#include "modules/heroTemple/HeroTemple.h"
#include "modules/heroTemple/TempleKit.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/display/TouchEvent.h"
#include "platform/texture/Texture.h"
#include "platform/util/Trace.h"

namespace modules::heroBook {

using core::MessageManager;
using data::DataManager;
using heroTemple::TempleKit;
using platform::Value;

namespace {

// Length of one fade of the glow between full and no opacity.
constexpr double GLOW_SECONDS = 1;
// Labels by attribute id 1 to 4 and the book row's and roll row's fields for them.
constexpr int kAttrIds[4] = {1, 2, 3, 4};
// Also used to name the value and step texts, as in "value_hp".
constexpr const char* kValueField[4] = {"hp", "agile", "attk", "df"};
constexpr const char* kStepField[4] = {"hp_step", "agile_step", "attk_step", "df_step"};

// Key of a portrait in the shared texture store; "map0" is the picture of an empty slot.
std::string mapName(int id) { return "map" + std::to_string(id); }

platform::TexturePtr bookTexture(const std::string& name) { return HeroBook::assetManager().getTexture(name); }
platform::TexturePtr templeTexture(const std::string& name) {
  return heroTemple::HeroTemple::assetManager().getTexture(name);
}

common::GameTextPtr text(double w, const std::string& t, double x, double y, const std::string& align = "left", int size = 20,
                         std::uint32_t colour = 0xFFFFFF) {
  return std::make_shared<common::GameText>(w, 28, t, x, y, false, align, size, false, colour);
}

// Places a dialog of the given size in the middle of the 640 by 960 stage: 400 by 300 lands at
// (120, 330).
template <class T>
void centre(const std::shared_ptr<T>& dialog, double w, double h) {
  dialog->setPosition((640 - w) / 2, (960 - h) / 2);
}

}  // namespace

HeroBookUI::HeroBookUI()
    : onBook_(this, &HeroBookUI::onBook), onBag_(this, &HeroBookUI::onBag), onReply_(this, &HeroBookUI::onReply) {
  setName("heroBookUI");
  // The temple normally closed the recruitment page already.
  if (auto visit = core::ModuleManager::getModule(core::ModuleName::HERO_VISIT, false)) visit->destroy();
  role_ = TempleKit::role();
  pages_ = BookRows::pages();
  // page_ starts at 1; when no such roll has a page, the lowest one is taken, so pages 2 and 3
  // open at 2. With no pages at all it stays 1 and the page is drawn without portraits.
  if (!pages_.empty() && !pages_.count(page_)) page_ = pages_.begin()->first;
  // Messages may arrive from here on, before build has made any widget, which is why
  // drawAttributes and drawItemCount check for that first.
  MessageManager::addListener(events::DataEvent::BOOK_DATA_CHANGE, onBook_);
  MessageManager::addListener(events::DataEvent::BAG_DATA_CHANGE, onBag_);
  MessageManager::addListener(events::ModuleMsgEvent::BOOK_LEVEL, onReply_);
  pageLayer_ = std::make_shared<platform::Sprite>();
  addChild(pageLayer_);
  overlay_ = std::make_shared<common::LockLayer>();
  addChild(overlay_);
  // Comes last because build can run inside this call, when no picture has a path, and it uses
  // pageLayer_ and overlay_.
  loadPictures();
}

HeroBookUI::~HeroBookUI() = default;

// Asks for each distinct picture once, however many rolls name the hero. Rolls {5, 7} and {7, 9}
// give the ids 0, 5, 7 and 9, so pending_ starts at 4.
void HeroBookUI::loadPictures() {
  std::set<int> ids;
  for (const auto& [roll, list] : pages_)
    for (int id : list) ids.insert(id);
  // The empty-slot picture is needed even when no roll has an empty slot, as it stands in for
  // portraits that fail.
  ids.insert(0);
  // Set to the full count before the loop: a missing path is reported at once, and counting up
  // while looping could reach zero and build too early.
  pending_ = ids.size();
  for (int id : ids) {
    const auto path = core::ResourceManager::pathWithId(core::Config::IMAGES_PATH + "mapImg/", Value(id), ".jpg");
    if (!path) {
      onPictureFailed(Value::object({{"id", id}}));
      continue;
    }
    core::ResourceManager::loadTempRes(*path, core::TempResCallback(this, &HeroBookUI::onPicture), Value::object({{"id", id}}),
                                       false, core::TempResFailure(this, &HeroBookUI::onPictureFailed));
  }
}

void HeroBookUI::onPicture(const core::ResContent& content, const Value& args) {
  // An answer can come after the page was destroyed; adding a texture then would leave it in the
  // shared store with nobody to remove it.
  if (destroyed_) return;
  const int id = args["id"].toInt();
  // The surface stays with the content, so the texture is made from a copy.
  auto texture = content.picture ? platform::Texture::fromSurface(SDL_DuplicateSurface(content.picture.get())) : nullptr;
  if (!texture) {
    // onPictureFailed does the counting in this case, so returning here keeps one picture from
    // being counted twice.
    onPictureFailed(args);
    return;
  }
  auto& shared = core::Global::assetManager();
  // A name already in the store is used as it is and not noted in added_, so destroy won't remove
  // a texture that something else put there.
  if (!shared.getTexture(mapName(id))) {
    shared.addTexture(mapName(id), texture);
    added_.push_back(mapName(id));
  }
  arrived();
}

// A failure counts as an answer too; otherwise one bad picture would keep the page from being
// built. The id goes to failed_, and drawPage then shows the empty-slot picture for it.
void HeroBookUI::onPictureFailed(const Value& args) {
  if (destroyed_) return;
  JH_TRACE("book", "portrait picture ", args["id"].toText(), " failed: shown as an empty slot");
  failed_.insert(args["id"].toInt());
  arrived();
}

// Builds on the answer that brings pending_ to zero; built_ rules out a second build.
void HeroBookUI::arrived() {
  if (pending_ > 0) --pending_;
  if (pending_ == 0 && !built_) build();
}

// Makes a button on the page layer with onButton as its touch handler. onButton finds the pressed
// one in its own list, so a new button has to be added there as well.
common::ButtomItemPtr HeroBookUI::button(platform::TexturePtr texture, double x, double y, const std::string& caption,
                                         const std::string& name) {
  auto b = std::make_shared<common::ButtomItem>(std::move(texture), true, x, y, caption);
  b->setName(name);
  b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBookUI::onButton));
  pageLayer_->addChild(b);
  return b;
}

// Creates the widgets once; later changes only set texts and textures or rebuild the portraits.
// The order of adding is the order of drawing, so the portrait layer goes in first and lies under
// the rest.
void HeroBookUI::build() {
  built_ = true;
  portraitLayer_ = std::make_shared<platform::Sprite>();
  pageLayer_->addChild(portraitLayer_);
  title_ = std::make_shared<platform::Image>(nullptr);
  title_->setName("bookTitle");
  pageLayer_->addChild(title_);
  leftArrow_ = button(templeTexture("pos_right"), 140, 160, "", "bookLeft");
  // Both arrows use the right-pointing picture; half a turn makes this one point left.
  leftArrow_->setRotation(M_PI);
  rightArrow_ = button(templeTexture("pos_right"), 500, 160, "", "bookRight");
  backBtn_ = button(bookTexture("backBtn"), 590, 150, "", "backBtn");

  ownedText_ = text(300, "", 30, 480);
  ownedText_->setName("ownedCount");
  pageLayer_->addChild(ownedText_);
  auto capNote = text(640, "招募新侠客提升英雄录等级上限", 0, 510, "center", 18);
  capNote->setName("capNote");
  capNote->keepBox();
  pageLayer_->addChild(capNote);
  auto lv = std::make_shared<platform::Image>(bookTexture("lv"));
  lv->setPosition(30, 540);
  pageLayer_->addChild(lv);
  levelText_ = text(120, "", 80, 542);
  levelText_->setName("bookLevel");
  pageLayer_->addChild(levelText_);
  bar_ = std::make_shared<common::ExpBox>();
  bar_->setPosition(200, 545);
  pageLayer_->addChild(bar_);
  expText_ = text(common::ExpBox::FILL_W, "", 200, 545, "center", 18);
  expText_->setName("bookExp");
  expText_->keepBox();
  pageLayer_->addChild(expText_);
  for (int i = 0; i < 4; ++i) {
    // Two columns by two rows: index 0 is at (40, 578), 1 at (320, 578), 2 at (40, 608) and 3 at
    // (320, 608). Value and step follow 60 and 150 to the right of the label.
    const double x = 40 + 280 * (i % 2), y = 578 + 30 * (i / 2);
    pageLayer_->addChild(text(60, std::string(conf::GameConfig::PRO_TO_ID[static_cast<std::size_t>(kAttrIds[i])]), x, y));
    values_[i] = text(90, "", x + 60, y);
    values_[i]->setName(std::string("value_") + kValueField[i]);
    pageLayer_->addChild(values_[i]);
    steps_[i] = text(90, "", x + 150, y, "left", 20, 0x00E414);
    steps_[i]->setName(std::string("step_") + kValueField[i]);
    pageLayer_->addChild(steps_[i]);
  }
  auto levelNote = text(640, "(英雄录升级提升上阵侠客属性)", 0, 640, "center", 18);
  levelNote->setName("levelNote");
  levelNote->keepBox();
  pageLayer_->addChild(levelNote);

  // Glow and stamp are made here but not added to the page; drawPage does that when the roll is
  // complete.
  glow_ = std::make_shared<platform::Image>(bookTexture("fullBg"));
  glow_->setName("fullBg");
  // The pivot in the middle lets the glow share the prize button's coordinates, (575, 490).
  glow_->setPivotX(glow_->width() / 2);
  glow_->setPivotY(glow_->height() / 2);
  glow_->setPosition(575, 490);
  stamp_ = std::make_shared<platform::Image>(bookTexture("hasGet"));
  stamp_->setName("hasGet");
  // Above the cap note, whose end it would hide lower down.
  stamp_->setPosition(430, 435);
  prizeBtn_ = button(bookTexture("prizeBtn"), 575, 490, "", "prizeBtn");

  // The row stands below the level note and its two buttons apart: the pack's button is 180
  // wide, wider than the 170 between the row's centres.
  soulBtn_ = button(common::sharedTexture("globalBtn1"), 90, 705, "元神升级", "soulBtn");
  levelBtn_ = button(common::sharedTexture("globalBtn1"), 272, 705, "银币升级", "levelBtn");
  moreBtn_ = button(bookTexture("moreTimes"), 415, 705, "", "moreTimes");
  chose_ = std::make_shared<common::ChoseBox>(1);
  chose_->setName("goldBox");
  chose_->setPosition(480, 685);
  chose_->addEventListener(common::ChoseBox::CHOSE_CHANGE, platform::EventListener(this, &HeroBookUI::onChose));
  pageLayer_->addChild(chose_);
  pageLayer_->addChild(text(60, "元宝", 528, 693));
  Value item = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, Value(ITEM_ID));
  // The row is cloned before item_id is set, so the configuration table keeps its own row
  // unchanged; without a row a bare record with the id is used.
  item = item.isObject() ? item.clone() : Value::object({{"id", ITEM_ID}});
  item.set("item_id", ITEM_ID);
  itemBox_ = std::make_shared<common::ItemBox>(item);
  itemBox_->setName("item265");
  itemBox_->setScale(0.5);
  itemBox_->setPosition(30, 745);
  itemBox_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBookUI::onItem));
  pageLayer_->addChild(itemBox_);
  itemCount_ = text(60, "", 80, 755, "left", 18);
  itemCount_->setName("item265Count");
  pageLayer_->addChild(itemCount_);
  priceIcon_ = std::make_shared<platform::Image>(common::sharedTexture("silver"));
  priceIcon_->setName("priceIcon");
  priceIcon_->setPosition(200, 755);
  pageLayer_->addChild(priceIcon_);
  priceText_ = text(120, "", 235, 755);
  priceText_->setName("price");
  pageLayer_->addChild(priceText_);
  overlay_->raise();

  // The drawing methods use the buttons, icons and texts without null checks, so they run only
  // after all of them exist.
  drawPrice();
  drawItemCount();
  drawPage();
}

// Redraws the current page from page_, role_, pages_ and failed_. The old portraits are thrown
// away and made anew, then the title, the completion marks, the arrows and the attributes follow.
void HeroBookUI::drawPage() {
  if (!built_) return;
  for (const auto& p : portraits_)
    p.picture->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBookUI::onPortrait));
  portraitLayer_->removeChildren(0, -1, true);
  portraits_.clear();
  const auto it = pages_.find(page_);
  // A page_ without an entry gives an empty list: no portraits, a count of 0/0 and no completion
  // marks.
  const std::vector<int> ids = it == pages_.end() ? std::vector<int>() : it->second;
  int owned = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Portrait p;
    p.id = ids[i];
    const bool mine = BookRows::owns(role_, p.id);
    owned += mine ? 1 : 0;
    // Only the picture depends on this; p.id keeps the real hero id, so a hero whose picture
    // failed can still be pressed for the card.
    const bool usable = p.id != 0 && !failed_.count(p.id);
    p.picture = std::make_shared<platform::Image>(common::sharedTexture(usable ? mapName(p.id) : mapName(0)));
    p.picture->setName("portrait" + std::to_string(i));
    p.picture->setWidth(PORTRAIT_W);
    p.picture->setHeight(PORTRAIT_H);
    // Slot 0 starts at 23 and slot 5 at 523, ending at 616 on the 640 wide stage.
    const double x = 23 + PORTRAIT_STEP * static_cast<double>(i);
    p.picture->setPosition(x, PORTRAIT_Y);
    p.picture->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBookUI::onPortrait));
    portraitLayer_->addChild(p.picture);
    // The veil marks a hero not owned; an owned hero whose picture failed keeps the roll complete.
    if (!mine) {
      p.veil = std::make_shared<platform::Quad>(PORTRAIT_W, PORTRAIT_H, 0x000000);
      p.veil->setAlpha(0.7);
      // The veil lies over the picture, so it must let touches through for the card of a hero not
      // owned to open.
      p.veil->setTouchable(false);
      p.veil->setPosition(x, PORTRAIT_Y);
      portraitLayer_->addChild(p.veil);
    }
    portraits_.push_back(p);
  }
  ownedText_->setText("侠客人数 " + std::to_string(owned) + "/" + std::to_string(ids.size()));
  title_->setTexture(templeTexture("title" + std::to_string(page_)), true);
  // Centred after the texture is set, since the width of the new title is needed.
  title_->setPosition((640 - title_->width()) / 2, 145);
  // The glow and the stamp only on a complete page.
  platform::Juggler::main().removeTweens(glow_.get());
  glow_->removeFromParent();
  stamp_->removeFromParent();
  // complete reads the portraits made above, so this check can't move before the loop.
  if (complete()) {
    // The previous fade may have stopped at any opacity, so the glow starts again from full.
    glow_->setAlpha(1);
    // Inserted at the prize button's own index, which puts the glow directly beneath it.
    pageLayer_->addChildAt(glow_, pageLayer_->getChildIndex(prizeBtn_.get()));
    pageLayer_->addChild(stamp_);
    auto fade = platform::Tween::create(GLOW_SECONDS);
    fade->animate(glow_, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 0.0);
    fade->setRepeatCount(0).setReverse(true);
    fade->bindLife(lifeToken());
    platform::Juggler::main().add(fade);
  }
  drawArrows();
  drawAttributes();
}

// A portrait without a veil is an owned hero, so one veil is enough to say no. An empty list isn't
// complete, which also covers the time before the first drawPage.
bool HeroBookUI::complete() const {
  if (portraits_.empty()) return false;
  for (const auto& p : portraits_)
    if (p.veil) return false;
  return true;
}

// The map is sorted by roll id, so its first and last keys tell whether a page exists on either
// side. With pages 1, 2 and 3, page 1 shows only the right arrow and page 2 both.
void HeroBookUI::drawArrows() {
  const bool lower = !pages_.empty() && pages_.begin()->first < page_;
  const bool higher = !pages_.empty() && pages_.rbegin()->first > page_;
  for (auto [arrow, on] : {std::pair{leftArrow_, lower}, std::pair{rightArrow_, higher}}) {
    // An arrow is added or removed only when its state changes, so one already shown keeps its
    // place among the children.
    if (on && !arrow->parent()) pageLayer_->addChild(arrow);
    if (!on && arrow->parent()) arrow->removeFromParent();
  }
}

void HeroBookUI::drawAttributes() {
  if (!built_) return;
  const Value book = BookRows::bookRow(page_);
  // The bonus per level comes from the roll's own row, so it can be shown while the role has no
  // book row and the other texts read "--".
  const Value roll = BookRows::rollRow(page_);
  const bool has = book.isObject();
  for (int i = 0; i < 4; ++i) {
    values_[i]->setText(has ? book[kValueField[i]].toText() : "--");
    steps_[i]->setText("+" + (roll[kStepField[i]].isNullish() ? std::string("0") : roll[kStepField[i]].toText()));
  }
  if (has) {
    levelText_->setText(book["curr_level"].toText() + "/" + book["max_level"].toText());
    expText_->setText(book["curr_exp"].toText() + "/" + book["next_exp"].toText());
    bar_->setVal(book["curr_exp"].toNumber(), book["next_exp"].toNumber());
  } else {
    levelText_->setText("--/--");
    expText_->setText("--/--");
    bar_->setVal(0, 0);
  }
}

// Fits the caption, the icon and the price to the gold box. The gold price is looked up by its
// cost type; the silver one is the constant.
void HeroBookUI::drawPrice() {
  const bool g = gold();
  levelBtn_->_text->setText(common::ButtomItem::spacedCaption(g ? "元宝升级" : "银币升级"));
  priceIcon_->setTexture(common::sharedTexture(g ? "gold" : "silver"), true);
  priceText_->setText(g ? DataManager::getCostNumByTypeAndTime(Value(GOLD_COST_TYPE)) : std::to_string(NEED_SLIVER));
}

std::string HeroBookUI::levelCaption() const { return levelBtn_ && levelBtn_->_text ? levelBtn_->_text->text() : std::string(); }

void HeroBookUI::drawItemCount() {
  if (itemCount_) itemCount_->setText(std::to_string(DataManager::getBagNumByItemId(Value(ITEM_ID))));
}

// Steps along the existing pages, not by adding to the id: with pages 1 and 3, a step forward from
// 1 leads to 3. Only the sign of the step counts, and at either end nothing happens.
void HeroBookUI::moveTo(int step) {
  auto it = pages_.find(page_);
  if (it == pages_.end()) return;
  if (step > 0) {
    if (++it == pages_.end()) return;
  } else {
    if (it == pages_.begin()) return;
    --it;
  }
  page_ = it->first;
  drawPage();
}

void HeroBookUI::lock() { overlay_->lock(); }

void HeroBookUI::unlock() {
  // closeDialogs comes here even when no dialog was open, so an overlay that isn't locked is left
  // alone.
  if (overlay_->locked()) overlay_->unlock();
}

// Asks for a level-up of the current roll, paid in gold (type 3) or silver (type 1). A times of 0
// leaves the field out, as the single level-up does. With gold chosen on page 2, a batch of 10
// sends type 3, roll_id 2 and times 10. The bar shown here is hidden by onReply.
void HeroBookUI::sendLevelUp(int times) {
  Value req = Value::object({{"mod", 3}, {"act", 6}, {"type", gold() ? 3 : 1}, {"roll_id", page_}});
  if (times > 0) req.set("times", times);
  TempleKit::showBar(TempleKit::REPLY_WAIT_MS);
  TempleKit::send(req);
}

// closeDialogs has to come before lock, because it ends by unlocking; the other way round the
// dialog would stand on an unlocked overlay. openBatch and openPrize keep the same order.
void HeroBookUI::openSoul() {
  closeDialogs();
  lock();
  soul_ = std::make_shared<SoulAlertBox>(page_);
  centre(soul_, soul_->frame->panelWidth(), soul_->frame->panelHeight());
  soul_->addEventListener(SoulAlertBox::CLOSE, platform::EventListener(this, &HeroBookUI::onSoulClose));
  overlay_->addChild(soul_);
}

void HeroBookUI::openBatch() {
  closeDialogs();
  lock();
  batch_ = std::make_shared<common::PublicAlert>(6);
  centre(batch_, batch_->frame->panelWidth(), batch_->frame->panelHeight());
  for (const char* ev : {common::PublicAlert::CLOSE, common::PublicAlert::OK, common::PublicAlert::OK1, common::PublicAlert::OK2})
    batch_->addEventListener(ev, platform::EventListener(this, &HeroBookUI::onBatch));
  overlay_->addChild(batch_);
}

void HeroBookUI::openPrize() {
  closeDialogs();
  lock();
  // The panel is given the roll row of the page shown at this moment.
  prize_ = std::make_shared<PrizeBox>(BookRows::rollRow(page_));
  centre(prize_, prize_->frame->panelWidth(), prize_->frame->panelHeight());
  prize_->addEventListener(PrizeBox::CLOSE, platform::EventListener(this, &HeroBookUI::onPrizeClose));
  overlay_->addChild(prize_);
}

void HeroBookUI::closeSoul() {
  if (!soul_) return;
  // soul_ is emptied and the listener removed before the dialog is destroyed, so a close event
  // sent during that can't lead back into this clean-up.
  auto s = std::move(soul_);
  soul_.reset();
  s->removeEventListener(SoulAlertBox::CLOSE, platform::EventListener(this, &HeroBookUI::onSoulClose));
  s->destroy();
}

// Closes whichever dialogs are open and unlocks the overlay; calling it with none open does no
// harm.
void HeroBookUI::closeDialogs() {
  closeSoul();
  if (batch_) {
    for (const char* ev : {common::PublicAlert::CLOSE, common::PublicAlert::OK, common::PublicAlert::OK1, common::PublicAlert::OK2})
      batch_->removeEventListeners(ev);
    batch_->removeFromParent(true);
    batch_.reset();
  }
  if (prize_) {
    prize_->removeEventListeners(PrizeBox::CLOSE);
    prize_->removeFromParent(true);
    prize_.reset();
  }
  unlock();
}

void HeroBookUI::onSoulClose(platform::Event&) {
  // Holds the page alive until the handler returns, whatever the closing sets off.
  auto keep = shared();
  closeDialogs();
}

void HeroBookUI::onPrizeClose(platform::Event&) {
  auto keep = shared();
  closeDialogs();
}

void HeroBookUI::onBatch(platform::Event& e) {
  auto keep = shared();
  // Copied before closeDialogs, which lets go of the alert that sent the event.
  const std::string type = e.type();
  closeDialogs();
  // The three confirm events stand for 10, 50 and 100 level-ups; a plain close matches none and
  // sends nothing.
  if (type == common::PublicAlert::OK) sendLevelUp(10);
  else if (type == common::PublicAlert::OK1) sendLevelUp(50);
  else if (type == common::PublicAlert::OK2) sendLevelUp(100);
}

void HeroBookUI::onChose(platform::Event&) { drawPrice(); }

void HeroBookUI::onItem(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // Shows the tip when the finger is lifted, not when it goes down.
  if (te && te->getTouch(itemBox_.get(), platform::TouchPhase::Ended)) TempleKit::toast(ITEM_TIP);
}

void HeroBookUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  // The back button gets this page destroyed while the handler is still running, so the object is
  // held until it returns.
  auto keep = shared();
  // Copies of the pointers, which keep the buttons alive through the loop even if an action
  // destroys the page.
  const common::ButtomItemPtr buttons[] = {leftArrow_, rightArrow_, soulBtn_, levelBtn_, moreBtn_, prizeBtn_, backBtn_};
  for (const auto& b : buttons) {
    // Acts only for the button the event belongs to, and only once the touch has ended.
    if (e.currentTarget() != b.get() || !te->getTouch(b.get(), platform::TouchPhase::Ended)) continue;
    if (b == leftArrow_) moveTo(-1);
    else if (b == rightArrow_) moveTo(1);
    else if (b == soulBtn_) openSoul();
    else if (b == levelBtn_) sendLevelUp(0);
    else if (b == moreBtn_) openBatch();
    else if (b == prizeBtn_) openPrize();
    else if (b == backBtn_) {
      // Turned off first so that a second press can't start the change again.
      setTouchable(false);
      // The temple destroys this page while the change is dispatched.
      MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE, Value(core::ModuleName::HERO_VISIT));
      core::ModuleManager::enterModule(core::ModuleName::HERO_VISIT);
    }
    return;
  }
}

// Opens the card when a finger goes down on a portrait and removes it when that same finger is
// lifted.
void HeroBookUI::onPortrait(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  for (const auto& p : portraits_) {
    if (e.currentTarget() != p.picture.get()) continue;
    if (const auto* t = te->getTouch(p.picture.get(), platform::TouchPhase::Began)) {
      // One card at a time: a second finger on a portrait is ignored while the first holds its
      // card.
      if (card_) return;
      const Value row = DataManager::getConfigDataById(DataManager::T_HERO, Value(p.id));
      // An empty slot, or a hero without a configuration row, has no card to show.
      if (p.id == 0 || !row.isObject()) return;
      card_ = std::make_shared<HeroBookBox>(row, row["id"].toText());
      // Remembered so that lifting another finger doesn't close the card.
      cardTouchId_ = t->id;
      card_->setPosition((640 - HeroBookBox::CARD_W) / 2, (960 - HeroBookBox::CARD_H) / 2);
      // Placed just under the overlay, so dialogs stay above the card.
      addChildAt(card_, getChildIndex(overlay_.get()));
      return;
    }
    // The touch began on the portrait; it ends wherever the finger is lifted.
    if (const auto* t = te->getTouch(p.picture.get(), platform::TouchPhase::Ended); t && card_ && t->id == cardTouchId_) {
      auto c = std::move(card_);
      card_.reset();
      cardTouchId_ = -1;
      c->removeFromParent(true);
    }
    return;
  }
}

// Reads role and pages afresh but redraws only the attribute texts; the veils and the owned count
// take the new role at the next drawPage.
void HeroBookUI::onBook(const platform::Args&) {
  role_ = TempleKit::role();
  pages_ = BookRows::pages();
  drawAttributes();
}

void HeroBookUI::onBag(const platform::Args&) { drawItemCount(); }

void HeroBookUI::onReply(const platform::Args& args) {
  auto keep = shared();
  // Done before the reply is looked at, so a malformed one also ends the wait.
  TempleKit::hideBar();
  const Value reply = args.empty() ? Value() : args.front();
  if (!reply.isObject()) {
    JH_TRACE("book", "level-up reply is not a record");
    return;
  }
  // A reply that is a record closes the soul dialog, one with an error included. The batch dialog
  // needs nothing here, as onBatch closed it before sending.
  if (soul_) closeDialogs();
  if (reply["err"].toText() == "need_yb") {
    auto alert = std::make_shared<common::GotoRechargeAlert>();
    centre(alert, alert->frame->panelWidth(), alert->frame->panelHeight());
    // Goes to the global alert layer and not to this page's overlay, so closeDialogs doesn't
    // manage it.
    core::Layer3DManager::getInstance().addToAlertLayer(alert);
  }
}

void HeroBookUI::destroy() {
  if (destroyed_) return;
  // Set first, so a second call returns at once and late pictures or touches find the page closed.
  destroyed_ = true;
  MessageManager::removeListener(events::DataEvent::BOOK_DATA_CHANGE, onBook_);
  MessageManager::removeListener(events::DataEvent::BAG_DATA_CHANGE, onBag_);
  MessageManager::removeListener(events::ModuleMsgEvent::BOOK_LEVEL, onReply_);
  if (glow_) platform::Juggler::main().removeTweens(glow_.get());
  // Needs the overlay still in place, since it also lifts the lock; hence before the base class
  // tears the view down.
  closeDialogs();
  card_.reset();
  for (const auto& p : portraits_)
    p.picture->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBookUI::onPortrait));
  portraits_.clear();
  // The portraits go before their textures do.
  pageLayer_->removeChildren(0, -1, true);
  // Only the names this page added are removed; portraits found in the store at loading time stay.
  for (const auto& name : added_) core::Global::assetManager().removeTexture(name);
  added_.clear();
  View::destroy();
}

}  // namespace modules::heroBook
