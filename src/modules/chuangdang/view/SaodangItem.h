#pragma once
// One run of a sweep (300 x 116): "第" + n + "场战斗", its exp, money and item lines.
#include <memory>

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/ItemRenderer.h"

namespace modules::chuangdang {

class SaodangItem : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 300, HEIGHT = 116;
  SaodangItem();
  std::shared_ptr<platform::TextField> title, exp, money, props;

 protected:
  void commitData() override;
};

// One item of the sweep's running total (95 x 112): its box with the count.
class SaodangPropsItem : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 95, HEIGHT = 112;
  SaodangPropsItem();
  int shownCount() const { return shown_; }
  int shownItem() const { return item_; }

 protected:
  void commitData() override;

 private:
  platform::DisplayObjectPtr box_;
  int shown_ = 0, item_ = 0;
};

}  // namespace modules::chuangdang
