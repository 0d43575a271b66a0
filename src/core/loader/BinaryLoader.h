/*
 * Fills in the base's two address hooks without altering the path: the first fetch asks for
 * _pathStr as given, and a retry hands back the last address. The constructor is private, so
 * outside callers go through create and get a loader already held by a shared_ptr.
 */
#pragma once
// Loads raw bytes; a retry fetches the very same address again.
#include <string>

#include "core/loader/RetryingLoader.h"

namespace core::loader {

class BinaryLoader : public RetryingLoader {
 public:
  static std::shared_ptr<BinaryLoader> create(std::string pathStr, LoaderComplete completeCallback = {},
                                              LoaderProgress progressCallback = {});
  void stopLoad() override;
  // The bytes, after completion.
  const std::shared_ptr<const platform::Bytes>& data() const { return file_.bytes(); }

 private:
  BinaryLoader(std::string pathStr, LoaderComplete complete, LoaderProgress progress)
      : RetryingLoader(std::move(pathStr), platform::assets::FileLoader::Kind::Bytes, std::move(complete),
                       std::move(progress)) {}
  std::string firstAddress() const override { return _pathStr; }
  std::string retryAddress(const std::string& last) const override { return last; }
};

}  // namespace core::loader
