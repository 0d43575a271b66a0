#pragma once
// What a module's screen offers its module: one way to take it down.
namespace core {

class IView {
 public:
  virtual ~IView() = default;
  virtual void destroy() = 0;
};

}  // namespace core
