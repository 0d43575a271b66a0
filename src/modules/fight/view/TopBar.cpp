#include "modules/fight/view/TopBar.h"

#include <string>

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/model/FightData.h"

namespace modules::fight {

using events::ModuleMsgEvent;

TopBar::TopBar() {
  setTouchable(false);
  _roundTxt = std::make_shared<common::GameText>(250, 25, "", 0, 0, false, "left", 18, false, 0xFFFFFF, false,
                                                 FightData::FontTop);
  _roundTxt->setVAlign(platform::text::VAlign::Center);
  addChild(_roundTxt);
  setRound(0);
  // The wave number (30211) is not shown; only the round is.
  core::MessageManager::addListener(ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS, core::MsgFunc(this, &TopBar::onRound));
}

TopBar::~TopBar() {
  core::MessageManager::removeListener(ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS, core::MsgFunc(this, &TopBar::onRound));
}

void TopBar::init() { setRound(0); }

void TopBar::onRound(const platform::Args& a) { setRound(a.empty() ? 0 : a[0].toInt()); }

// The wave's last round is not shown: the counter always reads out of 20.
void TopBar::setRound(int round) { _roundTxt->setText("回合:" + std::to_string(round) + "/20"); }

}  // namespace modules::fight
