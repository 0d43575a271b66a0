#pragma once
// The first-dungeon walk-through, so far only its exchanges with the dungeon screens: each step
// asks with its odd id after 100 ms and keeps the object answered with the even one. It shows
// nothing yet; the tutorial work fills it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::guide {

class Guide02 : public platform::Sprite {
 public:
  Guide02();
  ~Guide02() override;

  // Bus values carry no display objects: an answering screen offers its object and dispatches
  // the returned record; the walk-through takes the object back from it (null when gone).
  static platform::Value offer(const platform::DisplayObjectPtr& object);
  static platform::DisplayObjectPtr take(const platform::Value& offered);

  void stepOne();
  void stepThreeOne();
  void five();
  // Once only: the step counts as done and is reported.
  void dispose() override;

  // The objects the dungeon screens answered with ("80004", "80006"); null until answered.
  platform::DisplayObjectPtr mapItem, nodeItem;
  std::vector<std::string> calls;

 private:
  void askMapItem();
  void askNode();
  void onMapItem(const platform::Args& a);
  void onNode(const platform::Args& a);
  bool disposed_ = false;
  static inline std::map<int, std::weak_ptr<platform::DisplayObject>> offered_;
  static inline int nextOffer_ = 0;
};

}  // namespace modules::guide
