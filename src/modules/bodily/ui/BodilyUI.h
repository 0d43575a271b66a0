#pragma once
// The meridian page: the main hero's acupoints, one page per meridian up to the current one, the
// training points against the requirement, the growth rates and the next acupoint's effect. A
// tap on the next acupoint asks the server to open it; the role push redraws everything.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/bodily/ui/BodiyList.h"
#include "modules/bodily/ui/BodilyProBox.h"
#include "modules/common/NodePager.h"
#include "modules/common/GameText.h"
#include "platform/value/Value.h"

namespace modules::bodily {

class BodilyUI : public core::View {
 public:
  static constexpr double PAGES_Y = 200, PAGES_H = 700;
  static constexpr double TIP_ABOVE = 150, HINT_TEXT_ABOVE = 60, HINT_LIGHT_OFFSET = 91.5;
  // The effect line lies below every acupoint and just above the HUD.
  static constexpr double EFFECT_Y = 780;

  BodilyUI();
  void destroy() override;

  std::string _enterModName;
  const common::NodePagerPtr& pager() const { return pager_; }
  // Pages by number from 1; an entry is empty for a page without rows.
  const std::vector<BodiyListPtr>& pages() const { return pages_; }
  const platform::DisplayObjectPtr& hint() const { return hint_; }
  const std::shared_ptr<BodilyProBox>& tip() const { return tip_; }
  const common::GameTextPtr& needText() const { return needText_; }
  const common::GameTextPtr& effectText() const { return effectText_; }
  const std::vector<common::GameTextPtr>& rateTexts() const { return rateTexts_; }
  int opened() const { return m_; }

 private:
  void read();
  void buildPage(int p);
  int lastPage() const;
  void setTexts();
  void placeHint();
  void onPoint(int id, platform::TouchPhase phase);
  void onRoleChange(const platform::Args& a);

  platform::Value role_;
  int m_ = 0, curr_ = 0, next_ = 0;
  bool hasNext_ = false;
  std::string nextEffect_;
  std::vector<std::vector<platform::Value>> rowsByPage_;
  common::NodePagerPtr pager_;
  std::vector<BodiyListPtr> pages_;
  common::GameTextPtr needText_, effectText_;
  std::vector<common::GameTextPtr> rateTexts_;
  platform::DisplayObjectPtr hint_;
  std::shared_ptr<BodilyProBox> tip_;
  bool destroyed_ = false;
};

}  // namespace modules::bodily
