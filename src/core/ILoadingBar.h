#pragma once
// The loading bar's operations beyond those of a module.
#include <cstdint>
#include <string>

#include "core/IModule.h"

namespace core {

class ILoadingBar : public virtual IModule {
 public:
  virtual void progress(double ratio) = 0;
  virtual void subProgress(double ratio) = 0;
  virtual void loadInfo(const std::string& text) = 0;
  virtual void setTimeout(std::int32_t ms) = 0;
  virtual void showAlphaBg(bool flag) = 0;
  virtual void hideCircleAnim() = 0;
};

}  // namespace core
