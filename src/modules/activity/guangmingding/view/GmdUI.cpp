/*
 * Switches between the ready and the battle screen by the "from" value it is given, and opens the
 * rule and ranking pages over the ready screen. Calling init again for the screen already shown
 * refreshes it instead of making a new one; another "from" value changes nothing.
 */
#include "modules/activity/guangmingding/view/GmdUI.h"

#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/guangmingding/view/RankPage.h"
#include "modules/activity/guangmingding/view/ReadyUI.h"
#include "modules/activity/guangmingding/view/RuleUI.h"
#include "modules/activity/shared/ScreenHolder.h"

namespace modules::activity::guangmingding {

using shared::drop;

void GmdUI::init(const platform::Value& args) {
  const std::string from = args["from"].toText();
  if (from == "ready") {
    if (!ready_) {
      ready_ = std::make_shared<ReadyUI>();
      addChild(ready_);
    }
    drop(battle_);
    ready_->init();
  } else if (from == "battle") {
    // The rule and ranking pages belong over the ready screen, so they are taken off before the
    // battle screen comes up.
    if (rule_) rule_->removeFromParent();
    if (rank_) rank_->removeFromParent();
    drop(ready_);
    if (!battle_) {
      battle_ = std::make_shared<BattleUI>();
      addChild(battle_);
    }
    battle_->init();
  }
}

void GmdUI::enterNextGate() {
  // The gate picture can finish loading after the player went back to the ready screen, when there
  // is no battle screen to tell.
  if (battle_) battle_->enterNextGate();
}

void GmdUI::onOpenRule() { shared::openOver(*this, rule_, ready_); }

void GmdUI::closeRulePage() { shared::closeOver(*this, rule_, ready_); }

void GmdUI::onOpenRank() { shared::openOver(*this, rank_, ready_); }

void GmdUI::closeRankPage() { shared::closeOver(*this, rank_, ready_); }

void GmdUI::destroy() {
  drop(ready_);
  drop(battle_);
  drop(rule_);
  drop(rank_);
  core::View::destroy();
}

}  // namespace modules::activity::guangmingding
