#pragma once
// The one row widget of hero and player lists: a display type (1-15) fixed at construction
// decides the head, the texts under the name and the action buttons. Rows dispatch nothing;
// hosts find the row as the parent of a touched button and route by its `sname`.
#include <memory>
#include <string>

#include "modules/common/KitButton.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::common {

class HeroListBox : public platform::Sprite {
 public:
  HeroListBox(platform::Value heroData, int type);
  void reSetData(platform::Value heroData);

  // The comprehension points of an `lw` text: the pair "lw_point", else the first pair.
  static std::string comprehension(const std::string& lw);

  double rowWidth() const { return rowW_; }
  double rowHeight() const { return rowH_; }

  platform::Value _heroData;
  int _type;
  KitButtonPtr _choseBtn;
  KitButtonPtr _secondBtn, _chatBtn;
  TeamHeadBoxPtr _head;
  std::shared_ptr<platform::Sprite> _content;
  std::shared_ptr<platform::TextField> _nameText;

 private:
  void build();
  void clearContent();
  KitButtonPtr addButton(const std::string& caption, double x, const std::string& sname);
  double rowW_ = 0, rowH_ = 0;
};

}  // namespace modules::common
