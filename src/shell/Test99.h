#pragma once
// The default edition's document class.
#include <memory>

#include "shell/AppShell.h"

namespace shell {

class Test99 : public AppShell {
 public:
  static std::unique_ptr<Test99> create();

 private:
  Test99() : AppShell(Edition::Default) {}
};

}  // namespace shell
