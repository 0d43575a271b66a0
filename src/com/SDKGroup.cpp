/*
 * Each Init replaces the push wrapper and adds one more attribution beside the earlier ones.
 */
#include "com/SDKGroup.h"

#include <string>

#include "data/DataManager.h"

namespace com {

void SDKGroup::Init() {
  ++initCalls;
  const auto roleId = data::DataManager::getData("role_data")["id"].toInt64();
  // The old wrapper is disposed before its successor registers, so the two don't listen together.
  if (push_) push_->dispose();
  push_ = std::make_unique<AndroidLib>();
  push_->regrecv();
  push_->init();
  push_->setAlias(std::to_string(roleId));
  ads_.push_back(std::make_unique<AdUtils>());
}

void SDKGroup::reset() {
  push_.reset();
  ads_.clear();
}

}  // namespace com
