/*
 * Shows the player's own figures on a half-transparent strip, filled from role_data. The
 * constructor fills it once itself, since role_data_change tells only of later changes.
 */
#include "modules/biwuchang/view/PaiMingInfo.h"

#include "data/DataManager.h"
#include "platform/display/Quad.h"

namespace modules::biwuchang {

PaiMingInfo::PaiMingInfo() {
  auto strip = std::make_shared<platform::Quad>(640, 36, 0x000000);
  strip->setAlpha(0.5);
  addChild(strip);
  // Left edges of the four texts, in the order of parts; the first is 190 wide and ends at 200,
  // where the second starts.
  const double xs[] = {10, 200, 340, 490};
  common::GameTextPtr* parts[] = {&nameText, &popularityText, &timesText, &lastText};
  for (int i = 0; i < 4; ++i) {
    *parts[i] = std::make_shared<common::GameText>(i == 0 ? 190 : 150, 30, "", xs[i], 4, false, "left", 18);
    addChild(*parts[i]);
  }
  core::MessageManager::addListener("role_data_change", core::MsgFunc(this, &PaiMingInfo::onRole));
  onRoleChange();
}

void PaiMingInfo::onRoleChange() {
  const platform::Value role = data::DataManager::getData("role_data");
  nameText->setText(role["user_name"].toText() + "    " + role["level"].toText() + "级");
  popularityText->setText("声望：" + role["curr_popularity"].toText());
  timesText->setText("挑战次数：" + role["pk_times"].toText());
  // from is read at each refresh, so changing it shows only after the next one.
  lastText->setText(from == 1 ? "排名：" + role["pk_rank"].toText() : "胜利场次：" + role["pk_win_times"].toText());
}

void PaiMingInfo::destroy() {
  // A second call finds listening_ false and does nothing.
  if (!listening_) return;
  listening_ = false;
  core::MessageManager::removeListener("role_data_change", core::MsgFunc(this, &PaiMingInfo::onRole));
  removeFromParent(true);
}

}  // namespace modules::biwuchang
