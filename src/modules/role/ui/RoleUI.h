#pragma once
// The role page: the formation's heads, one swipeable full-body picture per formation hero, the
// chosen hero's attributes, four equipment and four manual slots, move and passive slots and the
// formation mini-map. The panels of one hero open over it as child pages, and the hand-off events
// of those panels open the next one. It reads the store and redraws on its hero and bag pushes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/BodyArea.h"
#include "modules/common/EquipBox.h"
#include "modules/common/HeroProBox.h"
#include "modules/common/SkillBox.h"
#include "modules/common/TeamArea.h"
#include "modules/common/TipsArea.h"
#include "modules/role/ui/PageScroller.h"
#include "modules/role/ui/TeamBtn.h"
#include "modules/role/ui/TitleBox.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/value/Value.h"

namespace modules::role {

class RoleUI : public core::View {
 public:
  static constexpr const char* SHOW_COMPLEATE = "show_compleate";
  static constexpr double PAGE_W = 337;
  static constexpr const char* NOT_OPEN = "招式领悟功能未开放";

  RoleUI();
  void destroy() override;

  // Chooses the head's hero, or asks for the formation page for an empty head.
  void clickHero();
  // The heads the strip can show: a head past the screen's edge is not made.
  static int shownHeads();
  void dataChange(const platform::Args& = {});

  std::string _enterModName;
  platform::Value _choseHero;
  std::vector<platform::Value> _formation;
  int _nowPage = 0;

  std::shared_ptr<platform::Sprite> _header, _overlay;
  std::shared_ptr<common::TeamArea> _teamArea;
  std::shared_ptr<PageScroller> _scroller;
  // One entry per formation hero; only the pages near the window are made (the others are null).
  std::vector<std::shared_ptr<common::BodyArea>> _pages;
  // The record each page was built from, as text.
  std::vector<std::string> _pageKeys;
  std::shared_ptr<common::HeroProBox> _heroProBox;
  std::array<std::shared_ptr<common::EquipBox>, 4> _equipBoxes;
  std::array<std::shared_ptr<common::GestBox>, 4> _gestBoxes;
  std::shared_ptr<common::SkillBox> _actionBox, _passiveBox;
  std::shared_ptr<common::TipsArea> _tips;
  std::shared_ptr<TeamBtn> _teamBtn;
  std::shared_ptr<TitleBox> _titleBox;
  platform::QuadPtr _veil;

 private:
  void addBelowOverlay(const platform::DisplayObjectPtr& child);
  void buildHeads();
  void buildPages();
  // Keeps the pages whose hero record reads the same, so their pictures stay loaded.
  void updatePages();
  std::shared_ptr<common::BodyArea> makePage(const platform::Value& hero);
  // Makes the pages within one page of the window and lets go of the others.
  void showNearPages();
  void dropPage(std::size_t i);
  // The head of that page chosen, or its hero when the strip has no head that far.
  void selectPage(int index);
  void chooseHero(const platform::Value& hero, int index);
  void buildProBox();
  void buildSlots();
  void showSkills();
  void clearHeads();
  void clearPages();
  void clearSlots();
  void refreshHero();
  void openChild(const std::string& name, const platform::Value& args);
  void formationPage();
  bool openScene10() const;

  void onAdded(platform::Event&);
  void onHeroChange(platform::Event&);
  void onHeadTouch(platform::Event&);
  void onScroll(platform::Event&);
  void onPictureTouch(platform::Event&);
  void onShowTitle(platform::Event&);
  void onTitleClose(platform::Event&);
  void closeTitle();
  void onSlotTouch(platform::Event&);
  void onActionTouch(platform::Event&);
  void onPassiveTouch(platform::Event&);
  void onTeamBtn(platform::Event&);
  void onTempleLink(platform::Event&);
  void onHandOff(const std::string& child, const platform::Args& a);
  void onGestListClose(const platform::Args&);

  platform::Value _role, _heroes, _bag;
  std::string _titleName;
  bool _announced = false;
  bool _tapOk = true;
  // Set while the scroller's own clamp or a jump moves it, so that the swipe rules stay out.
  bool _jumping = false;
  bool _placingPages = false;
  std::vector<std::pair<std::string, core::MsgFunc>> _busListeners;
};

}  // namespace modules::role
