#pragma once
// The title table "江湖名号": every title with its daily training points and the popularity it
// takes to rise, the role's current title marked, and the progress toward the next one.
// Display only; "close" when its button is released.
#include <memory>
#include <vector>

#include "modules/common/ExpBox.h"
#include "modules/common/KitButton.h"
#include "modules/common/Panel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::role {

class TitleBox : public platform::Sprite {
 public:
  static constexpr const char* CLOSE = "close";
  static constexpr double LIST_H = 239, ROW_H = 26;
  // The start offset per row above the current one (a touch more than a row).
  static constexpr double START_STEP = 27.3;

  TitleBox(const platform::Value& role, const platform::Value& titles);

  // -1 when the role's title is no row.
  int _currentIndex = -1;
  double _startOffset = 0;
  common::PanelPtr _panel;
  std::shared_ptr<platform::TextField> _headline, _barText;
  std::shared_ptr<common::ExpBox> _expBox;
  std::shared_ptr<platform::ui::LongList> _list;
  std::vector<std::shared_ptr<platform::Sprite>> _rows;
  common::KitButtonPtr _closeBtn;

 private:
  std::shared_ptr<platform::Sprite> row(const platform::Value& title, bool current);
  void onClose(platform::Event& e);
  void onRemoved(platform::Event& e);
};

}  // namespace modules::role
