#pragma once
// The client on the generated resource pack (<build>/res): the app directory pointed at it and the
// module, bus, resource and shared-store state emptied before and after; tests skip when the build
// made no pack.
#include <filesystem>

#include "support/runtime/VirtualTime.h"

namespace testsupport {

std::filesystem::path packDir();

class OnThePackTest : public VirtualTimeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace testsupport
