#pragma once
// The loss log's view: a page background, the header and a scrolling list of log lines. The log
// is asked for on every init; each reply's entries are added after those already listed.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/CommonBg.h"
#include "platform/display/Image.h"
#include "platform/ui/List.h"

namespace modules::gestlog {

class GestLogUI : public core::View {
 public:
  // Ten points below where the page would cut the Buddhist page's tabs (they end at y 202).
  static constexpr double BG_Y = 202, HEAD_X = 99, HEAD_Y = 218, LIST_X = 22, LIST_Y = 249;
  static constexpr double LIST_W = 607, LIST_H = 570;

  GestLogUI();
  // Sends the log request.
  void init();
  void destroy() override;

  const platform::ui::ListPtr& list() const { return list_; }
  const platform::ImagePtr& head() const { return head_; }

 private:
  void onLogData(const platform::Args& a);

  std::shared_ptr<common::CommonBg> bg_;
  platform::ImagePtr head_;
  platform::ui::ListPtr list_;
  bool destroyed_ = false;
};

}  // namespace modules::gestlog
