#pragma once
// The floor screen: the head-up display (title, silver, boxes, level and experience, floor
// counter, exit and log buttons) around the floor grid 199 points down. It reports the cells'
// status record every 10 s and once more when it goes, keeps the counters in step with "04036",
// and leads out of the run (the settle window or a confirmation) and to the encounter log.
#include <memory>
#include <string>

#include "modules/common/RoundLight.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "modules/fuben/view/grid/GridBoxPrompt.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/ui/Label.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class FubenGrid : public platform::Sprite {
 public:
  static constexpr const char* NAME = "FubenGrid";
  static constexpr double GRID_Y = 199;
  static constexpr int REPORT_MS = 10000;
  static constexpr double EXP_W = 91;
  static constexpr double MARK_SCALE = 0.65;

  FubenGrid();
  ~FubenGrid() override;
  void open();
  void dispose() override;

  // The status report: sends a non-empty record as act 36 and puts an empty one in its place.
  static void submitStatus();
  // The percentage text of a ratio, two decimals.
  static std::string percentText(double ratio);

  const std::shared_ptr<GridArea>& grid() const { return grid_; }
  const platform::ImagePtr& exitBtn() const { return exitBtn_; }
  const platform::ImagePtr& logBtn() const { return logBtn_; }
  const platform::ImagePtr& boxIcon() const { return boxIcon_; }
  const platform::ImagePtr& expFill() const { return expFill_; }
  const platform::ImagePtr& expEnd() const { return expEnd_; }
  const std::shared_ptr<common::RoundLight>& logMark() const { return logMark_; }
  const std::shared_ptr<GridBoxPrompt>& boxPrompt() const { return boxPrompt_; }
  const std::shared_ptr<platform::ui::Label>& title() const { return title_; }
  const std::shared_ptr<platform::ui::Label>& silverLabel() const { return silver_; }
  const std::shared_ptr<platform::ui::Label>& boxLabel() const { return boxes_; }
  const std::shared_ptr<platform::ui::Label>& levelLabel() const { return level_; }
  const std::shared_ptr<platform::ui::Label>& expLabel() const { return percent_; }
  const std::shared_ptr<platform::ui::Label>& floorLabel() const { return floor_; }

 private:
  platform::ImagePtr picture(const std::string& name, double x, double y, bool mirrored = false, bool flipped = false);
  std::shared_ptr<platform::ui::Label> label(double x, double y, int size, const std::string& align = "left");
  void showSilver();
  void showBoxes();
  void showExp();
  void showFloor();
  void showMark();
  void onSubmitStatus();
  void onPickProps(const platform::Args& a);
  void onNextFloor(const platform::Args& a);
  void onNewLog(const platform::Args& a);
  void onSync(const platform::Args& a);
  void onHeroChange(const platform::Args& a);
  void onTouch(platform::Event& e);
  void onExit();
  void onLog();
  void openBoxes();

  std::shared_ptr<GridArea> grid_;
  platform::ImagePtr exitBtn_, logBtn_, boxIcon_, expBar_, expFill_, expEnd_;
  std::shared_ptr<platform::ui::Label> title_, silver_, boxes_, level_, percent_, floor_;
  std::shared_ptr<common::RoundLight> logMark_;
  std::shared_ptr<GridBoxPrompt> boxPrompt_;
  bool disposed_ = false;
};

}  // namespace modules::fuben
