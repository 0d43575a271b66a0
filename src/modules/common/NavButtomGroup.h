#pragma once
// The tab bar: a row of buttons of which one is selected (`chickBtn`). Taps are handled from
// chickClick to distory; each change of selection by a tap, changeClickBtn or changeClickBtnById
// with needEvent dispatches "click" on the group. Type 1 adds the window-close mark, whose touch
// sends "back_to_home" on the bus.
#include <cstdint>
#include <memory>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common {

class NavButtomGroup : public platform::Sprite {
 public:
  static constexpr const char* CLICK = "click";
  static constexpr const char* BACK_TO_HOME = "back_to_home";
  static constexpr std::uint32_t SELECTED_COLOUR = 0xF1DF1C;
  static constexpr std::uint32_t NORMAL_COLOUR = 0xF2F0BF;

  explicit NavButtomGroup(int type = 0);

  void addBtn(const ButtomItemPtr& _btn, platform::TexturePtr chickImg, int style = 0);
  void chickClick();
  void changeClickBtn(const ButtomItemPtr& _btn);
  void changeClickBtnById(int index, bool needEvent = true);
  void distory();

  ButtomItemPtr chickBtn;
  const platform::ImagePtr& closeMark() const { return closeMark_; }
  const std::vector<ButtomItemPtr>& buttons() const { return btns_; }

 private:
  void select(std::size_t index);
  void onTouch(platform::Event& e);
  void onCloseTouch(platform::Event& e);

  std::vector<ButtomItemPtr> btns_;
  std::vector<platform::TexturePtr> chickImgs_, normalImgs_;
  platform::ImagePtr closeMark_;
};

}  // namespace modules::common
