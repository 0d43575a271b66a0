#pragma once
// The client on the generated resource pack (<build>/res): the app directory pointed at it and the
// module, bus, resource and shared-store state emptied before and after; tests skip when the build
// made no pack.
#include <filesystem>
#include <functional>

#include "support/runtime/VirtualTime.h"
#include "support/runtime/WallSafety.h"

namespace testsupport {

std::filesystem::path packDir();

class OnThePackTest : public VirtualTimeTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Frames until pred holds with the line quiet (waitUntil).
  bool pumpUntil(const std::function<bool()>& pred, int realMs = kWallSafetyMs);
  // Pumps for that much virtual time.
  void pumpFor(double virtualMs);

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace testsupport
