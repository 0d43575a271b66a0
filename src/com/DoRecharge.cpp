#include "com/DoRecharge.h"

namespace com {

void DoRecharge::Init(const platform::DisplayObjectPtr& ui) {
  calls_.push_back({"Init", ""});
  ui_ = ui;
  getProducts();
}

void DoRecharge::getProducts() { calls_.push_back({"getProducts", ""}); }

void DoRecharge::buyProduct(const std::string& pid) { calls_.push_back({"buyProduct", pid}); }

void DoRecharge::buyFinish() { calls_.push_back({"buyFinish", ""}); }

}  // namespace com
