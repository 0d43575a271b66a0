#pragma once
// The divine-weapon screen: one page per weapon with its seven nodes, the next node's price and
// effect, and the unseal button. Every role push rebuilds the pages and keeps the page in view.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/NodePager.h"
#include "modules/common/NodeParts.h"
#include "modules/common/TopProBox.h"
#include "modules/common/Twinkle.h"
#include "modules/fight/view/victory/ItemBoxBgEffect.h"
#include "modules/weapon/ui/WeaponProBox.h"
#include "modules/weapon/ui/WeaponTable.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::weapon {

class WeaponUI : public core::View {
 public:
  static constexpr double TITLE_Y = 121, TITLE_H = 84, CLOSE_X = 590, CLOSE_Y = 164;
  static constexpr double BUTTON_X = 320, BUTTON_Y = 770, ROUND_X = 320, ROUND_Y = 480;
  static constexpr double TIP_ABOVE = 170;
  struct Centre {
    double x, y;
  };
  static constexpr Centre CENTRES[WeaponTable::NODES] = {{320, 680}, {150, 580}, {150, 375}, {320, 275},
                                                        {490, 375}, {490, 580}, {320, 480}};

  // What one page holds on the frame clock, and its controls.
  struct Page {
    int weapon = 0;
    std::shared_ptr<platform::Sprite> sprite, lower, upper;
    std::vector<common::TwinklePtr> pulses;
    std::vector<std::shared_ptr<common::FlameClip>> flames;
    std::vector<std::shared_ptr<fight::ItemBoxBgEffect>> boxes;
    common::ButtomItemPtr unseal;
    std::string price;
  };

  explicit WeaponUI(platform::Value args = platform::Value());
  void destroy() override;

  const common::NodePagerPtr& pager() const { return pager_; }
  const std::vector<Page>& pages() const { return pages_; }
  const std::shared_ptr<WeaponProBox>& tip() const { return tip_; }
  const common::ButtomItemPtr& closeButton() const { return close_; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }

 private:
  void build();
  void disposePages();
  void buildPage(const WeaponRows& w, int index, int n);
  void drawNode(Page& page, const WeaponRows& w, std::size_t k, int n);
  void onUnseal(platform::Event& e);
  void onPayOk(platform::Event& e);
  void send(int weapon);
  void onNodeTouch(platform::Event& e);
  void onClose(platform::Event& e);
  void onReply(const platform::Args& a);
  void onRoleChange(const platform::Args& a);

  platform::Value args_;
  std::shared_ptr<common::TopProBox> topPro_;
  common::NodePagerPtr pager_;
  common::ButtomItemPtr close_;
  std::vector<Page> pages_;
  // Node images by their weapon and row index.
  std::map<const platform::DisplayObject*, std::pair<int, std::size_t>> nodes_;
  std::vector<WeaponRows> weapons_;
  std::shared_ptr<WeaponProBox> tip_;
  int asking_ = 0;
  bool destroyed_ = false;
};

}  // namespace modules::weapon
