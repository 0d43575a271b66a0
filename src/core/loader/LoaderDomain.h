#pragma once
// Where a loaded package's definitions go. Our packages keep their definitions with their
// loader either way, so the choice is recorded but changes no lookup.
#include <string_view>

namespace core::loader {

class LoaderDomain {
 public:
  static constexpr std::string_view CURRENT_DOMAIN = "current";
  static constexpr std::string_view APPLICATION_DOMAIN = "application";
};

}  // namespace core::loader
