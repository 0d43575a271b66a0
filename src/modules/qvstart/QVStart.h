#pragma once
// The store edition's login module. It is made as the login module, so it registers under
// "start.Start" and every later switch to the login module reaches it; only then does it take
// its own name, which the registry never holds.
#include <memory>
#include <vector>

#include "com/AdUtils_Android.h"
#include "modules/start/Start.h"

namespace modules::qvstart {

class QVStart : public modules::start::Start {
 public:
  QVStart();
  // Registers the factory of "qvstart.QVStart".
  static void registerFactory();

  void preResLoad(const platform::Value& args) override;
  // Attributions started by the store login screens of this run.
  static const std::vector<std::unique_ptr<com::AdUtils_Android>>& attributions() { return ads_; }
  static void reset() { ads_.clear(); }

 protected:
  std::shared_ptr<modules::start::StartUI> initUI(const platform::Value& args) override;

 private:
  static inline std::vector<std::unique_ptr<com::AdUtils_Android>> ads_;
};

}  // namespace modules::qvstart
