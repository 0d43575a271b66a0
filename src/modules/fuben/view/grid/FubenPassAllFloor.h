#pragma once
// The run-end window ("FubenPassAllFloor") on the alert layer, in two fillings: the victory window
// of "04035" (title "winWord", the node's stars, the run's silver and items, "返回") and the settle
// window of a run left with loot (title "failureWord", the silver and props picked, the price, and
// "确定" to pay, "放弃" to give the loot up, "返回" to go on). A missing title picture is loaded
// behind the loading bar first. Made per opening; every way out disposes it.
#include <memory>
#include <vector>

#include "modules/fight/view/victory/StarEffect.h"
#include "modules/fuben/ImgLoader.h"
#include "modules/fuben/view/grid/PassAllFloorItem.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class FubenPassAllFloor : public platform::Sprite {
 public:
  static constexpr const char* NAME = "FubenPassAllFloor";
  static constexpr double LINE_X = 170, LINE_Y = 420, LINE_STEP = 52;
  static constexpr double LIST_X = 70;

  FubenPassAllFloor();
  ~FubenPassAllFloor() override;
  void setData(const platform::Value& reply);
  void showGoldPay();
  void clear();
  void dispose() override;

  bool isSettle() const { return settle_; }
  const std::vector<std::shared_ptr<PassAllFloorItem>>& lines() const { return lines_; }
  const std::vector<std::shared_ptr<PassAllFloorItem>>& cache() const { return cache_; }
  const platform::ui::ListPtr& items() const { return list_; }
  const platform::ImagePtr& title() const { return title_; }
  const fight::StarEffectPtr& stars() const { return stars_; }
  const std::shared_ptr<platform::ui::Label>& gradeCaption() const { return grade_; }
  const std::shared_ptr<platform::ui::Label>& tips() const { return tips_; }
  const platform::ui::ButtonPtr& payBtn() const { return pay_; }
  const platform::ui::ButtonPtr& closeBtn() const { return close_; }
  const platform::ui::ButtonPtr& backBtn() const { return back_; }

 private:
  enum class Pending { None, Victory, Settle };
  void fillVictory();
  void fillSettle();
  void loadTitle(const std::string& name, Pending then);
  void onTitleLoaded(double ratio);
  void showTitle(const std::string& name);
  double addMoneyLine(const std::string& value);
  void showRows(const platform::Value& list, double y);
  void onPay();
  void onClose();
  void onBack();
  void onPaid(const platform::Args& a);
  void leaveRun(bool sendLeave);
  void takeOff();

  platform::Value reply_;
  bool settle_ = false;
  bool listening_ = false;
  Pending pending_ = Pending::None;
  std::string loadingName_;
  std::shared_ptr<ImgLoader> background_;
  platform::ImagePtr title_;
  std::shared_ptr<platform::ui::Label> grade_, tips_;
  fight::StarEffectPtr stars_;
  std::vector<std::shared_ptr<PassAllFloorItem>> lines_, cache_;
  platform::ui::ListPtr list_;
  platform::ui::ButtonPtr pay_, close_, back_;
  std::unique_ptr<platform::assets::AssetManager> loader_;
};

}  // namespace modules::fuben
