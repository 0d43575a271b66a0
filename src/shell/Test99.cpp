/*
 * Builds the object in two steps: construct() runs after the constructor has finished.
 */
#include "shell/Test99.h"

namespace shell {

std::unique_ptr<Test99> Test99::create() {
  std::unique_ptr<Test99> t(new Test99());
  t->construct();
  return t;
}

}  // namespace shell
