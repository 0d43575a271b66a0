#pragma once
// The soul level-up dialog of one roll of the hero book: the unworn soul items of the bag, picked
// one unit a tap, the roll level and experience they would give, and the feeding request.
// Dispatches "close" for its close button and "取消"; the book destroys it then and on "03006".
#include <memory>
#include <string>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/common/ExpBox.h"
#include "modules/common/GameText.h"
#include "modules/common/ItemBox.h"
#include "modules/common/Panel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::heroBook {

class SoulAlertBox : public platform::Sprite {
 public:
  static constexpr const char* CLOSE = "close";
  static constexpr const char* TITLE = "元神升级";
  static constexpr const char* AT_CAP = "已经到达上限";
  static constexpr int W = 560, H = 640, PER_ROW = 3;
  static constexpr double BOX_STEP = 140, ROW_H = 110;

  struct Preview {
    int level = 0;
    double exp = 0, need = 0;
  };
  // The level and experience that `total` more experience reaches; a need of 0 or below ends
  // the climb there, shown as a full bar (need 0).
  static Preview preview(int currLevel, double currExp, double nextExp, int expParameter, double total);

  explicit SoulAlertBox(int rollId);
  ~SoulAlertBox() override;
  void destroy();

  struct Soul {
    platform::Value row;
    int effect = 0;
    int shown = 0;
    bool picked = false;
    std::shared_ptr<common::ItemBox> box;
  };
  const std::vector<Soul>& souls() const { return souls_; }
  const std::shared_ptr<platform::ui::LongList>& list() const { return list_; }
  // Taps a soul box as the player's tap that the list counts as one would.
  void pick(std::size_t i);
  // The request "确定" sends.
  platform::Value request() const;
  std::string levelText() const { return levelText_->text(); }
  std::string expText() const { return expText_->text(); }
  const std::shared_ptr<common::ExpBox>& bar() const { return bar_; }
  common::PanelPtr frame;
  common::ButtomItemPtr closeBtn, okBtn, cancelBtn;

 private:
  void redraw();
  void onBoxTouch(platform::Event& e);
  void onButton(platform::Event& e);

  int rollId_;
  int currLevel_ = 0, maxLevel_ = 0, expParameter_ = 0;
  double currExp_ = 0, nextExp_ = 0;
  int shownLevel_ = 0;
  std::vector<Soul> souls_;
  std::shared_ptr<platform::ui::LongList> list_;
  std::shared_ptr<common::ExpBox> bar_;
  common::GameTextPtr levelText_, expText_;
  bool destroyed_ = false;
};

using SoulAlertBoxPtr = std::shared_ptr<SoulAlertBox>;

}  // namespace modules::heroBook
