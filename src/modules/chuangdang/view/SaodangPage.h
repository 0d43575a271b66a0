#pragma once
// The sweep run window: one {4,4} every 3 s until the count has been sent, each reply a run row,
// the items' running total in a strip, the level, exp and progress. Closing reopens the settings
// with the count. A refused reply (an err, or no data object) adds nothing.
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/chuangdang/view/GatewayItem.h"
#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/List.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

class GatewayList;

class SaodangPage : public core::View {
 public:
  static constexpr const char* NAME = "saodangpage";
  static constexpr int PERIOD_MS = 3000;
  static constexpr double BAR_W = 247;

  SaodangPage();
  ~SaodangPage() override;
  void open(GatewayItem* card, int count, GatewayList* list);
  void close();
  void dispose() override;

  int saodangTimes = 0;
  int nowTimes = 0;
  bool running() const { return running_; }

  platform::ImagePtr bg, picture, overlay, barBg, barFg;
  std::shared_ptr<platform::TextField> progress, level, exp;
  std::shared_ptr<platform::ui::List> runs, strip;
  common::ButtomItemPtr closeBtn, backBtn;

 private:
  void build();
  void step();
  void stop();
  void onReply(const platform::Args& a);
  void onButton(platform::Event& e);

  GatewayItemPtr card_;
  GatewayList* list_ = nullptr;
  int mapId_ = 0, nodeId_ = 0;
  bool built_ = false, running_ = false;
  std::vector<platform::Value> runItems_, stripItems_;
  core::MsgFunc onReply_;
};

}  // namespace modules::chuangdang
