/*
 * Shows the heroes in formation order above four attribute boxes and asks the server to raise the
 * chosen attribute of the selected hero. rebuildLevels refreshes the hero records and turns the
 * selected hero's `lw` text into _levels; resetBoxes then draws from _levels, so it has to run
 * second. study checks the limits and sends the request, but the new values arrive with the hero
 * data message and not with the reply. The swap button opens another module, and this one hides at
 * the next MOD_SHOW.
 */
#include "modules/heroMind/ui/HeroMindUI.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/FormationOrder.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/TeamHeadBox.h"
#include "modules/common/WaitBar.h"
#include "platform/display/TouchEvent.h"

namespace modules::heroMind {

using core::MessageManager;
using core::MsgFunc;
using platform::Event;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;
using platform::text::HAlign;

namespace {
// The message study waits for after its request with mod 3 and act 12.
constexpr const char* kReply = "03012";
constexpr const char* kArena = "biwuchang.BiWuChang";
// The page lies under the Buddhist page's tab band (y 140 to 210): the heads start below it.
constexpr double kPageY = 205, kHeadsY = 212, kBoxesY = 400, kBoxStep = 150;

// Each pair of an `lw` text, as key and value.
std::vector<std::pair<std::string, std::string>> pairs(const std::string& lw) {
  // "a:1;b;c:2" gives (a, 1) and (c, 2): a part without ":" is dropped. The split is at the first
  // colon, so any later one stays in the value.
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t start = 0;
  while (start < lw.size()) {
    std::size_t end = lw.find(';', start);
    if (end == std::string::npos) end = lw.size();
    const std::string part = lw.substr(start, end - start);
    const std::size_t colon = part.find(':');
    if (colon != std::string::npos) out.emplace_back(part.substr(0, colon), part.substr(colon + 1));
    // After the last part this lies beyond the text's end, which stops the loop.
    start = end + 1;
  }
  return out;
}

// A level without a table row yields the number 0, so each slot in _levels holds either a row
// object or 0.
Value rowOr0(const Value& level, int attri) {
  const Value row = data::DataManager::getPerceptionsByLevelAndAttr(level, Value(attri));
  return row.isObject() ? row : Value(0);
}
}  // namespace

HeroMindUI::HeroMindUI() {
  setName("heroMindUI");
  _role = data::DataManager::getData("role_data");
  _pageBg = std::make_shared<common::CommonBg>(640, 900 - kPageY);
  _pageBg->setPosition(0, kPageY);
  addChild(_pageBg);

  _teamArea = std::make_shared<common::TeamArea>();
  _teamArea->setPosition(20, kHeadsY);
  // The order matters: a head's place in the area is used as the index into _heroes when the
  // selection changes.
  for (const Value& h : common::formationOrder(data::DataManager::heroList())) _heroes.push_back(h);
  for (int i = 0; i < HEADS; ++i) {
    const bool hero = i < static_cast<int>(_heroes.size());
    auto head = std::make_shared<common::TeamHeadBox>(hero ? _heroes[i] : Value::null(), hero ? 2 : 0);
    head->setX(HEAD_STEP * i);
    if (hero) {
      _teamArea->addHeadBox(head);
    } else {
      // Places beyond the last hero are filled with empty heads. They take no touches and are
      // added as plain children, not through addHeadBox, which keeps them out of the selection.
      head->setTouchable(false);
      _teamArea->addChild(head);
    }
  }
  _teamArea->addEventListener(common::TeamArea::HERO_CHANGE, platform::EventListener(this, &HeroMindUI::onHeroChange));
  addChild(_teamArea);

  addChild(common::kit::text(80, 30, "领悟", 40, 320, HAlign::Left, 24, 0xFFFFFF));
  _pointText = common::kit::text(120, 30, "0", 110, 320, HAlign::Left, 24, 0xFFE000);
  addChild(_pointText);
  addChild(common::kit::text(80, 30, "声望", 330, 320, HAlign::Left, 24, 0xFFFFFF));
  _popularityText = common::kit::text(120, 30, common::kit::field(_role, "curr_popularity"), 400, 320, HAlign::Left, 24,
                                      0xFFE000);
  addChild(_popularityText);
  _addBtn = std::make_shared<common::KitButton>("addBtn", true, 560, 335);
  _addBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &HeroMindUI::onAddTouch));
  addChild(_addBtn);

  // Has to come before the boxes are made, since their constructor is given _levels.
  rebuildLevels();
  for (int i = 0; i < 4; ++i) {
    _boxes[i] = std::make_shared<MindProBox>(selectedHero(), i, _levels, _role);
    _boxes[i]->setPosition(20 + kBoxStep * i, kBoxesY);
    _boxes[i]->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &HeroMindUI::onBoxTouch));
    addChild(_boxes[i]);
  }
  _boxes[0]->setChose();
  _pointText->setText(_levels.at(0).toText());

  _swapBtn = std::make_shared<common::KitButton>("globalBtn2", true, 170, 758, "转换");
  _swapBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &HeroMindUI::onSwapTouch));
  addChild(_swapBtn);
  // The tutorial's lesson points at this button's place.
  _studyBtn = std::make_shared<common::KitButton>("globalBtn2", true, 473, 758, "领悟");
  _studyBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &HeroMindUI::onStudyTouch));
  addChild(_studyBtn);

  MessageManager::addListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &HeroMindUI::onHeroData));
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &HeroMindUI::onRoleData));
  MessageManager::addListener(GUIDE_STUDY, MsgFunc(this, &HeroMindUI::onGuideStudy));
}

const Value& HeroMindUI::selectedHero() const {
  // The result is a reference, so the "no hero" value must outlive the call; hence the static.
  static const Value none = Value::null();
  return _selected >= 0 && _selected < static_cast<int>(_heroes.size()) ? _heroes[_selected] : none;
}

void HeroMindUI::rebuildLevels() {
  // Each record is replaced by the stored one; a hero no longer in the store keeps its last
  // record. The order and the count do not change, so _selected stays valid.
  for (auto& h : _heroes) {
    const Value stored = data::DataManager::getHeroDataById(h["id"]);
    if (stored.isObject()) h = stored;
  }
  // Slot 0 holds the points, slots 1 to 4 the rows of the current levels, and slots 5 to 8 the
  // rows of the next levels, the last two groups in the order of kKinds.
  std::array<Value, 9> entries;
  entries.fill(Value(0));
  const std::string lw = common::kit::field(selectedHero(), "lw");
  const bool none = selectedHero().isNullish();
  // An untrained hero has no points and no current rows, and its next rows are those of level 1.
  // Without a hero all nine slots stay 0.
  if (!none && (lw == "0" || lw.empty())) {
    for (int b = 0; b < 4; ++b) entries[5 + b] = rowOr0(Value(1), MindProBox::kKinds[b].attri);
  } else if (!none) {
    for (const auto& [key, val] : pairs(lw)) {
      if (key == "lw_point") entries[0] = Value(Value(val).toInt());
      for (int b = 0; b < 4; ++b) {
        // A level of 3 for the kind at index 2 puts the level 3 row in slot 3 and the level 4 row
        // in slot 7. A kind whose key is not in the text keeps 0 in both.
        if (key != MindProBox::kKinds[b].levelKey) continue;
        const auto level = Value(val).toInt();
        entries[1 + b] = rowOr0(Value(level), MindProBox::kKinds[b].attri);
        entries[5 + b] = rowOr0(Value(level + 1), MindProBox::kKinds[b].attri);
      }
    }
  }
  _levels = Value::array();
  for (auto& e : entries) _levels.push(e);
}

void HeroMindUI::resetBoxes() {
  for (int i = 0; i < 4; ++i) _boxes[i]->reSet(selectedHero(), i, _levels, _role);
  _pointText->setText(_levels.at(0).toText());
}

void HeroMindUI::onHeroChange(Event&) {
  // A box id without a hero behind it leaves the selection as it was.
  if (_teamArea->boxId < 0 || _teamArea->boxId >= static_cast<int>(_heroes.size())) return;
  _selected = _teamArea->boxId;
  rebuildLevels();
  resetBoxes();
}

void HeroMindUI::onBoxTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te) return;
  for (int i = 0; i < 4; ++i) {
    // currentTarget tells which box is meant, but the press must also begin on that box's
    // background.
    if (e.currentTarget() != _boxes[i].get() || !te->getTouch(_boxes[i]->_bg.get(), TouchPhase::Began)) continue;
    _choseBox = i;
    // Marking one box unmarks the other three, so the mark agrees with _choseBox, which study
    // reads.
    for (int j = 0; j < 4; ++j) j == i ? _boxes[j]->setChose() : _boxes[j]->setUnChose();
  }
}

void HeroMindUI::onStudyTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (te && te->getTouch(_studyBtn.get(), TouchPhase::Began)) study();
}

// The guide's message takes the same path as the button, with the same checks.
void HeroMindUI::onGuideStudy(const platform::Args&) { study(); }

void HeroMindUI::study() {
  const auto& box = *_boxes[_choseBox];
  // Popularity is checked before the level, so a player short of both is told about popularity.
  if (!box._canLevelUp) {
    common::PublicMsgBox::send("声望不足，比武场可获得声望");
    return;
  }
  // An attribute may rise as far as the role's level: at role level 10 an attribute at 9 goes on,
  // one at 10 is refused.
  if (_role["level"].toInt() <= box._proLevel) {
    common::PublicMsgBox::send("领悟等级不能超过人物等级");
    return;
  }
  if (selectedHero().isNullish()) return;
  common::loadingBar(true);
  // Registered before the request is sent, so that the reply finds its listener.
  MessageManager::addListener(kReply, MsgFunc(this, &HeroMindUI::onReply));
  // `hero_id` names the hero instance, not the hero kind.
  const Value instanceId = selectedHero()["id"];
  common::sendRequest(Value::object({{"mod", 3}, {"act", 12}, {"attri", box.attri()}, {"hero_id", instanceId}}));
}

void HeroMindUI::onReply(const platform::Args&) {
  // The listener serves one reply; study adds it again for the next request.
  MessageManager::removeListener(kReply, MsgFunc(this, &HeroMindUI::onReply));
  common::loadingBar(false);
}

void HeroMindUI::onHeroData(const platform::Args&) {
  rebuildLevels();
  resetBoxes();
}

void HeroMindUI::onRoleData(const platform::Args&) {
  // The boxes keep their colours until the next hero push or selection.
  _role = data::DataManager::getData("role_data");
  // study and onSwapTouch check against the new role at once, as both read its level from _role.
  rebuildLevels();
  _popularityText->setText(common::kit::field(_role, "curr_popularity"));
}

void HeroMindUI::onAddTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (te && te->getTouch(_addBtn.get(), TouchPhase::Began)) core::ModuleManager::switchModule(kArena);
}

void HeroMindUI::onSwapTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  // A name already set means the swap window has been asked for, so a second press is ignored. The
  // host reads the same name to know which child to close.
  if (!te || !te->getTouch(_swapBtn.get(), TouchPhase::Began) || !_enterModName.empty()) return;
  if (_role["level"].toInt() < SWAP_LEVEL) {
    common::PublicMsgBox::send("转换功能10级开启");
    return;
  }
  _enterModName = core::ModuleName::SWAP_MIND;
  // Touches stay off until the host turns them on again after the swap window closes.
  setTouchable(false);
  // Added before enterModule, in case the show message is sent during that call.
  MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW, MsgFunc(this, &HeroMindUI::onModShow));
  core::ModuleManager::enterModule(core::ModuleName::SWAP_MIND);
}

void HeroMindUI::onModShow(const platform::Args&) {
  // Works once: the first MOD_SHOW after the press hides this page, and later ones no longer reach
  // it.
  MessageManager::removeListener(events::ModuleMsgEvent::MOD_SHOW, MsgFunc(this, &HeroMindUI::onModShow));
  if (auto self = core::ModuleManager::getModule(core::ModuleName::HERO_MIND, false)) self->hide();
}

void HeroMindUI::destroy() {
  // The listeners for the reply and for MOD_SHOW exist only while something is pending; they are
  // removed here too because the page can be destroyed during that time.
  MessageManager::removeListener(kReply, MsgFunc(this, &HeroMindUI::onReply));
  MessageManager::removeListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &HeroMindUI::onHeroData));
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &HeroMindUI::onRoleData));
  MessageManager::removeListener(GUIDE_STUDY, MsgFunc(this, &HeroMindUI::onGuideStudy));
  MessageManager::removeListener(events::ModuleMsgEvent::MOD_SHOW, MsgFunc(this, &HeroMindUI::onModShow));
  if (_teamArea)
    _teamArea->removeEventListener(common::TeamArea::HERO_CHANGE, platform::EventListener(this, &HeroMindUI::onHeroChange));
  core::View::destroy();
}

}  // namespace modules::heroMind
