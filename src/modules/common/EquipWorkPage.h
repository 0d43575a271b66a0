#pragma once
// What the strengthening and washing pages share: the hero strip, the list of the chosen hero's
// (or the unworn) pieces with one row open at a time, the hand-over to the equipment detail and
// chooser, and the refusal of touches while one of them is open. The page's own rules come in
// through the hooks.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/HeroStrip.h"
#include "modules/common/ItemListBox.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::common {

class EquipWorkPage : public core::View {
 public:
  static constexpr double LIST_Y = 326, LIST_W = 640, LIST_H = 490;
  static constexpr const char* EQUIP_INFO = "equipInfo.EquipInfo";
  static constexpr const char* EQUIP_LIST = "equipList.EquipList";
  static constexpr const char* SHOW_EQUIP = "show_equip";
  static constexpr const char* CHANGE_EQUIP = "change_equip";
  static constexpr const char* CHOSE_EQUIP = "chose_equip";

  // `replyId`: the reply whose "need_yb" opens the go-to-recharge dialog; empty for a page that
  // reads no `err` of its own.
  EquipWorkPage(platform::Value args, int closedType, int openType, std::string replyId);
  ~EquipWorkPage() override;
  void destroy() override;

  // The row of that bag id, or null.
  ItemListBoxPtr rowOf(int bagId) const;
  int rowIndex(int bagId) const;
  const HeroStripPtr& strip() const { return strip_; }
  const platform::ui::LongListPtr& list() const { return list_; }

  platform::Value _choseHero;
  std::vector<ItemListBoxPtr> _listArr;
  int _showItemId = 0;
  std::string _enterModName;

 protected:
  // Builds the strip and the list, applies the arguments, attaches the listeners. Called by the
  // page's constructor once its own state is set.
  void build();
  // A touch that ended on a button of a row (found by its `sname`).
  virtual void onRowButton(ItemListBox& row, const std::string& sname) = 0;
  // A tap on a row's body or on a part that is no button; true when the page took it.
  virtual bool onRowTap(ItemListBox& /*row*/, platform::DisplayObject* /*target*/) { return false; }
  // A row has just opened: by a tap on its body, or reopened (arguments, chose_equip, bag change).
  virtual void onRowOpened(ItemListBox& /*row*/, bool /*byTap*/) {}
  // After a reopen that opened a row and restacked.
  virtual void afterReopen(int /*index*/, bool /*fromArgs*/) {}
  virtual void onBagChange(const platform::Args& a);

  void readStore();
  void buildList();
  void clearList();
  // Opens the row of that bag id, closes every other, restacks; none: all closed, id kept.
  void reopen(int bagId, bool fromArgs = false);
  void restack();
  void send(const platform::Value& request);
  void allowTouches(bool on);

  platform::Value heroes_, role_;
  int closedType_, openType_;

 private:
  void applyArgs();
  void onListTouch(platform::Event& e);
  void onHeroChange(platform::Event& e);
  void onShowEquip(const platform::Args& a);
  void onChangeEquip(const platform::Args& a);
  void onChildClose(const platform::Args& a);
  void onChoseEquip(const platform::Args& a);
  void onBag(const platform::Args& a) { onBagChange(a); }
  void onReply(const platform::Args& a);
  void openChild(const std::string& name, const platform::Value& payload);
  void closeChild();
  void toggle(ItemListBox& row);

  platform::Value args_;
  std::string replyId_;
  HeroStripPtr strip_;
  platform::ui::LongListPtr list_;
  bool destroyed_ = false;
};

}  // namespace modules::common
