#pragma once
// The common face of the one-shot loaders. Completion receives the loader itself on success
// and null after the last failed try.
#include <functional>
#include <memory>
#include <string>

namespace core::loader {

class ILoader;
using LoaderPtr = std::shared_ptr<ILoader>;
using LoaderComplete = std::function<void(const LoaderPtr& loaderOrNull)>;
using LoaderProgress = std::function<void(double loaded, double total)>;

class ILoader : public std::enable_shared_from_this<ILoader> {
 public:
  virtual ~ILoader() = default;
  // A second call while started does nothing.
  virtual void startLoad() = 0;
  // Stops a started load and drops the callables; also used on finished loaders.
  virtual void stopLoad() = 0;
  // The path the loader was made for, "" after a final failure.
  virtual std::string getPathstr() const = 0;
  virtual double ibytesTotal() const = 0;
  virtual double ibytesLoaded() const = 0;
};

// A whole number from min to max inclusive, from the runtime's random source.
long long randomWhole(long long min, long long max);

}  // namespace core::loader
