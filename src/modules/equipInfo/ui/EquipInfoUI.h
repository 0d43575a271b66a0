#pragma once
// The equipment detail: one piece's picture, slot, row, level, stat, stars, suit, wash and gem
// lines, and (for the player's own pieces) the way on to changing, strengthening, washing and
// inlaying it. Built once from its arguments; it hears no store event. Its mode is the `type`
// inside `data` only: 0 own, 1 crafting preview, 2 another player's, any other as 2 without
// buttons.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/CommonBg.h"
#include "modules/common/KitButton.h"
#include "modules/common/TitleBox.h"
#include "modules/equipInfo/ui/GemProArea.h"
#include "modules/equipInfo/ui/SuitEquipArea.h"
#include "modules/equipInfo/ui/WashProArea.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::equipInfo {

class EquipInfoUI : public core::View {
 public:
  static constexpr const char* CHANGE_EQUIP = "change_equip";
  static constexpr const char* CHOSE_EQUIP = "chose_equip";
  static constexpr double INFO_Y = 450, BTN_Y = 760, SHEET_Y = 176;

  explicit EquipInfoUI(platform::Value args = platform::Value());
  void destroy() override;

  int mode() const { return mode_; }
  // The buttons of the mode, by tag: "changeBtn", "strongBtn", "washBtn", "mountBtn", "backBtn".
  common::KitButtonPtr button(const std::string& sname) const;

  platform::Value _itemData, _heroData, _itemConfig;
  std::shared_ptr<common::CommonBg> _pageBg;
  std::shared_ptr<common::TitleBox> _title;
  platform::ImagePtr _closeBtn, _infoBg;
  std::shared_ptr<SuitEquipArea> _suitArea;
  std::shared_ptr<WashProArea> _washArea;
  std::shared_ptr<GemProArea> _gemArea;
  std::vector<common::KitButtonPtr> _buttons;

 private:
  void buildPicture();
  void buildAttributes();
  void buildButtons();
  common::KitButtonPtr addButton(const std::string& texture, const std::string& sname, double x, double y,
                                 const std::string& caption = std::string(), bool own = false);
  void onButton(platform::Event& e);
  void onClose(platform::Event& e);
  void toHost(const char* host, int page);
  platform::Value heroId() const;

  int mode_ = 0;
  bool destroyed_ = false;
};

}  // namespace modules::equipInfo
