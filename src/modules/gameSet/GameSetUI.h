#pragma once
// The settings screen, top to bottom: the resource bar (filled once), the tab background, the page
// background, the content layer and the tab bar with the window's close button. The content is
// rebuilt from scratch on every tab change, so switches show the file's current state and the
// account buttons listen again.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/CommonBg.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/TopProBox.h"
#include "modules/gameSet/SetListBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"

namespace modules::gameSet {

class GameSetUI : public core::View {
 public:
  static constexpr double NAV_BG_Y = 140, NAV_Y = 150, PAGE_Y = 210, CONTENT_Y = 230;
  static constexpr int PAGE_W = 640, PAGE_H = 636;
  static constexpr double OFFICIAL_GAP = 10;
  static constexpr std::size_t MAX_OFFICIAL = 4;

  GameSetUI();
  ~GameSetUI() override;
  // Off its parent, every row and part released.
  void destroy() override;

  // The selected tab's tag ("musicBtn", "passportBtn", "contactBtn").
  std::string chickBtn() const;
  const std::vector<SetListBoxPtr>& rows() const { return rows_; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }
  const std::shared_ptr<common::NavButtomGroup>& nav() const { return nav_; }
  const platform::SpritePtr& content() const { return content_; }

 private:
  void buildContent();
  void buildSwitches();
  void buildAccount();
  void buildOfficial();
  void onNavClick(platform::Event& e);
  void onSwitch(platform::Event& e);
  void onButton(platform::Event& e);
  void addRow(const SetListBoxPtr& row, double gap = 0);

  std::shared_ptr<common::TopProBox> topPro_;
  platform::ImagePtr navBg_;
  std::shared_ptr<common::CommonBg> page_;
  platform::SpritePtr content_;
  std::shared_ptr<common::NavButtomGroup> nav_;
  std::vector<SetListBoxPtr> rows_;
  double nextY_ = CONTENT_Y;
};

}  // namespace modules::gameSet
