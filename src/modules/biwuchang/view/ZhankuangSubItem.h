#pragma once
// A report row of 600 x 53: the coloured report line, the replay button and a separator.
#include <functional>
#include <memory>

#include "modules/common/ButtomItem.h"
#include "modules/common/RecordList.h"
#include "platform/ui/ItemRenderer.h"

namespace modules::biwuchang {

class ZhankuangSubItem : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 600, HEIGHT = 53;

  // onReplay gets the row's entry when its replay button is tapped.
  explicit ZhankuangSubItem(std::function<void(const platform::Value&)> onReplay);
  platform::Rectangle getBounds(const platform::DisplayObject* targetSpace) const override;

  std::shared_ptr<common::RecordList> line;
  common::ButtomItemPtr replayBtn;

 protected:
  void commitData() override;

 private:
  void onTouch(platform::Event& e);
  std::function<void(const platform::Value&)> onReplay_;
};

}  // namespace modules::biwuchang
