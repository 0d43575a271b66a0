#pragma once
// The strip of map tabs, one per opened map in model order. A selection sends "30513" with the
// map and the kept opening arguments, which are then forgotten; "30515" selects a map.
#include <memory>

#include "core/MessageManager.h"
#include "modules/chuangdang/view/TopTab.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

class CTopList : public platform::Sprite {
 public:
  static constexpr double TAB_PITCH = 193;

  CTopList();
  void init(const platform::Value& args);
  void destroy();
  // The scroll position that shows tab i of n.
  static double scrollFor(int n, int i);
  int selectedMapId() const;

  platform::ImagePtr bg;
  std::shared_ptr<TabList> list;

 private:
  void onChange(platform::Event& e);
  void onAssign(const platform::Args& a);
  void selectIndex(int i);
  platform::Value args_;
  core::MsgFunc onAssign_;
};

}  // namespace modules::chuangdang
