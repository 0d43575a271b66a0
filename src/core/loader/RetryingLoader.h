#pragma once
// What both loaders share: the fetch through a file loader, two retries with their addresses,
// progress counts, and keeping itself alive while a load runs.
#include <memory>
#include <string>

#include "core/loader/ILoader.h"
#include "platform/assets/FileLoader.h"

namespace core::loader {

class RetryingLoader : public ILoader {
 public:
  static constexpr int kRetryTimes = 2;

  void startLoad() override;
  std::string getPathstr() const override { return _pathStr; }
  double ibytesTotal() const override { return bytesTotal_; }
  double ibytesLoaded() const override { return bytesLoaded_; }

  // The address of the latest fetch (query included).
  const std::string& requestAddress() const { return address_; }
  int retriesMade() const { return _nowRetryTimes; }
  bool started() const { return started_; }

 protected:
  RetryingLoader(std::string pathStr, platform::assets::FileLoader::Kind kind, LoaderComplete complete,
                 LoaderProgress progress)
      : _pathStr(std::move(pathStr)), file_(kind), complete_(std::move(complete)), progress_(std::move(progress)) {}

  // The first address of a load.
  virtual std::string firstAddress() const = 0;
  // The address of the next try after a failure.
  virtual std::string retryAddress(const std::string& last) const = 0;
  virtual void onFinalFailure() {}
  void dropCallables();
  void fetch();

  std::string _pathStr;
  std::string address_;
  int _nowRetryTimes = 0;
  bool started_ = false;
  double bytesTotal_ = 0, bytesLoaded_ = 0;
  platform::assets::FileLoader file_;
  LoaderComplete complete_;
  LoaderProgress progress_;
};

}  // namespace core::loader
