#pragma once
// The fighter info card, shown while a finger holds a fighter's card: name, level, hp and anger
// with bars, the move's name and description, the portrait and the main-attribute flag, read from
// the live fighter record. One for the run; its parts are made on first use and kept.
#include <memory>

#include "modules/common/GameText.h"
#include "modules/fight/vo/HeroVo.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"

namespace modules::fight {

class HeroTips : public platform::Sprite {
 public:
  static constexpr double WIDTH = 456, HEIGHT = 266;
  static constexpr double BAR = 240;
  static constexpr double HEAD_W = 92, HEAD_H = 115;

  static HeroTips& getInstance();
  // Only getInstance() makes it; any other construction throws "请用 getInstance() 取实例".
  HeroTips();

  void show(const HeroVoPtr& hero);
  void hide();
  void dispose() override;
  bool shown() const;

  // Drawn lengths of the fills for a record.
  static double hpLength(int hp, int maxHp);
  static double angerLength(int anger);

  const std::shared_ptr<platform::NineSliceImage>& bg() const { return _bg; }
  const platform::ImagePtr& head() const { return _head; }
  const platform::ImagePtr& attrFlag() const { return _attrFlag; }
  const platform::QuadPtr& hpFill() const { return _hpFill; }
  const platform::QuadPtr& hpBack() const { return _hpBack; }
  const platform::QuadPtr& angerFill() const { return _angerFill; }
  const platform::QuadPtr& angerBack() const { return _angerBack; }
  const common::GameTextPtr& nameText() const { return _nameTxt; }
  const common::GameTextPtr& levelText() const { return _lvTxt; }
  const common::GameTextPtr& hpText() const { return _hpTxt; }
  const common::GameTextPtr& angerText() const { return _angerTxt; }
  const common::GameTextPtr& skillNameText() const { return _skillNameTxt; }
  const common::GameTextPtr& skillDescText() const { return _skillDescTxt; }

 private:
  void build();
  std::shared_ptr<platform::NineSliceImage> _bg;
  platform::QuadPtr _headBack, _hpBack, _hpFill, _angerBack, _angerFill;
  platform::ImagePtr _head, _hpIcon, _angerIcon, _skillNameBg, _attrFlag;
  common::GameTextPtr _nameTxt, _lvTxt, _hpTxt, _angerTxt, _skillNameTxt, _skillDescTxt;
};

}  // namespace modules::fight
