#pragma once
// A row of the arena top list: head, rank plate, name, level and the "查 看" button.
#include <functional>
#include <memory>

#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/ui/ItemRenderer.h"

namespace modules::biwuchang {

class PaiMingRankItem : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 609, HEIGHT = 130;

  // onLook gets the row's entry when "查 看" is tapped.
  explicit PaiMingRankItem(std::function<void(const platform::Value&)> onLook);

  common::TeamHeadBoxPtr head;
  common::GameTextPtr rankText, nameText, levelText;
  common::ButtomItemPtr lookBtn;
  // The row is a fixed frame: the list spaces rows by it, whatever the head measures.
  platform::Rectangle getBounds(const platform::DisplayObject* targetSpace) const override;

 protected:
  void commitData() override;

 private:
  void onTouch(platform::Event& e);
  std::function<void(const platform::Value&)> onLook_;
};

}  // namespace modules::biwuchang
