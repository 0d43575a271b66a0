#pragma once
// Manual training "武功修炼": the manual in the middle with five fodder slots around it, the
// current and next level with their bonuses, the experience bar with the chosen fodder's
// preview, and "修炼". The fodder is picked in the manual chooser, opened as this screen's child;
// every bag change brings the manual's new row and clears the choice.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/EquipBox.h"
#include "modules/common/KitButton.h"
#include "modules/gestLearn/ui/GestExpBar.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::gestLearn {

class GestLearnUI : public core::View {
 public:
  static constexpr const char* LIST_CLOSE = "gest_list_close";
  static constexpr const char* TRAIN_REPLY = "06010";
  static constexpr const char* TOP_LEVEL = "武功已升至顶级";
  static constexpr const char* ADD_ONE = "至少添加一个武功";
  static constexpr int SLOTS = 5;

  explicit GestLearnUI(platform::Value args = platform::Value());
  ~GestLearnUI() override;
  void destroy() override;

  // The experience the fodder of these bag ids gives: each one's `strengthen_exp` at its own
  // item and level, 0 for a fodder without a row.
  static double fodderExp(const platform::Value& ids);

  std::string _enterModName;
  platform::Value _itemData, _heroData, _nowRow, _nextRow;
  platform::Value _choseData = platform::Value::array();
  std::shared_ptr<common::GestBox> _gestBox;
  std::array<std::shared_ptr<common::GestBox>, SLOTS> _slots;
  std::shared_ptr<GestExpBar> _expBar;
  platform::ImagePtr _closeBtn, _proBg;
  std::shared_ptr<platform::TextField> _nowLv, _nextLv, _nowKind, _nextKind, _nowVal, _nextVal;
  common::KitButtonPtr _learnBtn;
  bool _waiting = false;

 private:
  void readRows();
  void showTexts();
  void showChoice(const platform::Value& ids);
  void onSlot(platform::Event& e);
  void onLearn(platform::Event& e);
  void onClose(platform::Event& e);
  void onListClose(const platform::Args& a);
  void onBagChange(const platform::Args& a);
  void onReply(const platform::Args& a);
  void endWait();
  void stopHearing();

  bool hearing_ = false;
};

}  // namespace modules::gestLearn
