#pragma once
// The node map's slot grid: one pooled slot per normal node of the map, four to a row 160 points
// apart, at least eight with empty placeholders. Answers the tutorial's "80005" with its first slot.
#include <memory>
#include <vector>

#include "modules/fuben/view/npcmap/NpcItem.h"

namespace modules::fuben {

class NpcList : public platform::Sprite {
 public:
  static constexpr double STEP = 160;
  static constexpr int MIN_SLOTS = 8;

  NpcList();
  ~NpcList() override;
  void open();
  void saodang();
  void unSaodang();
  void dispose() override;
  const std::vector<NpcItemPtr>& slots() const { return slots_; }

 private:
  void onGuideAsk(const platform::Args& a);
  std::vector<NpcItemPtr> slots_;
};

}  // namespace modules::fuben
