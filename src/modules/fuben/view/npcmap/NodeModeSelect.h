#pragma once
// The difficulty choice of a passed node with a hard twin ("难度选择"): normal or hard, then an
// entry (act 32) or, with stars and the sweep switch on, a sweep. One popup per node view, shown on
// the alert layer by its opener; dispose takes it off and releases its contents, and the next open
// builds them again.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/common/Panel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class NodeModeSelect : public platform::Sprite {
 public:
  static constexpr const char* NAME = "nodeModeSelect";

  NodeModeSelect();
  ~NodeModeSelect() override;
  // Fills the popup for the normal node's progress record.
  void open(const platform::Value& record);
  void onSimple();
  void onHard();
  void onEnter();
  void dispose() override;

  // 0 normal, 1 hard.
  int mode() const { return mode_; }
  bool isOpen() const { return open_; }
  const platform::Value& record() const { return record_; }
  common::ButtomItemPtr simpleBtn, hardBtn, enterBtn, closeBtn;
  std::vector<platform::ImagePtr> simpleStars, hardStars;
  platform::ImagePtr simpleSweep, hardSweep, gold;
  std::shared_ptr<platform::TextField> timesText, tiliText, ybText, vipText;

 private:
  void build();
  void release();
  void select(int mode);
  void remember(int mode);
  void enterHard();
  void sweepHard(bool vipTest);
  void close();
  void onTouch(platform::Event& e);
  void onGridData(const platform::Args& a);
  void endEntry();
  platform::Value twin() const;
  int twinId() const;

  platform::Value record_;
  int mode_ = 0;
  bool open_ = false;
  bool entering_ = false;  // a hard entry went out; the next waits for its "04032"
  common::PanelPtr frame_;
};

}  // namespace modules::fuben
