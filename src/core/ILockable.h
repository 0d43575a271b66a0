#pragma once
// A screen that can be covered against touches, for lower floors that reach it through the module
// registry without knowing its type (the kit's lock layer covering the bottom HUD).
namespace core {

class ILockable {
 public:
  virtual ~ILockable() = default;
  virtual void lock() = 0;
  virtual void unlock() = 0;
};

}  // namespace core
