#pragma once
// The event's root view: at most one ready screen, battle screen, rules page and rankings page,
// each made on first need. The two pages go over the ready screen, which leaves the display
// (kept) while one is open.
#include <memory>

#include "core/View.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class ReadyUI;
class BattleUI;
class RuleUI;
class RankPage;

class GmdUI : public core::View {
 public:
  // By `from`: "ready" or "battle"; anything else changes nothing.
  void init(const platform::Value& args);
  void enterNextGate();
  void onOpenRule();
  void closeRulePage();
  void onOpenRank();
  void closeRankPage();
  void destroy() override;

  const std::shared_ptr<ReadyUI>& ready() const { return ready_; }
  const std::shared_ptr<BattleUI>& battle() const { return battle_; }
  const std::shared_ptr<RuleUI>& rule() const { return rule_; }
  const std::shared_ptr<RankPage>& rank() const { return rank_; }

 private:
  std::shared_ptr<ReadyUI> ready_;
  std::shared_ptr<BattleUI> battle_;
  std::shared_ptr<RuleUI> rule_;
  std::shared_ptr<RankPage> rank_;
};

}  // namespace modules::activity::guangmingding
