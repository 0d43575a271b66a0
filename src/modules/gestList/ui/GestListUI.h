#pragma once
// The manual chooser "武功选择". Wear mode (outer `type` 1) lists the manuals that fit one slot of
// a hero and asks the server to put the chosen one on; fodder mode (any other `type`) lists every
// manual with a tick box, at most five ticked over the whole list, and hands the ticked bag ids
// back. The manual named by `itemData` is never listed. Built once; it never redraws.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/KitButton.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::gestList {

class GestListUI : public core::View {
 public:
  static constexpr const char* SHOW_GEST = "show_gest";
  static constexpr const char* LIST_CLOSE = "gest_list_close";
  static constexpr const char* WEAR_REPLY = "06003";
  static constexpr int MAX_CHOSE = 5;
  static constexpr double LIST_Y = 170, WEAR_H = 582, FODDER_H = 474;

  explicit GestListUI(platform::Value args = platform::Value());
  ~GestListUI() override;
  void destroy() override;

  // The candidates in list order: wear mode by slot, kind and level, fodder mode every manual;
  // unworn first, then by the wearer, higher rank, higher item id; `itemData` left out.
  static platform::Value candidates(int mode, const platform::Value& data);
  // The ticked bag ids in list order.
  platform::Value ticked() const;

  int _mode = 1;
  platform::Value _args, _heroData, _itemData;
  std::vector<common::ItemListBoxPtr> _listArr;
  platform::ui::LongListPtr _list;
  platform::ImagePtr _closeBtn, _btnBg;
  common::KitButtonPtr _choseBtn;
  std::shared_ptr<platform::TextField> _emptyText;

 private:
  void onListTouch(platform::Event& e);
  void onClose(platform::Event& e);
  void onChose(platform::Event& e);
  void onTickChange(platform::Event& e);
  void countTicks();
  void onWearReply(const platform::Args& a);
  void stopHearing();

  bool hearing_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::gestList
