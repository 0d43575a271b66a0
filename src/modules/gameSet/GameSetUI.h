#pragma once
// The settings screen: three tabs whose content is rebuilt on every tab change.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/gameSet/SetListBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"

namespace modules::gameSet {

class GameSetUI : public platform::Sprite {
 public:
  static constexpr double CONTENT_Y = 230, ROW_GAP = 10;
  static constexpr std::size_t MAX_OFFICIAL = 4;
  GameSetUI();
  ~GameSetUI() override;
  void destroy();
  void selectTab(const std::string& tag);
  const std::string& chickBtn() const { return tab_; }
  const std::vector<SetListBoxPtr>& rows() const { return rows_; }

 private:
  void onTabTouch(platform::Event& e);
  void onSwitch(platform::Event& e);
  void onButton(platform::Event& e);
  void addRow(const SetListBoxPtr& row, double gap = 0);

  std::string tab_;
  platform::SpritePtr content_;
  std::vector<common::ButtomItemPtr> tabs_;
  common::ButtomItemPtr close_;
  std::vector<SetListBoxPtr> rows_;
  double nextY_ = CONTENT_Y;
};

}  // namespace modules::gameSet
