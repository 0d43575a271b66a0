#pragma once
// The inspire page: choices and pills left, the run's bonuses, three offered bonuses and the
// confirm that sends the chosen one. It asks for the offer when built.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/TopProBox.h"

namespace modules::activity::shilianta {

class JiaCheUI;
class JiaCheAttr;

class StartUI : public core::View {
 public:
  StartUI();
  void init();
  void destroy() override;

  std::shared_ptr<common::TopProBox> topPro;
  std::shared_ptr<JiaCheUI> jiache;
  std::shared_ptr<JiaCheAttr> attr;
  common::ButtomItemPtr backBtn, okBtn;
  common::GameTextPtr line1, line2;

 private:
  void onOffer(const platform::Args& a);
  void onRole(const platform::Args& a);
  void onTouch(platform::Event& e);

  core::MsgFunc onOffer_, onRole_;
};

}  // namespace modules::activity::shilianta
