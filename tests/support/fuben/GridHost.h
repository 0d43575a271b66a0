#pragma once
// The floor grid on the dungeon bench: a container on the scene layer standing in for the floor
// screen, the real GridArea 199 points down in it, placeholder textures of the grid's names, and
// floors built cell by cell and loaded through the model as "04032" would load them.
#include <memory>
#include <string>

#include "modules/fuben/view/grid/GridArea.h"
#include "platform/value/Value.h"
#include "support/fuben/FubenBench.h"

namespace testsupport::fuben {

// A floor under construction: 25 closed, empty, dark cells on the wire; the entry is placed by
// the caller (or left out).
class FloorCells {
 public:
  FloorCells();
  // Cell at a position (0..24) with these wire fields: type, dataType, status, val; exp 0.
  FloorCells& at(int position, int type, int dataType = 0, platform::Value val = 0, int status = 0);
  // One more wire field of a placed cell (exp, data, player, lattice_type ...).
  FloorCells& with(int position, const std::string& field, platform::Value value);
  const platform::Value& list() const { return list_; }

 private:
  platform::Value list_;
};

class GridHost : public FubenBench {
 protected:
  static constexpr double GRID_Y = 199;
  void SetUp() override;
  void TearDown() override;

  // Loads the floor in the model (node 9001, no configuration row, so the style stays) and builds a
  // new grid for it; curr_exp and next_exp as given.
  void load(const FloorCells& floor, const std::string& style = "1", int currExp = 0, int nextExp = 1000,
            int nodeId = 9001);
  // As load, but the floor comes as the open run of a progress reply ("04030", a run reloaded).
  void reload(const FloorCells& floor, const std::string& style = "1");
  // The stage point of a cell's centre, shifted by dx, dy.
  platform::Point centre(int position, double dx = 0, double dy = 0) const;
  void tapCell(int position);
  // Presses the cell and lets go outside the field: the cell is the pressed one, nothing opens.
  void pressOnly(int position);
  modules::fuben::GridItem& cell(int position) const;
  platform::Value record(int position) const;

  std::shared_ptr<platform::Sprite> host;
  std::shared_ptr<modules::fuben::GridArea> grid;
};

}  // namespace testsupport::fuben
