#include "modules/gameSet/GameSetUI.h"

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "modules/common/ChoseBox.h"
#include "modules/gameSet/LogoutRoad.h"
#include "modules/gameSet/SoundSettings.h"
#include "platform/device/Opener.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::gameSet {

using platform::Value;

GameSetUI::GameSetUI() : content_(std::make_shared<platform::Sprite>()) {
  setName("gameSetUI");
  addChild(std::make_shared<platform::Quad>(640, 960, 0x302010));
  addChild(content_);
  const std::pair<const char*, const char*> tabs[] = {{"设置", "musicBtn"}, {"账号", "passportBtn"}, {"官方", "contactBtn"}};
  double x = 110;
  for (const auto& [caption, tag] : tabs) {
    auto b = std::make_shared<common::ButtomItem>(core::Global::assetManager().getTexture("navBtn0"), true, x, 170,
                                                  caption);
    b->sname = tag;
    b->setName(tag);
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GameSetUI::onTabTouch));
    addChild(b);
    tabs_.push_back(b);
    x += 160;
  }
  close_ = std::make_shared<common::ButtomItem>(core::Global::assetManager().getTexture("closeBtn"), true, 600, 170);
  close_->sname = "closeBtn";
  close_->setName("closeBtn");
  close_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GameSetUI::onTabTouch));
  addChild(close_);
  selectTab("musicBtn");
}

GameSetUI::~GameSetUI() { destroy(); }

void GameSetUI::destroy() {
  rows_.clear();
  content_->removeChildren(0, -1, true);
}

void GameSetUI::onTabTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(close_.get(), platform::TouchPhase::Began)) {
    core::MessageManager::dispatch("back_to_home");
    return;
  }
  for (const auto& b : tabs_)
    if (te->getTouch(b.get(), platform::TouchPhase::Ended)) return selectTab(b->sname);
}

void GameSetUI::addRow(const SetListBoxPtr& row, double gap) {
  row->setPosition((640 - SetListBox::ROW_W) / 2, nextY_);
  nextY_ += SetListBox::ROW_H + gap;
  content_->addChild(row);
  rows_.push_back(row);
}

void GameSetUI::selectTab(const std::string& tag) {
  tab_ = tag;
  rows_.clear();
  content_->removeChildren(0, -1, true);
  nextY_ = CONTENT_Y;
  if (tag == "musicBtn") {
    const Value settings = SoundSettings::readFile();
    const std::pair<const char*, const char*> rows[] = {{"音乐", "music"}, {"音效", "sound"}, {"遇怪即战", "fight"}};
    for (const auto& [title, key] : rows) {
      auto row = std::make_shared<SetListBox>(title, 1);
      row->setName(key);
      if (SoundSettings::isOn(settings, key)) row->_switchBox->setChose();
      else row->_switchBox->setUnChose();
      row->_switchBox->addEventListener(common::ChoseBox::CHOSE_CHANGE,
                                        platform::EventListener(this, &GameSetUI::onSwitch));
      addRow(row);
    }
  } else if (tag == "passportBtn") {
    addRow(std::make_shared<SetListBox>("服务器", 0, conf::GameConfig::SERVER_NAME));
    auto account = std::make_shared<SetListBox>("账号", 2, data::DataManager::getData("role_data")["passport"].toText());
    account->_btn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GameSetUI::onButton));
    addRow(account);
    auto bug = std::make_shared<SetListBox>("反馈", 3);
    bug->_btn->sname = "bugBtn";
    bug->_btn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GameSetUI::onButton));
    addRow(bug);
  } else if (tag == "contactBtn") {
    const Value rows = data::DataManager::getConfigData("game_set");
    std::size_t n = 0;
    if (rows.isArray())
      for (const auto& r : rows.items()) {
        if (r["show"].toInt() != 1) continue;
        if (n++ >= MAX_OFFICIAL) break;
        addRow(std::make_shared<SetListBox>(r["name"].toText(), 4, r["contents"].toText(), r["url"].toInt()), ROW_GAP);
      }
  }
}

void GameSetUI::onSwitch(platform::Event& e) {
  for (const auto& row : rows_) {
    if (!row->_switchBox || row->_switchBox.get() != e.currentTarget()) continue;
    const bool on = row->_switchBox->_status;
    if (row->name() == "music") SoundSettings::setMusic(on);
    if (row->name() == "sound") SoundSettings::setSound(on);
    if (row->name() == "fight") SoundSettings::setFight(on);
  }
}

void GameSetUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  for (const auto& row : rows_) {
    auto btn = row->_btn;
    if (!btn || !te->getTouch(btn.get(), platform::TouchPhase::Ended)) continue;
    // Each button acts on its first tap until the tab is built again.
    btn->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GameSetUI::onButton));
    if (btn->sname == "bugBtn") {
      const Value rows = data::DataManager::getConfigData("game_set");
      if (rows.isArray())
        for (const auto& r : rows.items())
          if (r["id"].toInt() == 5) platform::device::openUrl(r["contents"].toText());
    } else if (btn->sname == "leave") {
      LogoutRoad::run();
    }
    return;
  }
}

}  // namespace modules::gameSet
