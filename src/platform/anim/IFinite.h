#pragma once
// An animatable that ends by itself (tweens, delayed calls): the juggler drops it once complete.
namespace platform {

class IFinite {
 public:
  virtual ~IFinite() = default;
  virtual bool isComplete() const = 0;
};

}  // namespace platform
