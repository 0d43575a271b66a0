#include "modules/activity/guangmingding/view/GmdUI.h"

#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/guangmingding/view/RankPage.h"
#include "modules/activity/guangmingding/view/ReadyUI.h"
#include "modules/activity/guangmingding/view/RuleUI.h"

namespace modules::activity::guangmingding {

namespace {
template <class T>
void drop(std::shared_ptr<T>& screen) {
  if (!screen) return;
  auto s = std::move(screen);
  screen.reset();
  s->destroy();
}
}  // namespace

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
  if (battle_) battle_->enterNextGate();
}

void GmdUI::onOpenRule() {
  if (!rule_) rule_ = std::make_shared<RuleUI>();
  addChild(rule_);
  if (ready_) ready_->removeFromParent();
}

void GmdUI::closeRulePage() {
  if (rule_) rule_->removeFromParent();
  if (ready_) addChild(ready_);
}

void GmdUI::onOpenRank() {
  if (!rank_) rank_ = std::make_shared<RankPage>();
  addChild(rank_);
  if (ready_) ready_->removeFromParent();
}

void GmdUI::closeRankPage() {
  if (rank_) rank_->removeFromParent();
  if (ready_) addChild(ready_);
}

void GmdUI::destroy() {
  drop(ready_);
  drop(battle_);
  drop(rule_);
  drop(rank_);
  core::View::destroy();
}

}  // namespace modules::activity::guangmingding
