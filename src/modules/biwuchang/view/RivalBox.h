#pragma once
// The grid of rival cards, refilled from every "04013"; idle cards wait in the grid's pool.
#include <functional>

#include "core/MessageManager.h"
#include "modules/biwuchang/view/CardGrid.h"
#include "modules/biwuchang/view/RivalItem.h"

namespace modules::biwuchang {

class RivalBox : public CardGridOf<RivalItem> {
 public:
  RivalBox();
  // The user id of the list's first rival, the top-left card; 0 when the grid is empty.
  int guideGetPalyerId() const;
  void destroy() override;

  // Called after every "04013" has been handled, well-formed or not.
  std::function<void()> onReply;

 private:
  void onList(const platform::Args& a);
};

}  // namespace modules::biwuchang
