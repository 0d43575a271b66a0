#pragma once
// The comprehension swap: two hero slots filled through the hero picker, and "转换", which asks the
// server to exchange the two heroes' comprehension. Only the hero push answers a swap; a refusal
// ("03013" with `err`) or the loading bar's give-up ends the wait with nothing changed.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/CommonBg.h"
#include "modules/common/KitButton.h"
#include "modules/swapMind/ui/SwapMindChoseBox.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::swapMind {

class SwapMindUI : public core::View {
 public:
  static constexpr double CENTRE_X = 320, CENTRE_Y = 520;
  SwapMindUI();
  void destroy() override;

  bool pending() const { return pending_; }

  std::string _enterModName;
  std::shared_ptr<common::CommonBg> _pageBg;
  std::shared_ptr<platform::TextField> _title, _tip;
  platform::ImagePtr _closeBtn, _rightShadow, _leftPanel, _rightBg, _text1, _text2, _leftPos, _rightPos;
  std::shared_ptr<SwapMindChoseBox> _box1, _box2;
  common::KitButtonPtr _swapBtn;
  // The discs' endless turns, then the markers' half turns.
  std::vector<std::shared_ptr<platform::Tween>> _turns;

 private:
  void onSlotTouch(platform::Event& e);
  void onSwap(platform::Event& e);
  void onClose(platform::Event& e);
  void onPickerClose(const platform::Args& a);
  void onHeroChange(const platform::Args& a);
  void onReply(const platform::Args& a);
  void onBarTimedOut();
  void endPending();
  void turn(const platform::ImagePtr& img, double by, double seconds, bool forever);
  bool pending_ = false;
};

}  // namespace modules::swapMind
