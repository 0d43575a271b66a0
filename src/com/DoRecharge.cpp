/*
 * Passes each purchase step to its hook; Init stores the screen first, so a getProducts hook can
 * already reach it.
 */
#include "com/DoRecharge.h"

namespace com {

void DoRecharge::Init(const platform::DisplayObjectPtr& ui) {
  ui_ = ui;
  getProducts();
}

void DoRecharge::getProducts() {
  if (hooks_.getProducts) hooks_.getProducts();
}

void DoRecharge::buyProduct(const std::string& pid) {
  if (hooks_.buyProduct) hooks_.buyProduct(pid);
}

void DoRecharge::buyFinish() {
  if (hooks_.buyFinish) hooks_.buyFinish();
}

}  // namespace com
