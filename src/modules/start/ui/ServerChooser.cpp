/*
 * Lays out the rows and the bar once from the given list, so a changed list needs a new chooser.
 */
#include "modules/start/ui/ServerChooser.h"

#include "modules/start/ServerPick.h"
#include "modules/start/ui/StartWidgets.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::start {

ServerChooser::ServerChooser(const platform::Value& list, long long savedId) {
  setName("serverChooser");
  addChild(picture("serverListBg", W, H));
  auto scroll = std::make_shared<platform::ui::ScrollContainer>(ServerBox::ROW_W, 480);
  scroll->setPosition((W - ServerBox::ROW_W) / 2, 40);
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto row = std::make_shared<ServerBox>(list[i], true);
    // Rows are 68 apart, the height of 60 plus a gap of 8, so row 2 starts at 136.
    row->setY(static_cast<double>(i) * (ServerBox::ROW_H + 8));
    scroll->addContent(row);
    rows_.push_back(row);
  }
  addChild(scroll);
  // The bar is a row look-alike that only shows text.
  bar_ = std::make_shared<ServerBox>(platform::Value::object({{"server_name", chooserBarText(list, savedId)}}), true);
  // The bar's y is 640 - 60 - 40 = 540, which is 20 below the scroll area's end at 40 + 480.
  bar_->setPosition((W - ServerBox::ROW_W) / 2, H - ServerBox::ROW_H - 40);
  // The bar's record holds only a name, so a tap must not send it as a selection.
  bar_->background()->setTouchable(false);
  addChild(bar_);
}

}  // namespace modules::start
