#pragma once
// The arena's card grid, the face of both the rival grid and the drill grid: rows of three in a
// clipped view two rows high that a finger drags up and down. Only the rows in view and the row
// after them have cards; a card that leaves them goes back to the pool and comes out of it again
// for the rows coming in, so a long list makes no more cards than a short one.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/display/TouchEvent.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/value/Value.h"

namespace modules::biwuchang {

class CardGrid : public platform::ui::ScrollContainer {
 public:
  static constexpr int COLUMNS = 3;
  static constexpr double PITCH_X = 178, PITCH_Y = 175, TOP = -5;
  static constexpr double CARD_W = 115, CARD_H = 146;
  // Two whole rows: the tab buttons stand right under the second.
  static constexpr double VIEW_W = (COLUMNS - 1) * PITCH_X + CARD_W, VIEW_H = PITCH_Y + CARD_H;

  // Where the card of list index i stands in the grid.
  static platform::Point cellAt(int i);

  CardGrid();
  // Keeps the entries that are objects, in order, and shows the grid from its top.
  void setData(const platform::Value& list);
  void clear();
  virtual void destroy();

  // The cards' parent: its origin lies 5 points under the view's top, as the first cell starts at -5.
  const std::shared_ptr<platform::Sprite>& grid() const { return grid_; }
  const std::vector<platform::Value>& entries() const { return entries_; }
  // The list index a shown card stands for; -1 for anything else.
  int indexOf(const platform::DisplayObject* card) const;
  // Keeps a shown card made and in place until the grid is refilled (a card turning over).
  void pin(const platform::DisplayObject* card);
  // A touch that ended without dragging the grid or catching it while it moved.
  bool isTap(const platform::Touch& t) const;
  std::size_t pooled() const { return pool_.size(); }
  void scrollToTop() { setVerticalScrollPosition(0); }

 protected:
  virtual platform::DisplayObjectPtr makeCard() = 0;
  virtual void fillCard(platform::DisplayObject& card, const platform::Value& entry) = 0;
  // After the shown cards changed.
  virtual void shownChanged() {}
  const std::map<int, platform::DisplayObjectPtr>& shown() const { return shown_; }
  platform::Rectangle measureContent() override;
  void scrolled() override;

 private:
  void onTouch(platform::Event& e);
  void cull();
  void releaseAll();
  void refilled();
  int rowCount() const;

  std::shared_ptr<platform::Sprite> grid_;
  std::vector<platform::Value> entries_;
  std::map<int, platform::DisplayObjectPtr> shown_;
  std::vector<platform::DisplayObjectPtr> pool_;
  std::set<int> pinned_;
  // The card a touch began on stays while the touch lasts, so its moves keep reaching the grid.
  int touchId_ = -1, touchCard_ = -1;
  // A touched card whose entry a refill took away: hidden, it waits in the grid for its touch's end.
  platform::DisplayObjectPtr held_;
  bool culling_ = false, destroyed_ = false;
};

// The grid of one kind of card: cards() are the shown ones in list order.
template <class Card>
class CardGridOf : public CardGrid {
 public:
  const std::vector<std::shared_ptr<Card>>& cards() const { return cards_; }

 protected:
  platform::DisplayObjectPtr makeCard() override { return std::make_shared<Card>(); }
  void fillCard(platform::DisplayObject& card, const platform::Value& entry) override {
    static_cast<Card&>(card).setData(entry);
  }
  void shownChanged() override {
    cards_.clear();
    for (const auto& [i, card] : shown()) cards_.push_back(std::static_pointer_cast<Card>(card));
  }

 private:
  std::vector<std::shared_ptr<Card>> cards_;
};

}  // namespace modules::biwuchang
