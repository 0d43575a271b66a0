#pragma once
// What every screen, page and popup is: opened by name through ModuleManager, shown once its
// resource group has loaded, destroyed when the player leaves it.
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace core {

class IModule {
 public:
  virtual ~IModule() = default;
  // Starts opening the module with an argument record (may be undefined).
  virtual void preResLoad(const platform::Value& args) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
  virtual void resize() = 0;
  virtual std::string Name() const = 0;
  virtual bool isShow() const = 0;
  virtual bool isResize() const = 0;
};

using ModulePtr = std::shared_ptr<IModule>;

}  // namespace core
