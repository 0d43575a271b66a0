#pragma once
// The one-time question before a premium-currency spend; OK calls the callback (when given) with
// the touch event.
#include <cstdint>

#include "modules/common/ChargeQuestion.h"
#include "platform/signal/Callback.h"

namespace modules::common {

class FristPayAlert : public ChargeQuestion {
 public:
  static constexpr const char* NAME = "FristPayAlert";
  explicit FristPayAlert(std::int64_t yb, platform::Callback<platform::Event&> doEvent = {});
  static std::string messageFor(std::int64_t yb);

 protected:
  void onOk(platform::Event& touch) override;

 private:
  platform::Callback<platform::Event&> doEvent_;
};

}  // namespace modules::common
