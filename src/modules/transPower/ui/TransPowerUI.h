#pragma once
// The power transfer: a source hero chosen through the hero picker hands all its experience to the
// target the screen was opened with. The server previews the target's new level; the confirm sits
// on a black layer with the bottom HUD locked until the transfer's reply.
#include <memory>
#include <string>

#include "core/View.h"
#include "modules/common/CommonBg.h"
#include "modules/common/KitButton.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::transPower {

class TransPowerUI : public core::View {
 public:
  static constexpr const char* NO_MAIN = "主角不能参与传功";
  static constexpr const char* NO_SOURCE = "请选择传功侠客";
  static constexpr const char* ASK =
      "传功后侠客等级将变为1级，并且接受传功的侠客等级不能超过主角等级，是否继续？";
  static constexpr double ARROW_X = 270, ARROW_Y = 420, ARROW_DRIFT = 50, ARROW_SECONDS = 0.9;

  explicit TransPowerUI(platform::Value args = platform::Value());
  void destroy() override;

  // The hero records the picker may not offer.
  const platform::Value& exclusions() const { return _cannotChoseArr; }
  bool previewPending() const { return _previewPending; }
  bool transferPending() const { return _transferPending; }

  std::string _enterModName;
  platform::Value _targetData, _sourceData;
  std::shared_ptr<common::CommonBg> _pageBg;
  std::shared_ptr<platform::TextField> _title, _line1, _line2, _sourceLabel, _targetName, _nowLevel, _newLevel;
  platform::ImagePtr _closeBtn, _sourceFrame, _levelArrow, _driftArrow;
  common::TeamHeadBoxPtr _targetHead, _sourceHead;
  common::KitButtonPtr _transBtn;
  platform::QuadPtr _veil;
  common::PublicAlertPtr _alert;
  std::shared_ptr<platform::Sprite> _lockLayer;
  std::shared_ptr<platform::Tween> _drift;

 private:
  void buildExclusions(const platform::Args& = {});
  void openPicker();
  void onFrameTouch(platform::Event& e);
  void onSourceTouch(platform::Event& e);
  void onTrans(platform::Event& e);
  void onClose(platform::Event& e);
  void onAlertOk(platform::Event& e);
  void onAlertClose(platform::Event& e);
  void onPickerClose(const platform::Args& a);
  void onPreview(const platform::Args& a);
  void onTransfer(const platform::Args& a);
  void onBarTimedOut();
  void dropSource();
  void closeAlert();
  void unlock();
  void showLevels(const platform::Value& reply, bool both);
  bool _previewPending = false, _transferPending = false;
  platform::Value _cannotChoseArr;
};

}  // namespace modules::transPower
