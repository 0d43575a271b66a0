#pragma once
// One row (or cell) of a List: receives a data item and shows it. Lists build renderers only
// for the items in view and hand them new items as they scroll, so a renderer shows whatever
// setData gave it last.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace platform::ui {

class List;

class ItemRenderer : public Sprite {
 public:
  const Value& data() const { return data_; }
  void setData(const Value& v);
  int index() const { return index_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool on);
  ::platform::ui::List* owner() const { return owner_; }

 protected:
  // The item changed (also when the same item comes back after recycling).
  virtual void commitData() {}
  virtual void commitSelection() {}

 private:
  friend class ::platform::ui::List;
  Value data_;
  int index_ = -1;
  bool selected_ = false;
  ::platform::ui::List* owner_ = nullptr;
};

using ItemRendererPtr = std::shared_ptr<ItemRenderer>;

}  // namespace platform::ui
