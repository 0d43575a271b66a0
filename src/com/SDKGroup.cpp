#include "com/SDKGroup.h"

#include <string>

#include "data/DataManager.h"

namespace com {

void SDKGroup::Init() {
  ++initCalls;
  const auto roleId = data::DataManager::getData("role_data")["id"].toInt64();
  auto& s = state();
  if (s.push) s.push->dispose();
  s.push = std::make_unique<AndroidLib>();
  s.push->regrecv();
  s.push->init();
  s.push->setAlias(std::to_string(roleId));
  s.ads.push_back(std::make_unique<AdUtils>());
}

void SDKGroup::reset() {
  state().push.reset();
  state().ads.clear();
}

}  // namespace com
