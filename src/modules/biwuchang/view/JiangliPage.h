#pragma once
// The reward-pack page over the arena: the packs of the last "04014", the named one marked; a
// tap on a pack's picture shows its information.
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/biwuchang/view/JiangliItemListBox.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/InfoBox.h"
#include "platform/ui/LongList.h"

namespace modules::biwuchang {

class JiangliPage : public core::View {
 public:
  static constexpr double LIST_W = 640, LIST_H = 581;

  JiangliPage();
  // Takes the rows off.
  void clear();
  void destroy() override;

  std::shared_ptr<platform::ui::LongList> list;
  std::vector<std::shared_ptr<JiangliItemListBox>> rows;
  common::ButtomItemPtr closeBtn;
  std::shared_ptr<common::InfoBox> infoBox;

 private:
  void onData(const platform::Args& a);
  void onListTouch(platform::Event& e);
  void onClose(platform::Event& e);
  bool destroyed_ = false;
};

}  // namespace modules::biwuchang
