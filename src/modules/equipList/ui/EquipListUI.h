#pragma once
// The equipment chooser. Type 1 lists what a hero may wear in one slot and sends the wear
// request (asking first whether the replaced piece's level and gems carry over); types 2 and 3
// list every piece for the inheritance page and answer with the pick on "child_mod_close".
#include <memory>
#include <vector>

#include "core/View.h"
#include "modules/common/CommonBg.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/TitleBox.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::equipList {

class EquipListUI : public core::View {
 public:
  static constexpr const char* SHOW_EQUIP = "show_equip";
  static constexpr const char* NONE_TEXT = "没有可穿戴的装备";
  static constexpr const char* ASK_TEXT = "是否自动继承原装备的强化等级与宝石属性？";
  static constexpr double LIST_Y = 190, LIST_W = 640, LIST_H = 582, NONE_Y = 300;

  explicit EquipListUI(platform::Value args = platform::Value());
  void destroy() override;

  // The candidates in list order (type 1: the hero's own pieces included).
  const std::vector<platform::Value>& candidates() const { return candidates_; }
  bool asking() const { return _alert != nullptr; }

  int _type = 1;
  int _listType = 1;
  int _choseId = 0;
  platform::Value _heroData, _itemData, _posData;
  std::vector<common::ItemListBoxPtr> _listArr;
  std::shared_ptr<common::CommonBg> _pageBg;
  std::shared_ptr<common::TitleBox> _title;
  platform::ImagePtr _closeBtn;
  platform::ui::LongListPtr _list;
  std::shared_ptr<platform::TextField> _noneText;
  std::shared_ptr<platform::Sprite> _topLayer;
  platform::QuadPtr _veil;
  common::PublicAlertPtr _alert;

 private:
  void readCandidates(const platform::Value& data);
  void buildRows();
  void onListTouch(platform::Event& e);
  void onClose(platform::Event& e);
  void choose(const platform::Value& piece);
  bool asksCarryOver(const platform::Value& piece) const;
  void ask(int bagId);
  void closeQuestion();
  void onYes(platform::Event& e);
  void onNo(platform::Event& e);
  void wear(int bagId, int extend);
  void onReply(const platform::Args& a);
  void stopHearingReply();

  std::vector<platform::Value> candidates_;
  bool destroyed_ = false;
};

}  // namespace modules::equipList
