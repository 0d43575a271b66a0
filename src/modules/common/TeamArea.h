#pragma once
// A row of heads as a single-choice picker: every press on a head selects it and sends
// "hero_change" on the row.
#include <vector>

#include "modules/common/TeamHeadBox.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::common {

class TeamArea : public platform::Sprite {
 public:
  static constexpr const char* HERO_CHANGE = "hero_change";
  TeamArea() = default;

  void addHeadBox(const TeamHeadBoxPtr& head);
  void setClickBox(int index);
  // Fires once for every head whose record has that `id`.
  void setClickBoxByHeroId(int heroId);

  std::vector<TeamHeadBoxPtr> _headBoxArr;
  TeamHeadBox* clickBox = nullptr;
  int boxId = 0;

 private:
  void onTouch(platform::Event& e);
  void unmarkAll();
};

}  // namespace modules::common
