/*
 * Adds a mark to the kit's item row, made when first needed and then only shown or hidden.
 */
#include "modules/biwuchang/view/JiangliItemListBox.h"

#include "modules/biwuchang/view/Art.h"

namespace modules::biwuchang {

JiangliItemListBox::JiangliItemListBox(platform::Value entry, platform::Value itemRow)
    : common::ItemListBox(std::move(entry), std::move(itemRow), platform::Value::null(), 24) {}

void JiangliItemListBox::setGetFlag(bool on) {
  if (!on) {
    if (getFlag) getFlag->setVisible(false);
    return;
  }
  if (!getFlag && (getFlag = arenaImage("getFlag"))) {
    // The mark ends 30 points before the row's right edge, centred in height; without its art the
    // row stays unmarked.
    getFlag->setPosition(width() - getFlag->width() - 30, (height() - getFlag->height()) / 2);
    addChild(getFlag);
  }
  if (getFlag) getFlag->setVisible(true);
}

}  // namespace modules::biwuchang
