#pragma once
// The recruitment page: one recruit group at a time as a carousel of cards, what the centred
// card needs, and the buttons to recruit, visit, open the hero book, the breakthrough list and
// the two exchanges. It restores its position from "VisitPos" each time it is built.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/GameText.h"
#include "modules/common/KitButton.h"
#include "modules/common/PublicAlert.h"
#include "modules/heroVisit/ui/HeroVisitBox.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::heroVisit {

class HeroVisitUI : public core::View {
 public:
  // The index is the token number.
  static constexpr std::array<int, 4> SOUL_GROUP = {0, 239, 240, 241};
  static constexpr std::array<int, 9> LEVEL_GROUP = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  static constexpr double PAGE_W = 320, CAROUSEL_W = 640, CAROUSEL_H = 500, CAROUSEL_Y = 165;
  static constexpr double TITLE_Y = 150, NEED_Y = 610;
  // Button centres; the tours point into (50, 680, 200, 70) and (400, 680, 200, 70).
  static constexpr double RECRUIT_X = 150, VISIT_X = 500, BUTTON_Y = 715;

  HeroVisitUI();
  ~HeroVisitUI() override;
  void destroy() override;

  // The page index a build starts at, from the stored position and the role's level, moved to
  // a group with cards (the nearest lower, else the next higher).
  static int startPage(const platform::Value& visitPos, int level, const platform::Value& groups);
  // Card look by distance from the centre: {scale, alpha}.
  static std::pair<double, double> lookAt(double distance);

  int pageIndex() const { return page_; }
  int currentIndex() const { return current_; }
  const std::vector<HeroVisitBoxPtr>& cards() const { return cards_; }
  HeroVisitBoxPtr currentCard() const;
  const platform::ui::ScrollContainerPtr& carousel() const { return scroll_; }
  const common::KitButtonPtr& recruitButton() const { return recruitBtn_; }
  const common::KitButtonPtr& visitButton() const { return visitBtn_; }
  const common::ButtomItemPtr& swapButton() const { return swapBtn_; }
  const common::ButtomItemPtr& leftArrow() const { return leftBtn_; }
  const common::ButtomItemPtr& rightArrow() const { return rightBtn_; }
  const common::ButtomItemPtr& bookButton() const { return bookBtn_; }
  const common::ButtomItemPtr& breakButton() const { return breakBtn_; }
  const platform::ImagePtr& title() const { return title_; }
  const common::PublicAlertPtr& dialog() const { return dialog_; }
  const platform::QuadPtr& veil() const { return veil_; }
  const common::GameTextPtr& tokenCountText() const { return tokenCount_; }
  const common::GameTextPtr& soulCountText() const { return soulCount_; }
  const platform::ImagePtr& tokenIcon() const { return tokenIcon_; }
  const platform::ImagePtr& silverIcon() const { return silver_; }
  const common::GameTextPtr& costText() const { return cost_; }
  int visitCost() const { return lastCost_; }

  // The page's own dialog page (hero information or an exchange); empty when none.
  std::string _enterModName;

 private:
  enum class Draw { Build, Arrow, RightArrow, Rest };
  platform::Value group(int page) const;
  int lastPage() const;
  int cardCount(int page) const;
  void buildCards(int index);
  void refreshTitle();
  void refreshArrows();
  void drawNeed(Draw when);
  void drawCounts();
  void refreshSwap();
  void updateLooks();
  void moveTo(int page);
  void storePos();
  void closeDialog();
  void sendRecruit();
  void listen(bool on);
  common::GameTextPtr label(const std::string& text, double x, double w, const char* align = "left");

  void onScroll(platform::Event& e);
  void onScrollComplete(platform::Event& e);
  void onCardTouch(platform::Event& e);
  void onButton(platform::Event& e);
  void onDialogOk(platform::Event& e);
  void onDialogClose(platform::Event& e);
  void onRecruitReply(const platform::Args& args);
  void onVisitReply(const platform::Args& args);
  void onRole(const platform::Args& args);
  void onChildClose(const platform::Args& args);
  void onRecruit();
  void onVisit();

  platform::Value role_, groups_;
  int page_ = 0, current_ = 0, lastCost_ = 0;
  platform::ui::ScrollContainerPtr scroll_;
  std::vector<HeroVisitBoxPtr> cards_;
  platform::ImagePtr title_;
  common::ButtomItemPtr leftBtn_, rightBtn_, swapBtn_, bookBtn_, breakBtn_;
  common::KitButtonPtr recruitBtn_, visitBtn_;
  std::shared_ptr<platform::Sprite> need_;
  platform::ImagePtr tokenIcon_, soulIcon_, silver_;
  common::GameTextPtr needLabel_, tokenLabel_, tokenCount_, orLabel_, soulLabel_, soulCount_, visitLine_, cost_;
  std::shared_ptr<platform::Sprite> top_;
  common::PublicAlertPtr dialog_;
  platform::QuadPtr veil_;
  core::MsgFunc onRecruit_, onVisit_, onRole_, onClose_;
};

}  // namespace modules::heroVisit
