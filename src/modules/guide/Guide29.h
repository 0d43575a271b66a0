#pragma once
// The disciple tour started by a successful camp join. It shows nothing yet; each construction
// is counted so that the screens that start it can be checked.
namespace modules::guide {

class Guide29 {
 public:
  Guide29() { ++constructed; }
  static inline int constructed = 0;
};

}  // namespace modules::guide
