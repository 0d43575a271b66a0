#pragma once
// A reward-pack row: the kit's item row of type 24 with the "getFlag" mark at its right.
#include "modules/common/ItemListBox.h"

namespace modules::biwuchang {

class JiangliItemListBox : public common::ItemListBox {
 public:
  JiangliItemListBox(platform::Value entry, platform::Value itemRow);
  void setGetFlag(bool on);

  platform::ImagePtr getFlag;
};

}  // namespace modules::biwuchang
