#pragma once
// One map tab: "topBtn1" with a white label, "topBtn2" with a light gold one when selected.
#include <memory>

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/ui/List.h"

namespace modules::chuangdang {

class TopTab : public platform::ui::ItemRenderer {
 public:
  static constexpr std::uint32_t LABEL = 0xFFFFFF;
  static constexpr std::uint32_t LABEL_SELECTED = 0xFFE38F;
  static constexpr double WIDTH = 188, HEIGHT = 69;

  TopTab();
  platform::ImagePtr skin;
  std::shared_ptr<platform::TextField> label;

 protected:
  void commitData() override;
  void commitSelection() override;
};

// The tab list: its content ends one point after the last tab, so the strip's scroll rule
// never asks for a position the container would clamp.
class TabList : public platform::ui::List {
 public:
  using List::List;

 protected:
  platform::Rectangle measureContent() override {
    platform::Rectangle r = List::measureContent();
    if (r.width > 0) r.width += 1;
    return r;
  }
};

}  // namespace modules::chuangdang
