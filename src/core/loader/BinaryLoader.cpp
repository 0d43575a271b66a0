/*
 * Creates byte loaders under shared ownership, which the base's fetch needs for shared_from_this,
 * and stops them by closing a started stream before the callables are dropped.
 */
#include "core/loader/BinaryLoader.h"

#include "platform/util/Trace.h"

namespace core::loader {

std::shared_ptr<BinaryLoader> BinaryLoader::create(std::string pathStr, LoaderComplete completeCallback,
                                                   LoaderProgress progressCallback) {
  return std::shared_ptr<BinaryLoader>(
      new BinaryLoader(std::move(pathStr), std::move(completeCallback), std::move(progressCallback)));
}

void BinaryLoader::stopLoad() {
  if (started_ && !file_.close()) JH_TRACE("loader", "The stream could not be closed, or the stream was not open.");
  started_ = false;
  dropCallables();
}

}  // namespace core::loader
