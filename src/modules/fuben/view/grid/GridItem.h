#pragma once
// One cell of the floor grid: its tile in the dark, lit or locked look, its content sprite once
// revealed, and what opening it does (reveal, take, fight, call for the pick-all). It changes its
// record (shared with the model) in place and writes the model's status record.
#include <cstdint>
#include <memory>
#include <string>

#include "modules/fuben/view/grid/drop/GridDropItem.h"
#include "platform/display/Image.h"
#include "platform/ui/Filters.h"
#include "platform/value/Value.h"

namespace modules::guide {
class Guide03;
}

namespace modules::fuben {

class GridArea;

class GridItem : public platform::ui::FilteredSprite {
 public:
  static constexpr const char* POLL_GRID = "Poll_grid";

  GridItem();
  ~GridItem() override;

  void setData(const platform::Value& record);
  void checkLightGrid();
  void open();
  void startFightMonster();
  void fightWin(const platform::Value& awards);
  void removeDropProps();
  void light(bool lock = false);
  void unlock();
  void setColor(std::uint32_t rgb);
  void clear();
  void dispose() override;
  // Anywhere within the cell's box, whatever part shows there, and the cell itself is the target.
  platform::DisplayObject* hitTest(platform::Point local) override;
  // The floor tip shown at the reveal, kept until the cell goes back to the pool.
  const std::shared_ptr<guide::Guide03>& tip() const { return tip_; }

  // The item id before the first ":" of an item cell's data; 0 when the data is not such a text.
  static int itemIdOf(const platform::Value& data);
  // Sends the message with the status record as grid_status and puts an empty record in its place.
  static void sendWithStatus(platform::Value msg);

  bool isExit() const;
  // A revealed monster that locks its neighbours.
  bool isRevealedGuard() const;
  int position() const { return data["index"].toInt() - 1; }

  platform::Value data;
  // Read by tests.
  const platform::ImagePtr& tile() const { return tile_; }
  const std::string& tileName() const { return tileName_; }
  bool lockShown() const { return lock_ && lock_->visible(); }
  const std::shared_ptr<GridDropItem>& drop() const { return drop_; }

 private:
  GridArea* grid() const;
  std::shared_ptr<platform::DisplayObjectContainer> effectLayer() const;
  void showTile(const std::string& name);
  void showDropProps();
  void removeDrop();
  void setStatusEntry(int v) const;
  void reveal();
  void bossRule();
  void onPlotEnd(const platform::Args& a);
  void tipOrAgain();
  void flyBox(const platform::Args& a);

  platform::ImagePtr tile_, lock_;
  std::string tileName_;
  std::shared_ptr<GridDropItem> drop_;
  std::shared_ptr<guide::Guide03> tip_;
  bool waitingPlot_ = false;
};

}  // namespace modules::fuben
