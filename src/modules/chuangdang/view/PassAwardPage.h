#pragma once
// A map's perfect-clear award and its claim. Only a reply without err counts as a claim: it
// marks the map's award taken in the model and announces "30514"; refusals are toasts.
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/chuangdang/view/PassAwardItem.h"
#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"

namespace modules::chuangdang {

class PassAwardPage : public core::View {
 public:
  static constexpr const char* NAME = "gateAwardPage";
  static constexpr double ROW_GAP = 112;

  PassAwardPage();
  void open(int mapId);
  void close();
  void dispose() override;

  int mapId = 0;
  std::vector<PassAwardItemPtr> rows, spare;
  platform::ImagePtr bg;
  common::ButtomItemPtr closeBtn, claimBtn;
  // Rows made so far (tests).
  int rowsMade() const { return made_; }

 private:
  void build();
  void fill();
  void onReply(const platform::Args& a);
  void onButton(platform::Event& e);
  bool built_ = false;
  int made_ = 0;
  core::MsgFunc onReply_;
};

}  // namespace modules::chuangdang
