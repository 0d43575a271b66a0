#pragma once
// The stage detail panel over the carousel: what the stage asks and gives, and the switch
// between normal and elite mode. It opens with a 0.2 s grow of its background; the end of the
// grow shows nothing when the panel was closed meanwhile.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/StageTables.h"
#include "modules/chuangdang/view/GatewayItem.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ItemBox.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"

namespace modules::chuangdang {

class GatewayList;

class GatewayDetail : public platform::Sprite {
 public:
  enum class State { Closed, Opening, Open };
  static constexpr double START_W = 70, END_W = 528, MOVE = 320, GROW_S = 0.2;
  static constexpr double END_X = 56, TOP = -270;

  explicit GatewayDetail(GatewayList* list);
  void open(const GatewayItemPtr& card);
  void close();
  void dispose() override;

  State state() const { return state_; }
  const GatewayItemPtr& card() const { return card_; }
  // Times the background picture was asked for behind the loading bar (tests).
  int bgLoads() const { return bgLoads_; }

  std::shared_ptr<platform::NineSliceImage> bg;
  platform::ImagePtr picture, overlay, moneyIcon, expIcon;
  std::shared_ptr<platform::TextField> desc, lv, tili, times, money, exp;
  std::vector<std::shared_ptr<platform::TextField>> captions, titles;
  std::array<common::ItemBoxPtr, 2> items;
  common::ButtomItemPtr closeBtn, easyBtn1, easyBtn2;

 private:
  void build();
  void fill(const data::GatewayVo& vo);
  void showContent(bool on);
  void showSwitch();
  void grown();
  void onButton(platform::Event& e);
  std::shared_ptr<const data::GatewayVo> shownVo() const;

  GatewayList* list_;
  GatewayItemPtr card_;
  State state_ = State::Closed;
  bool built_ = false;
  bool loading_ = false;
  int bgLoads_ = 0;
  int opening_ = 0;
  std::shared_ptr<platform::Tween> grow_;
};

}  // namespace modules::chuangdang
