#pragma once
// The tower's main screen during a run: the ladder, the revive count, the bonus panel with the
// inspire button, the pill counter and the sweep and cancel buttons.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Image.h"

namespace modules::activity::shilianta {

class MapLadder;
class JiaCheUI;

class SLTMap : public core::View {
 public:
  SLTMap();
  void init();
  void destroy() override;

  std::shared_ptr<MapLadder> ladder;
  std::shared_ptr<common::TopProBox> topPro;
  std::shared_ptr<JiaCheUI> jiache;
  common::ButtomItemPtr backBtn, saodangBtn, cancelBtn;
  common::GameTextPtr reliveText, itemText;
  platform::ImagePtr danyao;

 private:
  void setCounters();
  void showSweeping(bool on);
  void onState(const platform::Args&) { setCounters(); }
  void onSweepOver(const platform::Args& a);
  void onRole(const platform::Args& a);
  void onTouch(platform::Event& e);
  void startSweep();

  bool destroyed_ = false;
  core::MsgFunc onState_, onSweepOver_, onRole_;
};

}  // namespace modules::activity::shilianta
