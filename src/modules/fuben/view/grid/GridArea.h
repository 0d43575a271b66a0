#pragma once
// The floor's 5 x 5 field: the pooled cells of the current floor and the rules of exploring it
// (what may be opened, what it costs, lighting and locking, the fight result, the pick-all at the
// exit and the tutorial pointer).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/common/guide/FingerMc.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "modules/fuben/view/grid/event/Dice.h"
#include "modules/fuben/view/grid/event/GridQiecuo.h"
#include "modules/fuben/view/grid/event/Wine.h"
#include "modules/fuben/view/grid/event/WordEvent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

class GridArea : public platform::Sprite {
 public:
  static constexpr std::int32_t PICK_STEP_MS = 200, PICK_FINISH_MS = 1000, PICK_TIMEOUT_MS = 10000;
  static constexpr double GLOW_FPS = 8, FINGER_X = 65, FINGER_Y = 65;

  struct StylePos {
    double pitchW, pitchH, offX, offY, glowX, glowY, bgShift;
  };
  static StylePos stylePos(const std::string& style);

  GridArea();
  ~GridArea() override;

  void init();
  void showChukuoEct(const std::shared_ptr<GridItem>& cell);
  void openQiecuo();
  void openWine();
  void openAnswer();
  void openDice();
  void closeWine();
  void closeAnswer();
  void closeDice();
  void dispose() override;

  // The container effects fly on: the one the grid stands in.
  std::shared_ptr<platform::DisplayObjectContainer> effectLayer() const;
  // A point of the grid's space (a cell's x and y) in the effect layer's.
  platform::Point toEffectLayer(double x, double y) const;
  // The cell at a position of the field; null outside it or before init.
  std::shared_ptr<GridItem> cellAt(int position) const;
  // The cell a point of the grid's space falls on by the style's pitch; -1 outside the field.
  int positionAt(double x, double y) const;

  // Read by tests.
  const std::vector<std::shared_ptr<GridItem>>& cells() const { return cells_; }
  const std::shared_ptr<platform::MovieClip>& chukuoMc() const { return chukuo_; }
  const std::shared_ptr<common::guide::FingerMc>& finger() const { return finger_; }
  const std::shared_ptr<GridItem>& pressed() const { return pressed_; }
  const std::shared_ptr<GridQiecuo>& qiecuo() const { return qiecuo_; }
  const std::shared_ptr<Wine>& wine() const { return wine_; }
  const std::shared_ptr<WordEvent>& word() const { return word_; }
  const std::shared_ptr<Dice>& dice() const { return dice_; }
  const std::vector<platform::ImagePtr>& backgrounds() const { return backgrounds_; }

 private:
  // A new popup for the pressed cell, filled from it, on the alert layer.
  template <class Popup>
  void openFresh(std::shared_ptr<Popup>& slot);
  // Every cell emptied and back in the pool.
  void poolCells();
  void onTouch(platform::Event& e);
  void onUp(const std::shared_ptr<GridItem>& cell);
  void openClosed(const std::shared_ptr<GridItem>& cell);
  void canClickGrid(int position);
  void clickMonsterGrid(int position);
  void unlockGrid(int position);
  void findCanLockGrid();
  void gridSort();
  void glowOnTop();
  void onLight(const platform::Args& a);
  void onLock(const platform::Args& a);
  void onFightResult(const platform::Args& a);
  void onPickAll(const platform::Args& a);
  void onGuidGridLight(const platform::Args& a);
  void pickFrame();
  void pickFinish();
  void removeFinger();
  void closePopup(platform::DisplayObjectPtr popup, bool used);
  std::vector<int> neighbours(int position, bool diagonals) const;

  struct Pick {
    std::int32_t at;
    std::shared_ptr<GridItem> cell;
  };

  std::string style_;
  std::vector<platform::ImagePtr> backgrounds_;
  std::vector<std::shared_ptr<GridItem>> cells_;
  std::shared_ptr<GridItem> pressed_;
  std::shared_ptr<platform::MovieClip> chukuo_;
  std::shared_ptr<common::guide::FingerMc> finger_;
  std::shared_ptr<GridItem> fingerCell_;
  std::shared_ptr<GridQiecuo> qiecuo_;
  std::shared_ptr<Wine> wine_;
  std::shared_ptr<WordEvent> word_;
  std::shared_ptr<Dice> dice_;
  std::vector<Pick> picks_;
  std::int32_t pickStart_ = 0;
  bool pickNextLayer_ = false;
  bool disposed_ = false;
};

}  // namespace modules::fuben
