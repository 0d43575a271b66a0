#pragma once
// The general dialog, its buttons chosen by a numbered type (1 close; 2 items with "提取";
// 3 confirm/cancel; 4 yes/no; 5 payment choice; 6 batch level-up). Display name "PublicAlert".
// A button acts when a touch on it ends, wherever it ends: "close", "ok", "ok1", "ok2" are
// dispatched on the dialog. The caller places, adds, hears and releases it.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/Panel.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::common {

class PublicAlert : public platform::Sprite {
 public:
  static constexpr const char* CLOSE = "close";
  static constexpr const char* OK = "ok";
  static constexpr const char* OK1 = "ok1";
  static constexpr const char* OK2 = "ok2";
  static constexpr const char* NAME = "PublicAlert";
  // Room between the payment choice's prompt and its upper button.
  static constexpr double PROMPT_GAP = 6;

  explicit PublicAlert(int type = 1, const std::string& text = std::string());
  // Fills core's confirm seam with the type 3 dialog, for the floors below the kit.
  static void installAsConfirm();

  int type() const { return type_; }
  PanelPtr frame;
  platform::ui::ScrollContainerPtr _scrollArea;
  ButtomItemPtr closeBtn, okBtn, ok1Btn, ok2Btn;
  GameTextPtr message;

  std::vector<ButtomItemPtr> buttons() const;

 private:
  ButtomItemPtr button(const std::string& caption, const std::string& sname, double x, double y,
                       const char* texture = "globalBtn1");
  void onTouch(platform::Event& e);
  int type_;
};

using PublicAlertPtr = std::shared_ptr<PublicAlert>;

// Drops the alert's answer listeners, takes it off its parent (disposed) and forgets it; a null
// alert is left as it is.
void dismiss(PublicAlertPtr& alert);

}  // namespace modules::common
