/*
 * Feeds hand-built floors through the dungeon model and shows them in a real grid, so that tests
 * can tap cells and compare the view with the model's records. A test fills a FloorCells, passes
 * it to load or reload, and then addresses cells by position from 0 to 24. Both loaders set the
 * style in the model, parse the data and replace the previous grid. The touch helpers and the cell
 * lookup need a loaded grid. The style kept in the model also decides where a cell's centre lies.
 */
#include "platform/input/TouchProcessor.h"
#include "support/fuben/GridHost.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "support/display/RenderFixture.h"
#include "support/fuben/FubenReplies.h"

namespace testsupport::fuben {

using modules::fuben::FubenModel;
using platform::Value;

// Wire indexes run from 1 to 25 while positions run from 0 to 24. The exp is overwritten because
// the cell builder writes "2".
FloorCells::FloorCells() : list_(Value::array()) {
  for (int i = 1; i <= 25; ++i) {
    Value c = cell(i, 0, 0, 0, 0);
    c.set("exp", "0");
    list_.push(c);
  }
}

// Replaces the whole record, so extra fields set earlier at this position are lost; call with()
// after at(). Position 12, the middle of the field, gets wire index "13".
FloorCells& FloorCells::at(int p, int type, int dataType, Value val, int status) {
  Value c = cell(p + 1, type, dataType, val, status);
  c.set("exp", "0");
  list_.setAt(static_cast<std::size_t>(p), c);
  return *this;
}

FloorCells& FloorCells::with(int p, const std::string& field, Value value) {
  list_.at(static_cast<std::size_t>(p)).set(field, value);
  return *this;
}

void GridHost::SetUp() {
  FubenBench::SetUp();
  // A failed assertion in the base setup returns from that function alone, so it has to be checked
  // here before the stores and layers are used.
  if (HasFatalFailure()) return;
  auto& am = modules::fuben::Fuben::assetManager();
  // A name already in the store keeps its texture, here and in the loops below.
  for (const char* n : {"grid1", "grid2", "grid3", "grid4", "grid6"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(121, 121, 0x505050));
  for (const char* n : {"grid5", "moneyGrid", "baoxiang", "gridMonster_1", "gridMonster_2", "gridSmallMonster1",
                        "gridSmallMonster2", "gridMonster1", "gridMonster2", "gridPlayer1", "wine1", "wine2", "dice",
                        "unknown1", "unknown2", "meng_1", "meng_2"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(60, 60, 0xA0A0A0));
  for (const char* n : {"gridBg1", "gridBg3"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(320, 305, 0x203020));
  auto& shared = core::Global::assetManager();
  for (const char* n : {"shou_1", "shou_2"})
    if (!shared.getTexture(n)) shared.addTexture(n, solidTexture(50, 50, 0xF0E0C0));
  host = std::make_shared<platform::Sprite>();
  host->setName("floorStandIn");
  core::Layer3DManager::getInstance().sceneLayer->addChild(host);
}

void GridHost::TearDown() {
  // The grid is disposed while its host is still in place, then the host goes, and the base
  // teardown clears the stage last.
  if (grid) grid->dispose();
  grid.reset();
  if (host) host->removeFromParent(true);
  host.reset();
  core::Layer3DManager::getInstance().removeAlertAllChild();
  FubenBench::TearDown();
}

void GridHost::load(const FloorCells& floor, const std::string& style, int currExp, int nextExp, int nodeId) {
  auto& m = FubenModel::getInstance();
  m.npcNodeBg = style;
  // The cell list is cloned, so the model gets its own copy and the same FloorCells can be loaded
  // again.
  Value data = Value::object({{"node_id", nodeId},
                              {"map_id", 101},
                              {"floor", 1},
                              {"upLevel", Value::object({{"level", 10}, {"curr_exp", currExp}, {"next_exp", nextExp}})},
                              {"sum_money", 0},
                              {"box_number", 0},
                              {"itemList", Value::object()},
                              {"nodeFloorInfo", floor.list().clone()}});
  ASSERT_TRUE(m.parseGrid(Value::object({{"data", data}})));
  // The old grid goes first, so two grids are not left listening on one host. The new one is
  // positioned and added to the host before init runs.
  if (grid) grid->dispose();
  grid = std::make_shared<modules::fuben::GridArea>();
  grid->setPosition(0, GRID_Y);
  host->addChild(grid);
  grid->init();
}

// The map and node lists are empty, so the run is the sole content of the reply. Level progress is
// fixed at 0 of 1000.
void GridHost::reload(const FloorCells& floor, const std::string& style) {
  auto& m = FubenModel::getInstance();
  m.npcNodeBg = style;
  Value run = Value::object({{"is_exist", 1},
                             {"node_id", 9001},
                             {"map_id", 101},
                             {"floor", 1},
                             {"upLevel", Value::object({{"level", 10}, {"curr_exp", 0}, {"next_exp", 1000}})},
                             {"sum_money", 0},
                             {"box_number", 0},
                             {"itemList", Value::object()},
                             {"nodeFloorInfo", floor.list().clone()}});
  m.parseUserData(Value::object(
      {{"data", Value::object({{"mapList", Value::array()}, {"nodeList", Value::array()}, {"nodeData", run}})}}));
  // The parse call gives no result to check here, so the cell count shows whether the run was
  // taken in.
  ASSERT_EQ(m.gridList.size(), 25u);
  if (grid) grid->dispose();
  grid = std::make_shared<modules::fuben::GridArea>();
  grid->setPosition(0, GRID_Y);
  host->addChild(grid);
  grid->init();
}

// Positions run row by row, five to a row: position 7 is column 2, row 1, so its x is 2 * pitchW -
// offX + 60 and its y is pitchH - offY + 60. The 60 is about half of the 121-point tile
// placeholder. The style comes from the model, so the result fits the floor loaded last.
platform::Point GridHost::centre(int p, double dx, double dy) const {
  const auto sp = modules::fuben::GridArea::stylePos(FubenModel::getInstance().npcNodeBg);
  const double x = (p % 5) * sp.pitchW - sp.offX + 60 + dx;
  const double y = (p / 5) * sp.pitchH - sp.offY + 60 + dy;
  return grid->localToGlobal({x, y});
}

void GridHost::tapCell(int p) {
  const auto pt = centre(p);
  tap(pt.x, pt.y);
}

// A frame runs between press and release, so the press is handled on its own before the touch ends
// far outside the grid.
void GridHost::pressOnly(int p) {
  const auto pt = centre(p);
  stage->touches().began(pt.x, pt.y);
  frame();
  stage->touches().ended(-50, -50);
  frame();
}

// The result is dereferenced unchecked, so a grid must be loaded and the position must hold a
// cell.
modules::fuben::GridItem& GridHost::cell(int p) const { return *grid->cellAt(p); }
Value GridHost::record(int p) const { return FubenModel::getInstance().gridList.at(static_cast<std::size_t>(p)); }

}  // namespace testsupport::fuben
