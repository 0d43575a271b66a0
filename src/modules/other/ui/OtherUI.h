#pragma once
// Another player's fighting heroes, read-only: the head row, one full-body card per hero, the
// chosen hero's attributes, items and skills, and the hero book's levels while its button is held.
// The page is built once every body picture of the reply has come (or failed); the pictures are
// registered in the shared manager under "b" + picture id for as long as the view lives.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "core/View.h"
#include "modules/common/BodyArea.h"
#include "modules/common/CommonBg.h"
#include "modules/common/EquipBox.h"
#include "modules/common/HeroProBox.h"
#include "modules/common/SkillBox.h"
#include "modules/common/TeamArea.h"
#include "modules/common/TipsArea.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Image.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/value/Value.h"

namespace modules::other {

class OtherUI : public core::View {
 public:
  static constexpr const char* OTHER_CLOSE = "other_close";
  static constexpr const char* FULL = "【已满级】";
  static constexpr double PAGE_W = common::BodyArea::CARD_W;
  static constexpr int MIN_HEADS = 5;

  explicit OtherUI(platform::Value args = platform::Value());
  void destroy() override;

  bool built() const { return _built; }
  // The names this view registered in the shared manager.
  const std::vector<std::string>& pictureNames() const { return _pictures; }
  std::size_t picturesAwaited() const { return _awaited; }
  std::size_t picturesArrived() const { return _arrived; }

  std::string _enterModName;
  platform::Value _args, _heroes, _bag, _rolls, _choseHero;
  std::vector<platform::Value> _shown;
  int _nowPage = 0;

  std::shared_ptr<common::CommonBg> _pageBg;
  std::shared_ptr<common::TopProBox> _topBar;
  std::shared_ptr<platform::Sprite> _header, _rollPanel;
  std::shared_ptr<common::TeamArea> _teamArea;
  std::shared_ptr<platform::ui::ScrollContainer> _scroller;
  std::vector<std::shared_ptr<common::BodyArea>> _pages;
  std::shared_ptr<common::HeroProBox> _heroProBox;
  std::array<std::shared_ptr<common::EquipBox>, 4> _equipBoxes;
  std::array<std::shared_ptr<common::GestBox>, 4> _gestBoxes;
  std::shared_ptr<common::SkillBox> _actionBox, _passiveBox;
  std::shared_ptr<common::TipsArea> _tips;
  platform::ImagePtr _closeBtn;

 private:
  void onAdded(platform::Event&);
  void onReply(const platform::Args& a);
  void onPicture(const core::ResContent& content, const platform::Value& args);
  void onPictureFailed(const platform::Value& args);
  void arrived();
  void build();
  void buildSlots();
  void clearSlots();
  void showSkills();
  void choose(int index);
  void onHeroChange(platform::Event&);
  void onScroll(platform::Event&);
  void onCardTouch(platform::Event&);
  void onSlotTouch(platform::Event&);
  void onSkillTouch(platform::Event&);
  void onBookDown(platform::Event&);
  void onBookUp(platform::Event&);
  void onClose(platform::Event&);
  void onChildClose(const platform::Args&);
  void onRole(const platform::Args&);
  void openChild(const std::string& name, const platform::Value& args);
  void hideTips();

  bool _asked = false, _replied = false, _built = false, _destroyed = false;
  bool _tapOk = true, _jumping = false;
  std::size_t _awaited = 0, _arrived = 0;
  std::vector<std::string> _pictures;
};

}  // namespace modules::other
