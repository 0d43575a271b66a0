#pragma once
// The arena screen: resource bar, background, the ranking and drill tabs with their pages, the
// info bar, and the two swinging buttons that open the reward-pack and report pages.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/TopProBox.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::biwuchang {

class PaiMingSai;
class PaiMingInfo;
class CaoLianSai;
class JiangliPage;
class ZhankuangPage;

class BiwuchangUI : public core::View {
 public:
  // Rest angles of the two buttons, and the swing's extremes, in degrees.
  static constexpr double JIANGLI_REST = 3, ZHANKUANG_REST = -11, SWING = 9, LEG_SECONDS = 0.9;
  static constexpr double ZHANKUANG_DELAY = 0.5;
  // The tab buttons' centre line and the info bar's top: low enough that the grid's second row
  // ends above the buttons, and the bar still above the HUD (722 and 762 before).
  static constexpr double TABS_Y = 752, INFO_Y = 790;
  // The swinging buttons' pivots from the screen's sides.
  static constexpr double SWING_INSET = 52;

  BiwuchangUI();
  void init(const platform::Value& args);
  void selectPaiming();
  void selectCaolian();
  void openJiangli();
  void openZhankuang();
  void closeJiangli();
  void closeZhankuang();
  void destroy() override;

  std::shared_ptr<common::TopProBox> topPro;
  platform::ImagePtr bg;
  std::shared_ptr<PaiMingSai> paiming;
  std::shared_ptr<CaoLianSai> caolian;
  std::shared_ptr<JiangliPage> jiangli;
  std::shared_ptr<ZhankuangPage> zhankuang;
  std::shared_ptr<PaiMingInfo> info;
  common::ButtomItemPtr paimingBtn, caolianBtn, jiangliBtn, zhankuangBtn;
  // 1 ranking, 2 drill.
  int tab = 0;

 private:
  void onRole(const platform::Args&);
  void onTouch(platform::Event& e);
  void startSwing();
  void stopSwing();
  void swingLeg(const common::ButtomItemPtr& btn, double toDegrees);
  void overlay(const std::shared_ptr<core::View>& page);
  void closeOverlay(const std::shared_ptr<core::View>& page);
  platform::DisplayObjectPtr currentPage() const;

  std::shared_ptr<platform::DelayedCall> zhankuangStart_;
  bool destroyed_ = false;
};

}  // namespace modules::biwuchang
