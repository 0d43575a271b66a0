#pragma once
// A scrolling list of data items shown through item renderers, laid out in one column (or one
// row) with a gap. Virtualised: renderers exist only for the items in view and are reused as the
// list scrolls. Every item takes the size of the first renderer built. With selection on, a tap
// on a row selects it (single selection) and dispatches "change".
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ItemRenderer.h"
#include "platform/ui/ScrollContainer.h"

namespace platform::ui {

class List : public ScrollContainer {
 public:
  enum class Direction { Vertical, Horizontal };
  using Factory = std::function<ItemRendererPtr()>;

  List(double width = 0, double height = 0);

  void setDirection(Direction d);
  Direction direction() const { return direction_; }
  void setGap(double g);
  void setItemRendererFactory(Factory f);
  void setDataProvider(std::vector<Value> items);
  const std::vector<Value>& dataProvider() const { return items_; }
  int length() const { return static_cast<int>(items_.size()); }

  bool isSelectable() const { return selectable_; }
  void setSelectable(bool on);
  int selectedIndex() const { return selected_; }
  // -1 clears; an index outside the items is ignored. Dispatches "change" when it changes.
  void setSelectedIndex(int i);
  Value selectedItem() const;

  // Renderers built by the factory so far, and those showing items now.
  int renderersBuilt() const { return built_; }
  int activeRenderers() const { return static_cast<int>(active_.size()); }
  // The renderer showing an item, or null when the item is out of view.
  ItemRendererPtr rendererAt(int index) const;
  // Scrolls so that the item is in view.
  void scrollToIndex(int index);
  // Tells the renderers in view to show their items again (after the items were edited).
  void refresh();

 protected:
  Rectangle measureContent() override;
  void scrolled() override;
  void tapped(const Touch& t) override;

 private:
  void measureItem();
  void layoutRenderers();
  ItemRendererPtr take();

  Direction direction_ = Direction::Vertical;
  double gap_ = 0;
  Factory factory_;
  std::vector<Value> items_;
  bool selectable_ = true;
  int selected_ = -1;
  double itemW_ = 0, itemH_ = 0;
  bool measured_ = false;
  int built_ = 0;
  bool laying_ = false;
  std::vector<ItemRendererPtr> active_, spare_;
};

using ListPtr = std::shared_ptr<List>;

}  // namespace platform::ui
