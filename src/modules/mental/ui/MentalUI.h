#pragma once
// The passive-skill wheel of one hero: comprehension once or ten times (the server picks the slot
// the spin stops on), and "更换", which makes the selected slot's skill the hero's passive skill.
#include <memory>
#include <string>

#include "core/View.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/CommonBg.h"
#include "modules/common/KitButton.h"
#include "modules/mental/ui/MentalArea.h"
#include "modules/mental/ui/MentalInfo.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::mental {

class MentalUI : public core::View {
 public:
  explicit MentalUI(platform::Value args = platform::Value());
  void destroy() override;

  bool batch() const { return _batch; }

  std::string _enterModName;
  platform::Value _hero;
  std::shared_ptr<common::CommonBg> _pageBg;
  std::shared_ptr<platform::TextField> _title, _rankText, _priceText, _vipTip;
  platform::ImagePtr _closeBtn, _infoBg;
  std::shared_ptr<MentalArea> _mentalArea;
  std::shared_ptr<MentalInfo> _mentalInfo;
  std::shared_ptr<common::ChoseBox> _batchBox;
  common::KitButtonPtr _upBtn, _changeBtn;

 private:
  void buildWheel(bool selectPassive);
  void showInfo();
  void updatePrice();
  void setUsable(bool on);
  void sendStudy();
  void onSlotTouch(platform::Event& e);
  void onUpTouch(platform::Event& e);
  void onChangeTouch(platform::Event& e);
  void onCloseTouch(platform::Event& e);
  void onBatchChange(platform::Event& e);
  void onFristPayOk(platform::Event& e);
  void onMoveEnd(platform::Event& e);
  void onStudyReply(const platform::Args& a);
  void onBarTimedOut();
  void onChangeReply(const platform::Args& a);
  void onRoleData(const platform::Args& a);
  // The price of one comprehension, or "" when the table has none.
  std::string unitPrice() const;
  bool _batch = false;
  platform::Value _tipWords;
  std::string _sentSkill;
};

}  // namespace modules::mental
