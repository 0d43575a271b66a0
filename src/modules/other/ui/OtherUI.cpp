/*
 * Shows another player's heroes: the view asks for them when it reaches the stage, and the reply
 * fills the hero, bag and roll lists. A body picture is requested per hero; success, failure and
 * unusable picture ids all count in arrived(), and the last one starts build(). From then on the
 * index into _shown ties head row, card pages and _nowPage together, and a change of hero runs
 * through choose(), which refreshes attributes, skills, card position and item slots. Other
 * screens are opened by openChild(), one at a time, and destroy() undoes listeners, child and
 * registered pictures.
 */
#include "modules/other/ui/OtherUI.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/ListCap.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/FormationOrder.h"
#include "modules/common/HeroSlots.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/PageJump.h"
#include "modules/common/SectNet.h"
#include "modules/hero/ChildClose.h"
#include "modules/other/Other.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/texture/Texture.h"
#include "platform/util/Trace.h"

namespace modules::other {

using core::MessageManager;
using core::MsgFunc;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {
// The message the reply comes under; the request that belongs to it is the one with mod 3 and act
// 31 in onAdded().
constexpr const char* kReply = "03031";
constexpr const char* kBodyPath = "./Resource/common/heroBody/b";
constexpr double kHeadsX = 20, kHeadsY = 110, kHeadStep = 120;
constexpr double kPicX = 151, kPicY = 240;

// Gives the callers something they can always walk: an absent value quietly becomes an empty list,
// while a value of another type is traced first and then becomes one too.
Value listOr(const Value& v, const char* what) {
  if (v.isArray()) return v;
  if (!v.isNullish()) JH_TRACE("other", what, " is not a list");
  return Value::array();
}
}  // namespace

// Arguments that are not an object are replaced by an empty one, so later lookups such as "id" or
// "my" find nothing instead of a wrong type. The reply listener is in place before onAdded() can
// send the request.
OtherUI::OtherUI(Value args) : _args(args.isObject() ? args : Value::object()) {
  setName("otherUI");
  _heroes = Value::array();
  _bag = Value::array();
  _rolls = Value::array();
  _pageBg = std::make_shared<common::CommonBg>(640, 860);
  _pageBg->setPosition(0, 100);
  addChild(_pageBg);
  // Only with type 1 does the page carry the top bar, and only then does it follow changes of the
  // role record.
  if (_args["type"].toInt() == 1) {
    _topBar = std::make_shared<common::TopProBox>();
    _topBar->setPro(data::DataManager::getData("role_data"));
    addChild(_topBar);
    MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &OtherUI::onRole));
  }
  MessageManager::addListener(kReply, MsgFunc(this, &OtherUI::onReply));
  MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, MsgFunc(this, &OtherUI::onChildClose));
  addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &OtherUI::onAdded));
}

// Being added to the stage again must not send a second request, as onReply() takes the first
// answer only.
void OtherUI::onAdded(Event&) {
  if (_asked) return;
  _asked = true;
  common::sendRequest(Value::object({{"mod", 3}, {"act", 31}, {"user_id", _args["id"]}}));
}

void OtherUI::onRole(const platform::Args&) {
  if (_topBar) _topBar->setPro(data::DataManager::getData("role_data"));
}

// Takes one reply and stops listening. _awaited has to be set before the first picture is
// requested: a cached picture may call arrived() at once, and that compares against it.
void OtherUI::onReply(const platform::Args& a) {
  if (_replied) return;
  _replied = true;
  MessageManager::removeListener(kReply, MsgFunc(this, &OtherUI::onReply));
  // A message without arguments gives a null value here; the three lists then come out empty and
  // the page is built without heroes.
  const Value data = a.empty() ? Value() : a[0]["data"];
  if (!data.isObject()) JH_TRACE("other", "a player reply without data");
  _heroes = listOr(core::net::capList(data["heroData"], "03031 heroes"), "heroData");
  _bag = listOr(core::net::capList(data["bagData"], "03031 bag"), "bagData");
  _rolls = listOr(core::net::capList(data["rollData"], "03031 rolls"), "rollData");
  _awaited = _heroes.size();
  // Without heroes no picture would ever call arrived(), so the page is built from here.
  if (_awaited == 0) return build();
  // Copied first: a picture that comes at once (cached) must not change the list walked.
  std::vector<Value> heroes(_heroes.items().begin(), _heroes.items().end());
  for (const Value& h : heroes) {
    const Value ico = h["hero_ico"];
    const auto path = core::ResourceManager::pathWithId(kBodyPath, ico, ".jpg");
    if (!path) {
      JH_TRACE("other", "a picture id that makes no path: ", ico.toText());
      // A hero whose picture cannot be requested still counts; otherwise _arrived would stay one
      // short of _awaited and the page would never be built.
      arrived();
      continue;
    }
    // The texture name travels with the request, so both callbacks know which picture they are
    // about: a picture id of 12 gives "b12".
    core::ResourceManager::loadTempRes(*path, core::TempResCallback(this, &OtherUI::onPicture),
                                       Value::object({{"name", "b" + ico.toText()}}), false,
                                       core::TempResFailure(this, &OtherUI::onPictureFailed));
  }
}

void OtherUI::onPicture(const core::ResContent& content, const Value& args) {
  // A picture that comes after destroy() must not be registered, since the loop that removes the
  // names has already run.
  if (_destroyed) return;
  auto texture =
      content.picture ? platform::Texture::fromSurface(SDL_DuplicateSurface(content.picture.get())) : nullptr;
  if (texture) {
    const std::string name = args["name"].toText();
    core::Global::assetManager().addTexture(name, texture);
    // Two heroes may share a picture id; the name is noted once, so destroy() removes it once.
    if (std::find(_pictures.begin(), _pictures.end(), name) == _pictures.end()) _pictures.push_back(name);
  } else {
    JH_TRACE("other", "a body picture that is no picture: ", args["name"].toText());
  }
  arrived();
}

void OtherUI::onPictureFailed(const Value& args) {
  if (_destroyed) return;
  JH_TRACE("other", "a body picture failed: ", args["name"].toText());
  arrived();
}

// With three heroes, two pictures loaded and one failed make three calls; the third finds 3 == 3
// and builds. The counter only grows, so the equality is met once.
void OtherUI::arrived() {
  if (++_arrived == _awaited) build();
}

void OtherUI::build() {
  if (_built || _destroyed) return;
  _built = true;
  // This order fixes the index used for head boxes, card pages and choose(); the list must not be
  // reordered after the page is built.
  _shown = common::formationOrder(_heroes);
  _choseHero = _shown.empty() ? Value::null() : _shown.front();

  _header = std::make_shared<platform::Sprite>();
  _header->addChild(common::kit::image("otherHeader"));
  _header->setY(90);
  _header->setTouchable(false);
  addChild(_header);

  _teamArea = std::make_shared<common::TeamArea>();
  _teamArea->setPosition(kHeadsX, kHeadsY);
  std::vector<common::TeamHeadBoxPtr> heads;
  for (const Value& h : _shown) heads.push_back(std::make_shared<common::TeamHeadBox>(h, 2));
  // Three heroes get two empty boxes, six get none. The empty ones take no touch, and choose()
  // refuses an index beyond _shown as well.
  while (heads.size() < static_cast<std::size_t>(MIN_HEADS)) {
    auto empty = std::make_shared<common::TeamHeadBox>(Value::null(), 0);
    empty->setTouchable(false);
    heads.push_back(empty);
  }
  for (std::size_t i = 0; i < heads.size(); ++i) {
    heads[i]->setPosition(static_cast<double>(i) * kHeadStep, 0);
    _teamArea->addHeadBox(heads[i]);
  }
  // The first head is marked before the HERO_CHANGE listener is attached, so no change can reach
  // choose() while _scroller and _heroProBox are still null.
  if (!_shown.empty()) _teamArea->_headBoxArr[0]->setChose();
  _teamArea->addEventListener(common::TeamArea::HERO_CHANGE, EventListener(this, &OtherUI::onHeroChange));
  addChild(_teamArea);

  // The main hero's plate shows his title's name; the others their own name.
  const Value mainTitle = [&] {
    for (const Value& h : _shown)
      if (h["is_main"].toInt() > 0) return data::DataManager::getConfigDataById("user_title", h["title"]);
    return Value();
  }();
  auto frame = common::kit::image("otherFrame");
  frame->setPosition(kPicX - 11, kPicY - 10);
  frame->setTouchable(false);
  addChild(frame);
  _scroller = std::make_shared<platform::ui::ScrollContainer>(PAGE_W, common::BodyArea::CARD_H);
  _scroller->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::On);
  _scroller->setVerticalScrollPolicy(platform::ui::ScrollPolicy::Off);
  _scroller->setSnapToPages(true);
  _scroller->setPageWidth(PAGE_W);
  _scroller->setPosition(kPicX, kPicY);
  _scroller->addEventListener(platform::ui::ScrollContainer::SCROLL, EventListener(this, &OtherUI::onScroll));
  addChild(_scroller);
  for (std::size_t i = 0; i < _shown.size(); ++i) {
    const Value& h = _shown[i];
    const bool main = h["is_main"].toInt() > 0;
    // Nobody hears the main hero's plate here, so it shows his title and does nothing.
    auto page = main ? std::make_shared<common::BodyArea>(h, common::kit::field(mainTitle, "title_name"), true, 0)
                     : std::make_shared<common::BodyArea>(h, std::string(), false, 1);
    // Pages lie side by side at multiples of PAGE_W, so hero 2 starts at 2 * PAGE_W, the very
    // position choose() jumps to.
    page->setX(static_cast<double>(i) * PAGE_W);
    page->addEventListener(TouchEvent::TOUCH, EventListener(this, &OtherUI::onCardTouch));
    _scroller->addContent(page);
    _pages.push_back(page);
  }
  _scroller->updateBounds();

  _heroProBox = std::make_shared<common::HeroProBox>(3, true);
  _heroProBox->setPosition(common::PRO_BOX_X, common::PRO_BOX_Y);
  _heroProBox->setVal(_choseHero);
  _heroProBox->addEventListener(common::HeroProBox::GOTO_HERO_BOOK, EventListener(this, &OtherUI::onBookDown));
  _heroProBox->addEventListener(common::HeroProBox::CLOSE, EventListener(this, &OtherUI::onBookUp));
  addChild(_heroProBox);

  buildSlots();
  _actionBox = std::make_shared<common::SkillBox>(_choseHero, Value::null(), common::SKILL_BOX_X,
                                                  common::MOVE_BOX_Y, 0, true);
  _passiveBox = std::make_shared<common::SkillBox>(_choseHero, Value::object({{"type", -2}}),
                                                   common::SKILL_BOX_X, common::PASSIVE_BOX_Y, 1, true);
  _passiveBox->needAddSign = false;
  for (const auto& b : {_actionBox, _passiveBox}) {
    b->addEventListener(TouchEvent::TOUCH, EventListener(this, &OtherUI::onSkillTouch));
    addChild(b);
  }
  // The boxes were made without their skill rows; this fills them by the same road a later change
  // of hero takes.
  showSkills();

  _closeBtn = common::addCloseImage(*this, 560, 127, EventListener(this, &OtherUI::onClose), 60);
  // The top bar stays above the page.
  if (_topBar) addChild(_topBar);
}

// Makes one box for each kind from 1 to 8, holding the first bag row of that kind that belongs to
// the chosen hero, or null when there is none. Ids are compared as text, so a numeric 7 and the
// string "7" match. Existing boxes have to be cleared beforehand.
void OtherUI::buildSlots() {
  for (int kind = 1; kind <= 8; ++kind) {
    Value worn = Value::null();
    if (_choseHero.isObject())
      for (const Value& row : _bag.items())
        if (row.isObject() && row["equ_type"].toInt() == kind && row["hero_id"].toText() == _choseHero["id"].toText()) {
          worn = row;
          break;
        }
    auto box = common::makeSlotBox(kind, worn, false, _equipBoxes, _gestBoxes);
    box->addEventListener(TouchEvent::TOUCH, EventListener(this, &OtherUI::onSlotTouch));
    addChild(box);
  }
}

void OtherUI::clearSlots() { common::clearSlotBoxes(_equipBoxes, _gestBoxes); }

void OtherUI::showSkills() {
  _actionBox->changeData(_choseHero, common::moveRowOf(_choseHero));
  _passiveBox->changeData(_choseHero, common::shownPassiveOf(_choseHero));
}

void OtherUI::onHeroChange(Event&) {
  if (!_teamArea || !_teamArea->clickBox) return;
  choose(_teamArea->boxId);
}

// Brings the whole page to the hero at this index. An index outside _shown changes nothing, which
// also covers a page without heroes.
void OtherUI::choose(int index) {
  if (index < 0 || index >= static_cast<int>(_shown.size())) return;
  _choseHero = _shown[index];
  _heroProBox->setVal(_choseHero);
  showSkills();
  // An open tip describes the previous hero's skill.
  hideTips();
  // While _jumping is set, onScroll() ignores the scroll events, so this jump is not mistaken for
  // a swipe by the player.
  common::jumpTo(*_scroller, PAGE_W * index, _jumping);
  _nowPage = index;
  clearSlots();
  buildSlots();
}

// At rest, the page under the scroll position becomes the chosen one by way of the head row, which
// keeps head and card in step. In motion, it only blocks taps and catches a pull beyond either
// end.
void OtherUI::onScroll(Event&) {
  if (_jumping || _pages.empty()) return;
  const int last = static_cast<int>(_pages.size()) - 1;
  const double pos = _scroller->horizontalScrollPosition();
  if (!_scroller->isScrolling()) {
    _tapOk = true;
    const int index = common::restingPage(pos, PAGE_W, last);
    if (index != _nowPage) _teamArea->setClickBox(index);
    return;
  }
  // Stays off until a scroll event finds the scroller at rest, so lifting the finger after a swipe
  // does not open the hero's details.
  _tapOk = false;
  const double max = _scroller->maxHorizontalScrollPosition();
  // Fractions are dropped on both sides: with a maximum of 1200, a position of 1200.6 still counts
  // as inside and 1201 as beyond. Beyond an end, the scroller is put back to that end at once.
  if (pos < 0 || std::trunc(pos) > std::trunc(max)) {
    const int end = pos < 0 ? 0 : last;
    common::jumpTo(*_scroller, pos < 0 ? 0 : max, _jumping);
    // Skipped when page and head already stand on the end, so pulling at the last card does not
    // choose it again.
    if (_nowPage != end || _teamArea->boxId != end) _teamArea->setClickBox(end);
  }
}

void OtherUI::onCardTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* page = dynamic_cast<common::BodyArea*>(e.currentTarget());
  if (!te || !page || !te->getTouch(page, TouchPhase::Ended)) return;
  // A touch on the plate's button belongs to the button and must not open the details too.
  if (page->_titleBtn && te->getTouch(page->_titleBtn.get())) return;
  if (!_tapOk || _scroller->isScrolling()) return;
  // The main hero's name serves as the player's name; it stays empty when no shown hero is the
  // main one.
  std::string mainName;
  for (const Value& h : _shown)
    if (h["is_main"].toInt() > 0) mainName = common::kit::field(h, "hero_name");
  const Value my = _args["my"].isNullish() ? Value(0) : _args["my"];
  openChild(core::ModuleName::HERO_INFO,
            Value::object(
                {{"choseHero", _choseHero},
                 {"role", Value::object({{"user_name", mainName}, {"type", my}, {"user_id", _args["id"]}})},
                 {"type", 2}}));
}

// Finds the touched box by its address in the two arrays of four. A slot without an item has no
// object as data, so touching it opens nothing.
void OtherUI::onSlotTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* target = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
  if (!te || !target || !te->getTouch(target, TouchPhase::Began)) return;
  for (int i = 0; i < 4; ++i) {
    if (_equipBoxes[i].get() == target && _equipBoxes[i]->_itemData.isObject())
      return openChild(core::ModuleName::EQUIP_INFO,
                       Value::object({{"data", Value::object({{"heroData", Value::null()},
                                                              {"itemData", _equipBoxes[i]->_itemData},
                                                              {"type", 2}})}}));
    if (_gestBoxes[i].get() == target && _gestBoxes[i]->_gestData.isObject())
      return openChild(core::ModuleName::GEST_INFO,
                       Value::object({{"data", Value::object({{"heroData", Value::null()},
                                                              {"itemData", _gestBoxes[i]->_gestData},
                                                              {"type", 1}})}}));
  }
}

// The tip is up while the finger is down: Began looks up the skill's row and shows it, Ended takes
// it away.
void OtherUI::onSkillTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* box = dynamic_cast<common::SkillBox*>(e.currentTarget());
  if (!te || !box) return;
  if (te->getTouch(box, TouchPhase::Began)) {
    const bool move = box == _actionBox.get();
    const Value row = data::DataManager::getConfigDataById(move ? "hero_skill" : "hero_passive_skill",
                                                           _choseHero[move ? "action_skill" : "passive_skill"]);
    // Comes before the check of the row, so an earlier tip does not stay when this skill has no
    // row.
    hideTips();
    if (!row.isObject()) return;
    _tips = std::make_shared<common::TipsArea>(
        Value::object({{"name", row["skill_name"]}, {"desc", row["skill_desc"]}}));
    // Centred on the 640 wide page, with its lower edge 10 above the box: a tip 300 wide stands at
    // x 170.
    _tips->setPosition((640 - _tips->width()) / 2, box->y() - _tips->height() - 10);
    addChild(_tips);
  } else if (te->getTouch(box, TouchPhase::Ended)) {
    hideTips();
  }
}

void OtherUI::hideTips() {
  if (_tips) _tips->removeFromParent(true);
  _tips.reset();
}

void OtherUI::onBookDown(Event&) {
  // A second press event while the panel is up must not stack another one over it.
  if (_rollPanel) return;
  _rollPanel = std::make_shared<platform::Sprite>();
  _rollPanel->setName("rollPanel");
  // The panel must not catch the touch that is holding the button underneath.
  _rollPanel->setTouchable(false);
  // 34 for each roll plus 20 above and below: five rolls give 210, which puts the panel at y 375
  // on the 960 high page.
  const double h = 40.0 + 34.0 * static_cast<double>(_rolls.size());
  auto bg = std::make_shared<platform::Quad>(400, h, 0x000000);
  bg->setAlpha(0.8);
  _rollPanel->addChild(bg);
  double y = 20;
  for (const Value& r : _rolls.items()) {
    if (!r.isObject()) continue;
    const Value row = data::DataManager::getConfigDataById("roll", r["roll_id"]);
    // A full roll reads as its level followed by FULL, another as level and maximum, such as
    // "3/10级".
    const std::string level = r["is_full"].toInt() == 1
                                  ? r["nowLv"].toText() + FULL
                                  : r["nowLv"].toText() + "/" + r["maxLv"].toText() + "级";
    _rollPanel->addChild(common::kit::text(360, 30, common::kit::field(row, "roll_name") + "  " + level, 20,
                                           y, platform::text::HAlign::Left, 22, 0xFFFFFF));
    y += 34;
  }
  _rollPanel->setPosition((640 - 400) / 2.0, (960 - h) / 2);
  addChild(_rollPanel);
}

void OtherUI::onBookUp(Event&) {
  if (_rollPanel) _rollPanel->removeFromParent(true);
  _rollPanel.reset();
}

// Only announces the wish to close; the view does not take itself down here.
void OtherUI::onClose(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (te && te->getTouch(_closeBtn.get(), TouchPhase::Began)) MessageManager::dispatch(OTHER_CLOSE);
}

// The previous child is closed before the next opens, and the name is kept so that destroy() can
// close the last one with the page.
void OtherUI::openChild(const std::string& name, const Value& args) {
  if (!_enterModName.empty()) hero::closeChild(_enterModName);
  _enterModName = name;
  core::ModuleManager::enterModule(name, args);
}

void OtherUI::onChildClose(const platform::Args&) {
  if (!_enterModName.empty()) hero::closeChild(_enterModName);
}

// _destroyed is set first because picture requests may still be under way; their callbacks then
// return without touching the view. The base class's destroy() runs last, after pages, slots and
// pictures have been let go.
void OtherUI::destroy() {
  _destroyed = true;
  MessageManager::removeListener(kReply, MsgFunc(this, &OtherUI::onReply));
  MessageManager::removeListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, MsgFunc(this, &OtherUI::onChildClose));
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &OtherUI::onRole));
  if (!_enterModName.empty()) hero::closeChild(_enterModName);
  for (auto& p : _pages) p->destroy();
  _pages.clear();
  clearSlots();
  if (_heroProBox) _heroProBox->distory();
  // Only the manager's hold goes: an image that still shows one keeps its texture.
  for (const auto& n : _pictures) core::Global::assetManager().removeTexture(n, false);
  _pictures.clear();
  core::View::destroy();
}

}  // namespace modules::other
