#pragma once
// The dice game and the wine contest on the floor grid's bench: payload builders, placeholder
// pictures of both atlases in the dungeon's store, the random source seeded, and reads of the
// banners and of the popups on the alert layer.
#include <string>
#include <utility>
#include <vector>

#include "modules/fuben/view/grid/event/Dice.h"
#include "modules/fuben/view/grid/event/Wine.h"
#include "platform/value/Value.h"
#include "support/fuben/GridHost.h"

namespace testsupport::fuben {

// A dice payload: the stakes of tiers 1, 2, ... in order.
platform::Value dicePayload(int sumTimes, int times, const std::vector<int>& stakes);
// A wine payload: the tiers in the order given, each (unlock level key, stamina cost).
platform::Value winePayload(int sumTimes, int times, const std::vector<std::pair<std::string, int>>& tiers);
// A stand-in fixture file of the scenario "dungeon" as text ("queued/04047.won.json").
std::string dungeonFixture(const std::string& rel);

class CellEventHost : public GridHost {
 protected:
  static constexpr int CELL = 7;
  void SetUp() override;
  // Places a dice (8) or wine (7) cell revealed and lit at CELL beside the entry, and taps it.
  void openEvent(int dataType, const platform::Value& payload);
  std::shared_ptr<modules::fuben::Dice> dice() const { return grid ? grid->dice() : nullptr; }
  std::shared_ptr<modules::fuben::Wine> wine() const { return grid ? grid->wine() : nullptr; }
  // Taps the centre of a part, past the buttons' press lock.
  void press(const platform::DisplayObjectPtr& o);
  // The texts of the banners showing now.
  std::vector<std::string> banners() const;
  // A reply as the server would send it, straight on the bus.
  static void reply(const std::string& id, const platform::Value& body);
};

}  // namespace testsupport::fuben
