#pragma once
// A stand-in for the formation screen in widget tests: fills the field and the bench from hero
// records and drives them from head touches the way the formation screen does, recording every
// "pos_change" with the drag state it carried. It sends nothing.
#include <memory>
#include <vector>

#include "modules/common/TeamHeadBox.h"
#include "modules/team/ui/ChangeTeamArea.h"
#include "modules/team/ui/ChangeTeamHeadArea.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace testsupport {

class FormationHost : public platform::Sprite {
 public:
  struct Change {
    int type;
    platform::Value record;
  };

  FormationHost();
  // Field heads for the fighting heroes at their slots, bench heads for the others (rank, then
  // hero_id, both descending).
  void fill(const platform::Value& heroes);
  modules::common::TeamHeadBoxPtr fieldHead(const platform::Value& hero);
  modules::common::TeamHeadBoxPtr benchHead(const platform::Value& hero);
  // The field head of the hero with that `id`, or null.
  modules::common::TeamHeadBoxPtr onField(int id) const;
  modules::common::TeamHeadBoxPtr onBench(int id) const;

  std::shared_ptr<modules::team::ChangeTeamArea> field;
  std::shared_ptr<modules::team::ChangeTeamHeadArea> bench;
  std::vector<Change> changes;
  int maxFight = 7;

 private:
  void onPosChange(platform::Event& e);
  void onFieldTouch(platform::Event& e);
  void onBenchTouch(platform::Event& e);
  static void follow(modules::common::TeamHeadBox& head, double x, double y);
};

}  // namespace testsupport
