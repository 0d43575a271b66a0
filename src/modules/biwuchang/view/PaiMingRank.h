#pragma once
// The arena top list: one row per entry of the last "04008", scrolled vertically.
#include <memory>

#include "core/MessageManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/List.h"

namespace modules::biwuchang {

class PaiMingRank : public platform::Sprite {
 public:
  static constexpr double WIDTH = 640, HEIGHT = 612;

  PaiMingRank();
  void destroy();

  platform::ui::ListPtr list;

 private:
  void onList(const platform::Args& a);
  void onOtherClose(const platform::Args&);
  bool destroyed_ = false;
};

}  // namespace modules::biwuchang
