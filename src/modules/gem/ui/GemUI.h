#pragma once
// The gem workshop's view: the screen frame with the two tabs and the merge badge; the first
// page gets the opening arguments, normalised.
#include "modules/common/ScreenFrame.h"
#include "modules/common/TabHost.h"
#include "platform/value/Value.h"

namespace modules::gem {

class GemUI : public common::TabHost {
 public:
  static constexpr double NAV_BG_Y = common::ScreenFrame::TAB_BG_Y, NAV_Y = common::ScreenFrame::TAB_Y,
                          TAB_X = common::ScreenFrame::TAB_X, TAB_GAP = common::ScreenFrame::TAB_GAP;
  static constexpr int MERGE_FLAG = 1;

  explicit GemUI(platform::Value args = platform::Value());

  // The arguments as normalised for the first page.
  const platform::Value& args() const { return args_; }

 private:
  void openFirstPage() override;
};

}  // namespace modules::gem
