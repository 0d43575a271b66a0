#pragma once
// The modal item information window: icon, name and description in a framed panel with a
// close button that sends "close".
#include <memory>

#include "modules/common/ItemBox.h"
#include "modules/common/KitButton.h"
#include "modules/common/Panel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::common {

class InfoBox : public platform::Sprite {
 public:
  static constexpr const char* CLOSE = "close";
  static constexpr double PANEL_W = 600, PANEL_H = 530;
  InfoBox();
  void setShowItem(const platform::Value& record, const platform::Value& configRow);
  void dispose() override;

  platform::Value _itemData;
  std::shared_ptr<ItemBox> _itemBox;
  std::shared_ptr<platform::TextField> _nameText, _descText;
  KitButtonPtr _closeBtn;
  std::shared_ptr<Panel> panel_;

 private:
  double panelW() const;
  double panelH() const;
  void onStage(platform::Event& e);
  void offStage(platform::Event& e);
  void onClose(platform::Event& e);
};

}  // namespace modules::common
