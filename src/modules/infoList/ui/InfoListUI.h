#pragma once
// The player information sheet: identity, currencies, stamina with the time to the next point,
// the main hero's experience and skills, and shortcuts to the screens that raise each figure,
// the stamina purchase among them.
#include <cstdint>
#include <memory>
#include <string>

#include "core/View.h"
#include "modules/common/KitButton.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/SkillBox.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::infoList {

class InfoListUI : public core::View {
 public:
  static constexpr double EXP_W = 330;
  static constexpr const char* FULL = "体力已达上限，无需恢复";
  static constexpr const char* NO_VIT = "您的体力不足";

  InfoListUI();
  void destroy() override;

  // "mm:ss" with whole minutes of at least two digits; empty at 0 or below.
  static std::string countdownText(std::int64_t seconds);
  std::int64_t countdown() const { return _countdown; }
  int pointsLeft() const { return _pointsLeft; }
  bool ticking() const { return _ticking; }
  // The width of the black cover over the part of the bar not yet earned.
  double expCoverWidth() const;

  platform::Value _role, _mainHero;
  common::TeamHeadBoxPtr _head;
  platform::ImagePtr _expBar;
  platform::QuadPtr _expCover, _veil;
  std::shared_ptr<platform::TextField> _expText, _nameText, _levelText, _factionText, _powerText, _titleText, _ybText,
      _vouchersText, _moneyText, _popularityText, _vitText, _timeText, _vipText, _teamText, _moveName, _passiveName;
  common::KitButtonPtr _powerAdd, _ybAdd, _moneyAdd, _popularityAdd, _vitAdd, _vipBtn;
  std::shared_ptr<common::SkillBox> _moveBox, _passiveBox;
  common::PublicAlertPtr _alert;
  std::shared_ptr<platform::Sprite> _lockLayer;

 private:
  common::KitButtonPtr addButton(double x, double y, const char* sname);
  std::shared_ptr<platform::TextField> line(const std::string& label, const std::string& value, double x, double y);
  void onButton(platform::Event& e);
  void onSkillBox(platform::Event& e);
  void onCountdown(const platform::Args& a);
  void onRole(const platform::Args& a);
  void onTick();
  void buy();
  void onBuyOk(platform::Event&);
  void onBuyClose(platform::Event&);
  void closeAlert();
  void startTimer();
  void stopTimer();
  void redrawVit();

  std::int64_t _countdown = 0, _lastSecond = 0, _vitTime = 0;
  int _pointsLeft = 0;
  bool _ticking = false;
};

}  // namespace modules::infoList
