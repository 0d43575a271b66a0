/*
 * Builds the settings screen as a fixed frame with a content layer that is thrown away and rebuilt
 * for the selected tab. A tab click leads to buildContent(), which reads the tag of the selected
 * button and runs one of three builders. Each builder adds its rows through addRow(), which stacks
 * them by nextY_ and files them in rows_. The touch handlers find the row that was hit by
 * searching rows_, so that list has to match what is on screen.
 */
#include "modules/gameSet/GameSetUI.h"

#include "conf/GameConfig.h"
#include "data/DataManager.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/WidgetTextures.h"
#include "modules/gameSet/LogoutRoad.h"
#include "modules/gameSet/SoundSettings.h"
#include "platform/device/Opener.h"
#include "platform/display/TouchEvent.h"

namespace modules::gameSet {

using platform::Value;

GameSetUI::GameSetUI() {
  setName("gameSetUI");
  topPro_ = std::make_shared<common::TopProBox>();
  // Filled once: the bar does not follow role changes while the screen lives.
  topPro_->setPro(data::DataManager::getData("role_data"));
  addChild(topPro_);
  navBg_ = common::addTabBackdrop(*this, NAV_BG_Y);
  page_ = std::make_shared<common::CommonBg>(PAGE_W, PAGE_H);
  page_->setY(PAGE_Y);
  addChild(page_);
  content_ = std::make_shared<platform::Sprite>();
  addChild(content_);

  constexpr common::FrameTab tabs[] = {{"设置", "musicBtn"}, {"账号", "passportBtn"}, {"官方", "contactBtn"}};
  nav_ = common::addTabBar(*this, "gameSetNav", tabs, 0, common::sharedTabSkin(), NAV_Y);
  nav_->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &GameSetUI::onNavClick));
  // The opening content needs a direct call, as no click has happened yet. The bar has to exist
  // first: without nav_ no tag would match and the page would stay empty.
  buildContent();
}

GameSetUI::~GameSetUI() { rows_.clear(); }

void GameSetUI::destroy() {
  if (nav_) {
    nav_->distory();
    nav_->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &GameSetUI::onNavClick));
  }
  rows_.clear();
  View::destroy();
}

// Empty when there is no bar or no selected button; buildContent() then runs no builder.
std::string GameSetUI::chickBtn() const { return nav_ && nav_->chickBtn ? nav_->chickBtn->sname : std::string(); }

void GameSetUI::onNavClick(platform::Event&) { buildContent(); }

void GameSetUI::addRow(const SetListBoxPtr& row, double gap) {
  // Centres the row across the page: a row 600 wide on the 640 page starts at x 20. nextY_ then
  // moves down by height plus gap, so two rows 100 high with a gap of 10 stand at 230 and 340.
  row->setPosition((PAGE_W - row->rowWidth()) / 2, nextY_);
  nextY_ += row->rowHeight() + gap;
  content_->addChild(row);
  rows_.push_back(row);
}

void GameSetUI::buildContent() {
  // rows_, the children and nextY_ are reset together; a leftover row would still be searched by
  // the handlers and would count toward MAX_OFFICIAL.
  rows_.clear();
  content_->removeChildren(0, -1, true);
  nextY_ = CONTENT_Y;
  const std::string tag = chickBtn();
  if (tag == "musicBtn") buildSwitches();
  else if (tag == "passportBtn") buildAccount();
  else if (tag == "contactBtn") buildOfficial();
}

void GameSetUI::buildSwitches() {
  const std::pair<const char*, const char*> switches[] = {{"音乐", "music"}, {"音效", "sound"}, {"遇怪即战", "fight"}};
  for (const auto& [title, key] : switches) {
    auto row = std::make_shared<SetListBox>(title, 1);
    // The name doubles as the settings key: the loop below looks up the state by it and onSwitch()
    // picks the setter by it.
    row->setName(key);
    row->_switchBox->addEventListener(common::ChoseBox::CHOSE_CHANGE,
                                      platform::EventListener(this, &GameSetUI::onSwitch));
    addRow(row);
  }
  // Set without events: only a player's tap writes the file.
  const Value settings = SoundSettings::readFile();
  for (const auto& row : rows_) {
    if (SoundSettings::isOn(settings, row->name().c_str())) row->_switchBox->setChose();
    else row->_switchBox->setUnChose();
  }
}

void GameSetUI::buildAccount() {
  addRow(std::make_shared<SetListBox>("服务器", 0, conf::GameConfig::SERVER_NAME));
  auto account = std::make_shared<SetListBox>("账号", 2, data::DataManager::getData("role_data")["passport"].toText());
  account->_btn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GameSetUI::onButton));
  addRow(account);
  auto bug = std::make_shared<SetListBox>("反馈", 3);
  // A kind 3 row names its button "inter", which onButton() has no branch for; this name selects
  // the feedback branch.
  bug->_btn->sname = "bugBtn";
  bug->_btn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GameSetUI::onButton));
  addRow(bug);
}

void GameSetUI::buildOfficial() {
  const Value table = data::DataManager::getConfigData("game_set");
  if (!table.isArray()) return;
  for (const auto& r : table.items()) {
    // Counts the rows added so far, as rows_ starts empty on each build, so entries with `show`
    // other than 1 do not use up the limit.
    if (rows_.size() >= MAX_OFFICIAL) break;
    if (r["show"].toInt() != 1) continue;
    addRow(std::make_shared<SetListBox>(r["name"].toText(), 4, r["contents"].toText(), r["url"].toInt()),
           OFFICIAL_GAP);
  }
}

void GameSetUI::onSwitch(platform::Event& e) {
  for (const auto& row : rows_) {
    // The box is matched by pointer against the event's current target; rows without a switch are
    // passed over.
    if (!row->_switchBox || row->_switchBox.get() != e.currentTarget()) continue;
    const bool on = row->_switchBox->_status;
    if (row->name() == "music") SoundSettings::setMusic(on);
    else if (row->name() == "sound") SoundSettings::setSound(on);
    else if (row->name() == "fight") SoundSettings::setFight(on);
    return;
  }
}

void GameSetUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // The logout may destroy this screen before the handler returns.
  const auto keep = shared();
  // Both destroy() and buildContent() clear rows_; looping over a copy keeps the loop and its rows
  // valid while an action runs.
  const std::vector<SetListBoxPtr> rows = rows_;
  for (const auto& row : rows) {
    const common::ButtomItemPtr btn = row->_btn;
    if (!btn || !te->getTouch(btn.get(), platform::TouchPhase::Ended)) continue;
    // Each button acts on its first tap until the tab is built again.
    btn->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GameSetUI::onButton));
    if (btn->sname == "bugBtn") {
      // The address comes from the same table as the official tab, from the entry with id 5;
      // without such an entry nothing opens.
      const Value table = data::DataManager::getConfigData("game_set");
      if (table.isArray())
        for (const auto& r : table.items())
          if (r["id"].toInt() == 5) platform::device::openUrl(r["contents"].toText());
    } else if (btn->sname == "leave") {
      LogoutRoad::run();
    }
    return;
  }
}

}  // namespace modules::gameSet
