#pragma once
// The battle-report page over the arena: the reports tab and the arena top list tab.
#include <memory>

#include "core/View.h"
#include "modules/biwuchang/view/PaiMingRank.h"
#include "modules/biwuchang/view/ZhankuangSubPage.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/NavButtomGroup.h"

namespace modules::biwuchang {

class ZhankuangPage : public core::View {
 public:
  ZhankuangPage();
  // The page keeps its tab and lists between openings.
  void clear() {}
  void destroy() override;
  void selectReports();
  void selectRank();

  std::shared_ptr<common::NavButtomGroup> tabs;
  common::ButtomItemPtr zhan1, zhan2, closeBtn;
  std::shared_ptr<ZhankuangSubPage> sub;
  std::shared_ptr<PaiMingRank> rank;

 private:
  void onTab(platform::Event&);
  void onClose(platform::Event& e);
  bool destroyed_ = false;
};

}  // namespace modules::biwuchang
