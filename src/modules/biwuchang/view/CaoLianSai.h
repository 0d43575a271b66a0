#pragma once
// The drill page: the notice, the drill gift pack's picture, the disciples and new-list buttons
// with the cooldown, and the grid of drill cards. Refilled from "04015" (under `data`) and "04017"
// (its whole body); a pack the server popped meanwhile opens once with the next list.
#include <memory>
#include <optional>

#include "core/Cdtime.h"
#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/biwuchang/view/CaoLianBox.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/InfoBox.h"

namespace modules::biwuchang {

class CaoLianSai : public core::View {
 public:
  static constexpr double GRID_X = 88, GRID_Y = 401;
  static constexpr int NEW_LIST_PRICE = 10;

  CaoLianSai();
  // Empties the card grid.
  void clear();
  void destroy() override;

  common::GameTextPtr notice, cdText;
  platform::ImagePtr packPic;
  common::ButtomItemPtr studentBtn, newListBtn;
  std::shared_ptr<CaoLianBox> box;
  std::shared_ptr<common::InfoBox> infoBox;
  // The pack the picture stands for; undefined until the first payload.
  platform::Value packId;
  core::Cdtime cd;

 private:
  void onList(const platform::Args& a);
  void onNewList(const platform::Args& a);
  void payload(const platform::Value& p);
  void onFrame();
  void stopClock();
  void showPack();
  void onTouch(platform::Event& e);
  void onGridTouch(platform::Event& e);
  void tapCard(const std::shared_ptr<CaoLianItem>& card);
  void askNewList();
  void fight(const std::shared_ptr<CaoLianItem>& card);
  void gotoStudent();

  bool listed_ = false, destroyed_ = false;
};

}  // namespace modules::biwuchang
