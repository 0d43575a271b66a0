#pragma once
// The opponents along the bottom of the battle screen: the fights left, up to five opponents a
// line, and the renew button with its cooldown. Rows are reused from a cache of spare rows and
// disposed only with the list.
#include <memory>
#include <vector>

#include "core/Cdtime.h"
#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class PlayerItem;

class PlayerList : public core::View {
 public:
  static constexpr int RENEW_YB = 10;
  // Five to a line, 125 apart: a second line would lie under the HUD, so the fifth opponent
  // stands at the right of the first line (four to a line before the compact HUD).
  static constexpr int PER_LINE = 5;

  PlayerList();
  void setData(const platform::Value& list);
  void clear();
  void dispose() override;
  // The cooldown has not run out; a record of 0 s, made with the list, runs out a second later.
  bool counting() const;

  platform::ImagePtr strip, line;
  common::GameTextPtr timesText, cdText;
  common::ButtomItemPtr refreshBtn;
  std::vector<std::shared_ptr<PlayerItem>> rows, spare;
  // How many rows were ever made.
  int made = 0;

 private:
  void onList(const platform::Args& a);
  void onFrame();
  void stopCountdown();
  void onTouch(platform::Event& e);
  void renew();

  core::Cdtime cd_;
  bool ticking_ = false;
  core::MsgFunc onList_;
  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
