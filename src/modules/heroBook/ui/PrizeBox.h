#pragma once
// The completion-bonus panel of the hero book: "集齐奖励" with a close button and "确定" (both
// dispatch "close"), the heading and one line per entry of the roll's `all_award`.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/Panel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::heroBook {

class PrizeBox : public platform::Sprite {
 public:
  static constexpr const char* CLOSE = "close";
  static constexpr const char* TITLE = "集齐奖励";
  static constexpr const char* HEADING = "集齐后所有上阵侠客会获得如下属性";
  static constexpr int W = 500, H = 460;

  // "1:0.05;3:0.1" -> {"气血 +5%", "攻击 +10%"}; an entry without ":", with an unknown
  // attribute or a rate that is not a number is left out (traced).
  static std::vector<std::string> awardLines(const platform::Value& allAward);
  // The rate x 100 rounded to two decimals, without trailing zeros (0.07 -> "7", 0.125 -> "12.5").
  static std::string percent(double rate);

  explicit PrizeBox(const platform::Value& rollRow);
  ~PrizeBox() override;
  void dispose() override;

  // The heading first, then the award lines.
  std::vector<std::string> lines() const;
  common::PanelPtr frame;
  common::ButtomItemPtr closeBtn, okBtn;

 private:
  void onTouch(platform::Event& e);
  std::vector<common::GameTextPtr> texts_;
};

using PrizeBoxPtr = std::shared_ptr<PrizeBox>;

}  // namespace modules::heroBook
