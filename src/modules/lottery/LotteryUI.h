#pragma once
// The lottery screen's view. For now only its class-wide page: which lottery page opens (0 or
// 1), set by the screens that lead there (the bag's lottery tickets) before the switch.
#include "core/View.h"

namespace modules::lottery {

class LotteryUI : public core::View {
 public:
  static inline int _page = 1;
};

}  // namespace modules::lottery
