#pragma once
// The treasure ring: twelve prize cells on the border of a 4 x 4 grid, two boards ("寻宝" page 0,
// "元宝限时" page 1 with its end countdown), draws of 1, 10 and 50. The server names the cell a draw
// stops on; the frame spins three turns and on to it, slowing down, with the screen untouchable,
// then the player is told what was won. `_page`, the page shown, outlives the screen and is set by
// the screens that lead here (the bag's draw items) before the switch.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ItemBox.h"
#include "modules/common/LockLayer.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/TipsArea.h"
#include "modules/common/TopProBox.h"
#include "modules/lottery/ui/CostBox.h"
#include "modules/lottery/ui/TimeBox.h"
#include "platform/display/Image.h"
#include "platform/runtime/Timer.h"
#include "platform/value/Value.h"

namespace modules::lottery {

class LotteryUI : public core::View {
 public:
  static inline int _page = 1;
  static constexpr int RING = 12, FULL_TURNS_STEPS = 36, SLOW_FROM_TICK = 25, VIP_DISCOUNT_LV = 7;
  static constexpr double CELL = 80, PITCH = 100, RING_X = 140, RING_Y = 230, FIRST_DELAY = 50, DELAY_STEP = 20;
  // "一次" and its tag lie in the spot the lottery tour leaves open (0, 700, 200, 110).
  static constexpr double NAV_BG_Y = 115, NAV_Y = 125, BTN_Y = 770, TAG_Y = 700, DRAW_ITEM_X = 545, DRAW_ITEM_Y = 605;
  static constexpr std::array<double, 3> BTN_X = {100, 305, 500};
  static constexpr std::array<int, 3> TIMES = {1, 10, 50};

  LotteryUI();
  ~LotteryUI() override;
  void destroy() override;

  // The top-left corner of a ring position 1-12, clockwise from the top-left of the grid.
  static platform::Point cellAt(int pos);
  // Steps of a spin from the frame's position to pos: three turns and the clockwise distance.
  static int stepsTo(int from, const platform::Value& pos);
  // The tag price of a draw: the table's price, less a tenth from VIP 7, raised to a whole number.
  static std::string tagPrice(const std::string& price, int vipLv);

  // Shows the page 0 or 1 (as a tap on its tab would).
  void showPage(int page);
  int framePos() const { return framePos_; }
  bool spinning() const { return timer_.running(); }
  int stepsLeft() const { return stepsLeft_; }

  platform::Value _roleData, _boards, _endSecond;
  std::shared_ptr<common::TopProBox> _topPro;
  std::shared_ptr<common::NavButtomGroup> _nav;
  platform::SpritePtr _board;
  std::vector<std::shared_ptr<common::ItemBox>> _cells;
  platform::ImagePtr _frame;
  std::vector<CostBoxPtr> _tags;
  std::vector<platform::ImagePtr> _marks;
  std::vector<platform::DisplayObjectPtr> _drawBtns;
  std::shared_ptr<common::ItemBox> _drawItem;
  TimeBoxPtr _timeBox;
  common::LockLayerPtr _lockLayer;
  common::PublicAlertPtr _alert;
  std::shared_ptr<common::TipsArea> _tip;

 private:
  void onTab(platform::Event& e);
  void onTouch(platform::Event& e);
  void draw(int index);
  void onBoards(const platform::Args& a);
  void onResult(const platform::Args& a);
  void onRole(const platform::Args& a);
  void onBag(const platform::Args& a);
  void drawItemBox();
  void tick();
  void endSpin();
  void showPrizes();
  void onRechargeOk(platform::Event& e);
  void onAlertClose(platform::Event& e);
  void lock();
  void unlock();
  void dropTip();
  void placeFrame();

  platform::Timer timer_{FIRST_DELAY, 0};
  int framePos_ = 1;
  int stepsLeft_ = 0;
  int ticks_ = 0;
  bool boardShown_ = false;
  bool hudLocked_ = false;
  std::string endMsg_;
  platform::Value endPrizes_;
  bool destroyed_ = false;
};

using LotteryUIPtr = std::shared_ptr<LotteryUI>;

}  // namespace modules::lottery
