#pragma once
// The hero picker: one row per stored hero not excluded by the caller, and one answer on the bus,
// "hero_list_close", with the chosen hero and the caller's `otherData`, or without payload when
// closed. After a choice the picker takes no more touches; the caller's host destroys it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/CommonBg.h"
#include "modules/common/HeroListBox.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::heroList {

class HeroListUI : public core::View {
 public:
  static constexpr double LIST_Y = 190, LIST_H = 582;
  explicit HeroListUI(platform::Value args = platform::Value());
  void destroy() override;

  std::string _enterModName;
  std::shared_ptr<common::CommonBg> _pageBg;
  std::shared_ptr<platform::TextField> _title;
  platform::ImagePtr _closeBtn;
  platform::ui::LongListPtr _list;
  std::vector<std::shared_ptr<common::HeroListBox>> _rows;
  int _type = 1;
  platform::Value _otherData;

 private:
  void onListTouch(platform::Event& e);
  void onClose(platform::Event& e);
  bool answered_ = false;
};

}  // namespace modules::heroList
