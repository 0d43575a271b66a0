#pragma once
// The event's rules page: the resource bar, the title plate, the close button and the server's
// rules text scrolling in a framed background. Asks for the text only while the model has none.
#include <cstdint>
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/TopProBox.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::activity::guangmingding {

class RuleUI : public core::View {
 public:
  static constexpr double TEXT_W = 560;
  // 550 tall and the lower arrow ending at DOWN_ARROW_BOTTOM, so the arrow stays above the HUD's
  // adventure group (560 and 835 before the compact HUD).
  static constexpr double TEXT_H = 550;
  static constexpr double DOWN_ARROW_BOTTOM = 818;
  // Light on the dark frame (the dark brown of paper pages could not be read there).
  static constexpr std::uint32_t TEXT_COLOR = 0xF5EBD7;

  RuleUI();
  void dispose() override;

  std::shared_ptr<common::TopProBox> topPro;
  common::ButtomItemPtr closeBtn;
  std::shared_ptr<platform::ui::ScrollContainer> scroll;
  common::GameTextPtr text;
  platform::ImagePtr upArrow, downArrow;

 private:
  void showRules();
  void onRule(const platform::Args& a);
  void onRole(const platform::Args& a);
  void onClose(platform::Event& e);

  core::MsgFunc onRule_, onRole_;
  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
