/*
 * Builds the role page around one chosen hero, with the row of heads, a paged strip of hero
 * pictures, the attribute box, eight item slots and two skill boxes drawn from local copies of the
 * role, hero and bag data. A tap on a head and a settled swipe both lead to chooseHero, which
 * redraws the parts that depend on the hero and keeps head row, strip and _nowPage on the same
 * index. Hero and bag pushes run dataChange, which rereads the hero and bag copies and rebuilds
 * around the same hero where he still exists. The flag _jumping keeps the page's own scroll moves
 * from being read as swipes, and _placingPages stops the attaching of pictures from re-entering
 * itself. Panels opened over the page go through openChild, which records the child's name and
 * makes the page untouchable.
 */
#include "modules/role/ui/RoleUI.h"

#include <cmath>

#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/AddSign.h"
#include "modules/common/FormationOrder.h"
#include "modules/common/HeroSlots.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageJump.h"
#include "modules/hero/ChildClose.h"
#include "modules/role/ui/AddSigns.h"
#include "modules/role/ui/TempleLinks.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace modules::role {

using core::MessageManager;
using core::ModuleName;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {
constexpr double kHeadsX = 20, kHeadsY = 110, kHeadStep = 120;
constexpr double kPicX = 151, kPicY = 240, kPicH = common::BodyArea::CARD_H;
// The row is filled up to this number with locked heads; it is a lower bound, since a wide screen
// may show more (see shownHeads).
constexpr int kMaxHeads = 5;

// Callers iterate the result without checks, so a missing or wrongly shaped list becomes an empty
// array; only the wrong shape is traced, as missing data is an ordinary state.
Value heroList() {
  Value v = data::DataManager::getData("hero_data").get("data").get("hero");
  if (v.isArray()) return v;
  if (!v.isNullish()) JH_TRACE("role", "the hero list is not a list");
  return Value::array();
}
Value bagList() {
  Value v = data::DataManager::getData("bag_data");
  if (v.isArray()) return v;
  if (!v.isNullish()) JH_TRACE("role", "the bag is not a list");
  return Value::array();
}
// Accepts whatever the sign field holds: null or an object that is not an AddSign fails the cast
// and is passed over.
void stopSign(const platform::DisplayObjectPtr& sign) {
  if (auto s = std::dynamic_pointer_cast<common::AddSign>(sign)) s->destroy();
}
// The panel arguments of an item slot.
Value slotArgs(const Value& hero, const Value& item, int pos, int kind) {
  // pos counts equipment as 1-4 and manuals as 5-8, the same numbering signs::wornIn uses; the
  // callers here pass kind 2 for equipment and 6 for manuals.
  return Value::object({{"heroData", hero}, {"itemData", item},
                        {"posData", Value::object({{"pos", pos}, {"type", kind}})}});
}
}  // namespace

// Children are added from back to front, so the order of the blocks is the stacking order. The
// data copies and the chosen hero come first because every later block reads them.
RoleUI::RoleUI() {
  _role = data::DataManager::getData("role_data");
  _heroes = heroList();
  _bag = bagList();
  const Value title = data::DataManager::getConfigDataById("user_title", _role.get("title"));
  _titleName = common::kit::field(title, "title_name");
  // The first row flagged is_main is the starting choice; without one the page is built with no
  // hero chosen.
  for (const Value& h : _heroes.items())
    if (h.get("is_main").toInt() > 0) {
      _choseHero = h;
      break;
    }

  // The header has to be the first child: buildHeads puts the head row at index 1, directly above
  // it, both now and on each rebuild.
  _header = std::make_shared<platform::Sprite>();
  _header->addChild(common::kit::image("roleHeader"));
  _header->setY(90);
  addChild(_header);

  buildHeads();

  auto frame = common::kit::image("roleFrame");
  frame->setPosition(kPicX - 11, kPicY - 10);
  addChild(frame);
  _scroller = std::make_shared<PageScroller>(PAGE_W, kPicH);
  // Runs on every change of position, including the page's own jumps that onScroll ignores, so the
  // pictures around the window are attached however the strip got there.
  _scroller->onMoved = [this] { showNearPages(); };
  _scroller->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::On);
  _scroller->setVerticalScrollPolicy(platform::ui::ScrollPolicy::Off);
  _scroller->setSnapToPages(true);
  _scroller->setPageWidth(PAGE_W);
  _scroller->setPosition(kPicX, kPicY);
  _scroller->addEventListener(platform::ui::ScrollContainer::SCROLL, EventListener(this, &RoleUI::onScroll));
  addChild(_scroller);
  buildPages();

  buildProBox();
  buildSlots();

  // Made without a move row; showSkills below fills in both boxes, as it does again whenever the
  // hero changes.
  _actionBox = std::make_shared<common::SkillBox>(_choseHero, Value::null(), common::SKILL_BOX_X,
                                                  common::MOVE_BOX_Y, 0, true);
  _actionBox->addEventListener(TouchEvent::TOUCH, EventListener(this, &RoleUI::onActionTouch));
  addChild(_actionBox);
  _passiveBox = std::make_shared<common::SkillBox>(_choseHero, Value::object({{"type", -2}}),
                                                   common::SKILL_BOX_X, common::PASSIVE_BOX_Y, 1, true);
  _passiveBox->addEventListener(TouchEvent::TOUCH, EventListener(this, &RoleUI::onPassiveTouch));
  addChild(_passiveBox);
  showSkills();

  // Each listener is kept together with its event name, because destroy has to hand the same pair
  // back to removeListener.
  auto listen = [this](const std::string& ev, core::MsgFunc f) {
    MessageManager::addListener(ev, f);
    _busListeners.emplace_back(ev, std::move(f));
  };
  listen(events::DataEvent::HERO_DATA_CHANGE, core::MsgFunc(this, &RoleUI::dataChange));
  listen(events::DataEvent::BAG_DATA_CHANGE,
         core::MsgFunc::bound(this, "bag", [this](const platform::Args& a) { dataChange(a); }));
  const std::pair<const char*, const char*> handOffs[] = {
      {"change_equip", ModuleName::EQUIP_LIST}, {"show_equip", ModuleName::EQUIP_INFO},
      {"change_gest", ModuleName::GEST_LIST},   {"show_gest", ModuleName::GEST_INFO},
      {"gest_learn", ModuleName::GEST_LEARN},   {"trans_power", ModuleName::TRANS_POWER}};
  // The event name doubles as the key of the bound function, and the lambda owns its own copy of
  // the child's name.
  for (auto [ev, child] : handOffs) {
    const std::string name = child;
    listen(ev, core::MsgFunc::bound(this, ev, [this, name](const platform::Args& a) { onHandOff(name, a); }));
  }
  listen("gest_list_close", core::MsgFunc(this, &RoleUI::onGestListClose));

  std::vector<int> occupied;
  for (const Value& h : _formation) occupied.push_back(h.get("f_position").toInt());
  _teamBtn = std::make_shared<TeamBtn>(occupied);
  // Below the last equipment slot.
  _teamBtn->setPosition(530, 650);
  _teamBtn->setLight(_choseHero.get("f_position").toInt());
  _teamBtn->addEventListener(TouchEvent::TOUCH, EventListener(this, &RoleUI::onTeamBtn));
  addChild(_teamBtn);

  // Added last, so it covers everything built so far; from here on addBelowOverlay inserts beneath
  // it instead of appending.
  _overlay = std::make_shared<platform::Sprite>();
  addChild(_overlay);
  addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &RoleUI::onAdded));
}

// The title table's overlay stays the topmost child whatever a choice or a push rebuilds.
void RoleUI::addBelowOverlay(const platform::DisplayObjectPtr& child) {
  // While the constructor has not made the overlay yet, the index is -1 and the child is simply
  // appended. Later the child takes the overlay's own index and pushes the overlay up by one.
  const int at = _overlay ? getChildIndex(_overlay.get()) : -1;
  at < 0 ? addChild(child) : addChildAt(child, at);
}

void RoleUI::onAdded(Event&) {
  // The page can be put on the stage more than once, but the message goes out only the first time.
  if (_announced) return;
  _announced = true;
  MessageManager::dispatch(SHOW_COMPLEATE);
}

// Gates the passive skill box twice: showSkills offers the add sign only when this holds, and
// onPassiveTouch shows a toast instead of the panel when it does not.
bool RoleUI::openScene10() const { return common::kit::listHolds(common::kit::field(_role, "open_scene"), "10"); }

// Fills the row in three passes: formation heroes (type 2), empty heads up to max_fight_number
// (type 1), then locked heads up to kMaxHeads (type 0). With three heroes and max_fight_number 4
// the types are 2, 2, 2, 1, 0. Heroes beyond shownHeads get no head and are reached by swiping
// only.
void RoleUI::buildHeads() {
  _formation = common::formationOrder(_heroes);
  _teamArea = std::make_shared<common::TeamArea>();
  _teamArea->setPosition(kHeadsX, kHeadsY);
  const int maxFight = _role.get("max_fight_number").toInt();
  const bool sign = signs::emptyHead(_heroes, _formation);
  const int shown = shownHeads();
  std::vector<common::TeamHeadBoxPtr> heads;
  for (const Value& h : _formation) {
    if (static_cast<int>(heads.size()) >= shown) break;
    heads.push_back(std::make_shared<common::TeamHeadBox>(h, 2));
  }
  while (static_cast<int>(heads.size()) < std::min(maxFight, shown))
    heads.push_back(std::make_shared<common::TeamHeadBox>(Value::null(), 1, 0, sign));
  while (static_cast<int>(heads.size()) < kMaxHeads) {
    auto locked = std::make_shared<common::TeamHeadBox>(Value::null(), 0);
    locked->setTouchable(false);
    heads.push_back(locked);
  }
  for (std::size_t i = 0; i < heads.size(); ++i) {
    heads[i]->setPosition(static_cast<double>(i) * kHeadStep, 0);
    _teamArea->addHeadBox(heads[i]);
  }
  _teamArea->addEventListener(common::TeamArea::HERO_CHANGE, EventListener(this, &RoleUI::onHeroChange));
  // Index 1 keeps a rebuilt row above the header but below the picture frame and all that follows;
  // a plain addChild would put it over the overlay.
  addChildAt(_teamArea, std::min<int>(numChildren(), 1));
}

// Counts a head that is only partly visible. At a width of 640, (640 - 20) / 120 is 5.17, which
// gives 6; the result never falls below kMaxHeads.
int RoleUI::shownHeads() {
  return std::max(kMaxHeads, static_cast<int>(std::ceil((core::Global::GameWidth - kHeadsX) / kHeadStep)));
}

// The signs are stopped while the heads can still be reached through the row. Resetting the
// pointer makes a second call harmless and lets clickHero see that there is no row.
void RoleUI::clearHeads() {
  if (!_teamArea) return;
  for (auto& h : _teamArea->_headBoxArr) stopSign(h->_addSign);
  _teamArea->removeFromParent(true);
  _teamArea.reset();
}

// Only the main hero's page is given the title name; the other pages get an empty one and
// different flags.
std::shared_ptr<common::BodyArea> RoleUI::makePage(const Value& h) {
  const bool main = h.get("is_main").toInt() > 0;
  auto page = main ? std::make_shared<common::BodyArea>(h, _titleName, true, 0)
                   : std::make_shared<common::BodyArea>(h, std::string(), false, 1);
  page->addEventListener(common::BodyArea::SHOW_TITLE, EventListener(this, &RoleUI::onShowTitle));
  page->addEventListener(TouchEvent::TOUCH, EventListener(this, &RoleUI::onPictureTouch));
  return page;
}

// _pages, _pageKeys and _formation run in parallel by index. A null entry in _pages means that the
// picture is not attached at the moment, not that the hero is missing.
void RoleUI::buildPages() {
  _pages.assign(_formation.size(), nullptr);
  _pageKeys.clear();
  for (const Value& h : _formation) _pageKeys.push_back(platform::json::stringify(h));
  _scroller->setPageCount(_formation.size());
  showNearPages();
}

// Keeps a picture whose hero row serialises to the same text and only moves it, so a push that
// leaves a hero unchanged does not reload him. If the order A, B becomes B, A, both pages survive
// and swap their x. Pages left unmatched are destroyed.
void RoleUI::updatePages() {
  std::vector<std::shared_ptr<common::BodyArea>> pages(_formation.size());
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < _formation.size(); ++i) {
    std::string key = platform::json::stringify(_formation[i]);
    for (std::size_t j = 0; j < _pages.size(); ++j)
      if (_pages[j] && _pageKeys[j] == key) {
        // Moving the pointer out empties the old entry, so equal rows cannot claim one page twice
        // and clearPages below spares the pages that were kept.
        pages[i] = std::move(_pages[j]);
        pages[i]->myData = _formation[i];
        pages[i]->setX(static_cast<double>(i) * PAGE_W);
        break;
      }
    keys.push_back(std::move(key));
  }
  clearPages();
  _pages = std::move(pages);
  _pageKeys = std::move(keys);
  _scroller->setPageCount(_formation.size());
  showNearPages();
}

void RoleUI::showNearPages() {
  // Adding or removing content may move the strip and call back in here; the flag drops such a
  // nested call while the loop is changing _pages.
  if (_placingPages || !_scroller) return;
  _placingPages = true;
  // At rest on page 2 the position is 2 * PAGE_W, so first is 1 and last is 3. Halfway between
  // pages 2 and 3 the range is 1 to 4. Indexes outside the vector are never visited.
  const double pos = _scroller->horizontalScrollPosition();
  // The pages the window meets, and one more on each side.
  const double first = std::floor(pos / PAGE_W) - 1, last = std::ceil((pos + PAGE_W) / PAGE_W);
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    const double at = static_cast<double>(i);
    const bool near = at >= first && at <= last;
    if (!near && _pages[i]) dropPage(i);
    if (near && !_pages[i] && i < _formation.size()) {
      auto page = makePage(_formation[i]);
      page->setX(at * PAGE_W);
      _pages[i] = page;
      _scroller->addContent(page);
    }
  }
  _placingPages = false;
}

// The entry is emptied before the page is torn down, so _pages never holds a page that is being
// destroyed.
void RoleUI::dropPage(std::size_t i) {
  auto page = std::move(_pages[i]);
  page->destroy();
  page->removeFromParent(true);
}

void RoleUI::clearPages() {
  for (auto& p : _pages) {
    if (!p) continue;
    p->destroy();
    p->removeFromParent(true);
  }
  _pages.clear();
  _pageKeys.clear();
}

void RoleUI::buildProBox() {
  _heroProBox = std::make_shared<common::HeroProBox>(3, true, true);
  _heroProBox->setPosition(common::PRO_BOX_X, common::PRO_BOX_Y);
  _heroProBox->setVal(_choseHero);
  _heroProBox->addEventListener(common::HeroProBox::GOTO_HERO_BOOK, EventListener(this, &RoleUI::onTempleLink));
  _heroProBox->addEventListener(common::HeroProBox::GOTO_HERO_BREAK, EventListener(this, &RoleUI::onTempleLink));
  addBelowOverlay(_heroProBox);
}

// The switch destroys the page: it stops hearing both links first and hands over nothing of its own.
void RoleUI::onTempleLink(Event& e) {
  const bool book = e.type() == common::HeroProBox::GOTO_HERO_BOOK;
  _heroProBox->removeEventListeners(common::HeroProBox::GOTO_HERO_BOOK);
  _heroProBox->removeEventListeners(common::HeroProBox::GOTO_HERO_BREAK);
  book ? TempleLinks::heroBook() : TempleLinks::heroBreakList();
}

// Reads the chosen hero and the bag copy, so both must be current. The boxes are filed in
// _equipBoxes and _gestBoxes, where onSlotTouch finds them again; on a rebuild clearSlots has to
// run first.
void RoleUI::buildSlots() {
  for (int p = 1; p <= 8; ++p) {
    const Value worn = signs::wornIn(_bag, _choseHero, p);
    const bool sign = signs::slot(_bag, _choseHero, p);
    auto box = common::makeSlotBox(p, worn, sign, _equipBoxes, _gestBoxes);
    box->addEventListener(TouchEvent::TOUCH, EventListener(this, &RoleUI::onSlotTouch));
    addBelowOverlay(box);
  }
}

void RoleUI::clearSlots() { common::clearSlotBoxes(_equipBoxes, _gestBoxes, stopSign); }

void RoleUI::showSkills() {
  _actionBox->changeData(_choseHero, common::moveRowOf(_choseHero));
  // Set before changeData, so that the redraw works with the current state of the scene.
  _passiveBox->needAddSign = openScene10();
  _passiveBox->changeData(_choseHero, common::shownPassiveOf(_choseHero));
}

void RoleUI::onHeroChange(Event&) { clickHero(); }

void RoleUI::clickHero() {
  // A head row without a selected box is ignored, as after selectPage has chosen a hero who has no
  // head.
  if (!_teamArea || !_teamArea->clickBox) return;
  common::TeamHeadBox* box = _teamArea->clickBox;
  if (box->_type == 1) return formationPage();
  if (box->_type != 2) return;
  chooseHero(box->myData, _teamArea->boxId);
}

// Normally selects the head and lets its HERO_CHANGE event lead to chooseHero. A formation longer
// than the row has pages without a head: with six heads and eight heroes, index 6 takes the direct
// path, where boxId is set by hand so that it still agrees with the page.
void RoleUI::selectPage(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) >= _teamArea->_headBoxArr.size() &&
      static_cast<std::size_t>(index) < _formation.size()) {
    _teamArea->setClickBox(-2);
    _teamArea->boxId = index;
    return chooseHero(_formation[static_cast<std::size_t>(index)], index);
  }
  _teamArea->setClickBox(index);
}

// The common end of every choice, whether by head or by swipe. The index must be the hero's place
// in _formation, since it is used as his page. The slots are rebuilt last, from the new
// _choseHero.
void RoleUI::chooseHero(const Value& hero, int index) {
  _choseHero = hero;
  if (_teamBtn) _teamBtn->setLight(_choseHero.get("f_position").toInt());
  _heroProBox->setVal(_choseHero);
  showSkills();
  common::jumpTo(*_scroller, PAGE_W * index, _jumping);
  _nowPage = index;
  clearSlots();
  buildSlots();
}

void RoleUI::onScroll(Event&) {
  // Moves made by the page itself raise the same event; without this check a jump would select a
  // hero again.
  if (_jumping || _pages.empty()) return;
  const int last = static_cast<int>(_pages.size()) - 1;
  const double pos = _scroller->horizontalScrollPosition();
  // Only a strip at rest changes the hero, so pages passed during a fast swipe do not each rebuild
  // the slots and skills. Rest also allows picture taps again.
  if (!_scroller->isScrolling()) {
    const int index = common::restingPage(pos, PAGE_W, last);
    _tapOk = true;
    if (index != _nowPage) {
      _nowPage = index;
      selectPage(index);
    }
    return;
  }
  _tapOk = false;
  const double max = _scroller->maxHorizontalScrollPosition();
  // Dragging past either end is cut off at once and selects the end page. The test on _nowPage and
  // boxId keeps repeated events at the edge from rebuilding the same hero.
  if (pos < 0) {
    common::jumpTo(*_scroller, 0, _jumping);
    if (_nowPage != 0 || _teamArea->boxId != 0) selectPage(0);
    _nowPage = 0;
  } else if (std::trunc(pos) > std::trunc(max)) {
    common::jumpTo(*_scroller, max, _jumping);
    if (_nowPage != last || _teamArea->boxId != last) selectPage(last);
    _nowPage = last;
  }
}

void RoleUI::onPictureTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* page = dynamic_cast<common::BodyArea*>(e.currentTarget());
  if (!te || !page || !te->getTouch(page, TouchPhase::Ended)) return;
  // The title button lies on the picture and has its own action, so its touch must not open the
  // hero panel as well.
  if (page->_titleBtn && te->getTouch(page->_titleBtn.get())) return;
  // _tapOk is false from the first moving scroll event until one at rest, which keeps the release
  // at the end of a swipe from counting as a tap.
  if (!_tapOk || _scroller->isScrolling()) return;
  openChild(ModuleName::HERO_INFO, Value::object({{"choseHero", _choseHero}}));
}

// Finds the slot by comparing the touched object with the stored boxes. A worn item opens its info
// panel and an empty slot opens the list for that position: the third manual slot (i = 2) sends
// pos 7 with type 6.
void RoleUI::onSlotTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* target = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
  if (!te || !target || !te->getTouch(target, TouchPhase::Began)) return;
  for (int i = 0; i < 4; ++i) {
    if (_equipBoxes[i].get() == target) {
      const Value worn = _equipBoxes[i]->_itemData;
      if (worn.isObject())
        return openChild(ModuleName::EQUIP_INFO, Value::object({{"data", slotArgs(_choseHero, worn, i + 1, 2)}}));
      return openChild(ModuleName::EQUIP_LIST,
                       Value::object({{"type", 1}, {"data", slotArgs(_choseHero, Value::null(), i + 1, 2)}}));
    }
    if (_gestBoxes[i].get() == target) {
      const Value worn = _gestBoxes[i]->_gestData;
      if (worn.isObject())
        return openChild(ModuleName::GEST_INFO,
                         Value::object({{"data", Value::object({{"heroData", _choseHero}, {"itemData", worn}})}}));
      return openChild(ModuleName::GEST_LIST,
                       Value::object({{"type", 1}, {"data", slotArgs(_choseHero, Value::null(), i + 5, 6)}}));
    }
  }
}

void RoleUI::onActionTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(_actionBox.get(), TouchPhase::Began)) {
    // The main hero's box opens a panel; for the others a description stays up from touch to
    // release.
    if (_choseHero.get("is_main").toInt() > 0) return openChild(ModuleName::ACTION_SKILL, Value());
    const Value move = _actionBox->_skillData;
    if (!move.isObject()) return;
    // A release may not have reached this box, so tips left from an earlier touch go before new
    // ones are made.
    if (_tips) _tips->removeFromParent(true);
    _tips = std::make_shared<common::TipsArea>(
        Value::object({{"name", move.get("skill_name")}, {"desc", move.get("skill_desc")}}));
    _tips->setPosition((640 - _tips->width()) / 2, _actionBox->y() - _tips->height() - 10);
    addBelowOverlay(_tips);
  } else if (te->getTouch(_actionBox.get(), TouchPhase::Ended) && _tips) {
    _tips->removeFromParent(true);
    _tips.reset();
  }
}

void RoleUI::onPassiveTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !te->getTouch(_passiveBox.get(), TouchPhase::Began)) return;
  if (!openScene10()) return common::kit::toast(NOT_OPEN);
  openChild(ModuleName::MENTAL, Value::object({{"choseHero", _choseHero}}));
}

void RoleUI::onTeamBtn(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (te && te->getTouch(_teamBtn.get(), TouchPhase::Ended)) formationPage();
}

void RoleUI::formationPage() {
  MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE,
                           Value::object({{"page", ModuleName::TEAM}, {"id", 1}}));
}

// The name is recorded and touch turned off before the module is entered, so a second tap cannot
// open another panel over it. Whoever closes the child has to make the page touchable again, as
// onGestListClose does.
void RoleUI::openChild(const std::string& name, const Value& args) {
  _enterModName = name;
  setTouchable(false);
  core::ModuleManager::enterModule(name, args);
}

void RoleUI::onHandOff(const std::string& child, const platform::Args& a) {
  // The first argument is passed on unchanged; an event without arguments gives the child an empty
  // Value.
  openChild(child, a.empty() ? Value() : a[0]);
}

void RoleUI::onGestListClose(const platform::Args&) {
  if (auto m = core::ModuleManager::getModule(ModuleName::GEST_LIST, false)) m->destroy();
  // Only the manual list's own record is cleared; the name of a different child recorded since
  // then stays.
  if (_enterModName == ModuleName::GEST_LIST) _enterModName.clear();
  setTouchable(true);
}

void RoleUI::onShowTitle(Event&) {
  // One title table at a time, which also keeps the lock on the bottom menu matched by the single
  // unlock in closeTitle.
  if (_titleBox) return;
  _veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
  _veil->setAlpha(0.7);
  _overlay->addChild(_veil);
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
  _titleBox = std::make_shared<TitleBox>(_role, data::DataManager::getConfigData("user_title"));
  // Centres the 538 x 676 table on the 640 x 960 page, at 51, 142.
  _titleBox->setPosition((640 - 538) / 2.0, (960 - 676) / 2.0);
  _titleBox->addEventListener(TitleBox::CLOSE, EventListener(this, &RoleUI::onTitleClose));
  _overlay->addChild(_titleBox);
}

void RoleUI::onTitleClose(Event&) { closeTitle(); }

void RoleUI::closeTitle() {
  if (_titleBox) _titleBox->removeFromParent(true);
  _titleBox.reset();
  if (_veil) _veil->removeFromParent(true);
  _veil.reset();
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

// Refreshes the page after a hero or bag push. The chosen hero is looked up again by id because
// _choseHero is a copy of the old row; if he no longer exists, or none was chosen, the main hero
// takes his place.
void RoleUI::dataChange(const platform::Args&) {
  _heroes = heroList();
  _bag = bagList();
  Value chosen = _choseHero.isNullish() ? Value() : data::DataManager::getHeroDataById(_choseHero.get("id"));
  bool gone = !chosen.isObject();
  if (gone) {
    chosen = Value::null();
    for (const Value& h : _heroes.items())
      if (h.get("is_main").toInt() > 0) {
        chosen = h;
        break;
      }
  }
  _choseHero = chosen;
  showSkills();
  clearHeads();
  buildHeads();
  // Must follow buildHeads, which computes the new _formation that the pages are matched against.
  updatePages();
  _heroProBox->distory();
  _heroProBox->removeFromParent(true);
  buildProBox();
  clearSlots();
  if (gone) _nowPage = 0;
  // Follows the hero to his new place: if he moved from index 1 to 3, page 3 becomes the current
  // one. A hero outside the formation leaves the index as it was.
  for (std::size_t i = 0; i < _formation.size(); ++i)
    if (_formation[i].get("id").toInt() == _choseHero.get("id").toInt()) _nowPage = static_cast<int>(i);
  // onScroll skips this move, while onMoved still runs and attaches the pictures around the new
  // position.
  _jumping = true;
  _scroller->setHorizontalScrollPosition(PAGE_W * _nowPage);
  _jumping = false;
  // Selecting the head rebuilds the slots for him; without a hero head they are built here.
  selectPage(_nowPage);
  if (!_equipBoxes[0]) buildSlots();
}

// The bus listeners go first, so no push can rebuild parts that are being taken down. The add
// signs are stopped one by one, and the base class comes last because the steps before it still
// use the children.
void RoleUI::destroy() {
  for (auto& [ev, f] : _busListeners) MessageManager::removeListener(ev, f);
  _busListeners.clear();
  // Closing also unlocks the bottom menu, so it is done only while the table is open and the lock
  // is held.
  if (_titleBox) closeTitle();
  clearHeads();
  clearPages();
  clearSlots();
  if (_heroProBox) _heroProBox->distory();
  if (_passiveBox) stopSign(_passiveBox->_addSign);
  if (_actionBox) stopSign(_actionBox->_addSign);
  core::View::destroy();
}

}  // namespace modules::role
