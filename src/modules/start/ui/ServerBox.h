#pragma once
// One server name on a row. With a background ("serverBoxBg") the name is centred on it and a tap
// on the row dispatches "serverSelect" (bubbling) with the record; without one the bare name is
// left-aligned in a 200-wide text.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "modules/common/ButtomItem.h"
#include "platform/ui/Label.h"
#include "platform/value/Value.h"

namespace modules::start {

class ServerBox : public platform::Sprite {
 public:
  static constexpr const char* SELECT = "serverSelect";
  static constexpr double ROW_W = 400;
  static constexpr double ROW_H = 60;

  explicit ServerBox(const platform::Value& serverData, bool needBg = true);
  void reset(const platform::Value& serverData);
  std::string shownName() const { return _nameTxt->text(); }
  const common::ButtomItemPtr& background() const { return _bg; }

  platform::Value _serverData;

 private:
  common::ButtomItemPtr _bg;
  std::shared_ptr<platform::ui::Label> _nameTxt;
};

}  // namespace modules::start
