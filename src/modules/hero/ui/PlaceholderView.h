#pragma once
// A stand-in view for a hero screen that is not built yet: nothing drawn, the open child page's
// name, touchability and destroy. The screen replaces it when it is built.
#include <string>

#include "core/View.h"
#include "platform/value/Value.h"

namespace modules::hero {

class PlaceholderView : public core::View {
 public:
  explicit PlaceholderView(platform::Value args = platform::Value()) : _args(std::move(args)) {}
  std::string _enterModName;
  platform::Value _args;
};

}  // namespace modules::hero
