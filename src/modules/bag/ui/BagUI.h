#pragma once
// The bag: the unworn items of one tab (props, equipment, materials, gems), highest bag id first,
// as rows that build their contents when first shown; each row's button leads to its use or to
// the screen that uses it, its icon to the item's detail or information window; the deal strip
// switches to sell mode, in which ticked rows are sold together. `SCROLL_POS` outlives the screen.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/bag/ui/DealBtnGroup.h"
#include "modules/bag/ui/ItemUseBox.h"
#include "modules/common/InfoBox.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Quad.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::bag {

class BagUI : public core::View {
 public:
  static inline double SCROLL_POS = 0;
  static constexpr std::array<int, 2> GOTO_LOTTERY_ITEM_IDS = {266, 267};
  static constexpr int HERO_BOOK_ITEM = 265, ON_HERO_KIND = 9;
  static constexpr double NAV_BG_Y = 115, NAV_Y = 125, LIST_Y = 190, LIST_W = 640, LIST_H = 510, DEAL_Y = 705;
  static constexpr int VIEW_TYPE = 3, SELL_TYPE = 4;

  BagUI();
  void destroy() override;
  // Destroys the open child page (the equipment detail).
  void removeChildMod();

  int tab() const { return tab_; }
  bool locked() const { return _veil != nullptr; }
  // The sorted hero list the use-on-hero dialog offers.
  const platform::Value& heroes() const { return heroes_; }

  std::string _enterModName;
  platform::Value _roleData;
  std::shared_ptr<common::TopProBox> _topPro;
  std::shared_ptr<common::NavButtomGroup> _nav;
  platform::ui::LongListPtr _list;
  std::vector<common::ItemListBoxPtr> _listArr;
  DealBtnGroupPtr _dealBtnGroup;
  std::shared_ptr<platform::Sprite> _overlay;
  platform::QuadPtr _veil;
  ItemUseBoxPtr _useBox;
  std::shared_ptr<common::InfoBox> _infoBox;

 private:
  void readyData(bool resetScroll);
  void addItem();
  void onTab(platform::Event& e);
  void onListTouch(platform::Event& e);
  void onRowButton(const common::ItemListBoxPtr& row);
  void onRowIcon(const common::ItemListBoxPtr& row);
  void openUseBox(const platform::Value& row, int type);
  void onUse(platform::Event& e);
  void onUseClose(platform::Event& e);
  void onInfoClose(platform::Event& e);
  void sendUse(const platform::Value& bagId, const std::string& number, int heroId);
  void onStyleChange(platform::Event& e);
  void onSell(platform::Event& e);
  void lock();
  void unlock();
  void pageTouchable(bool on);
  void onUseReply(const platform::Args& a);
  void onSellReply(const platform::Args& a);
  void onBag(const platform::Args& a);
  void onRole(const platform::Args& a);
  void onChildClose(const platform::Args& a);
  int rowType() const;

  platform::Value heroes_;
  int tab_ = 1;
  bool destroyed_ = false;
};

}  // namespace modules::bag
