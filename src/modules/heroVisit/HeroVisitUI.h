#pragma once
// The visit page of the hero temple.
#include <vector>

namespace modules::heroVisit {

class HeroVisitUI {
 public:
  // The soul item first, then the three token items; a token's place here names its role field.
  static inline const std::vector<int> SOUL_GROUP{0, 239, 240, 241};
};

}  // namespace modules::heroVisit
