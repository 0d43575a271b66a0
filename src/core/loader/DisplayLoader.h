#pragma once
// Loads a picture or a package (told apart by the content). A path without an extension names
// a package file, whose extension is added to the fetched address.
#include <string>

#include "core/loader/RetryingLoader.h"
#include "platform/assets/Picture.h"
#include "platform/package/Package.h"

namespace core::loader {

class DisplayLoader : public RetryingLoader {
 public:
  static std::shared_ptr<DisplayLoader> create(std::string pathStr, LoaderComplete completeCallback = {},
                                               LoaderProgress progressCallback = {},
                                               std::string applicationDomain = "", std::string resVer = "");

  void stopLoad() override;

  // What loaded: a package, or a picture (until released).
  const std::shared_ptr<platform::package::Package>& package() const { return file_.package(); }
  const platform::assets::Picture& picture() const { return file_.picture(); }
  void releasePicture() { file_.releasePicture(); }
  // Drops the content (a package is unloaded).
  void unload() { file_.unload(); }
  const std::string& appDomain() const { return _appDomain; }

 private:
  DisplayLoader(std::string pathStr, LoaderComplete complete, LoaderProgress progress, std::string domain,
                std::string resVer);
  std::string firstAddress() const override;
  std::string retryAddress(const std::string& last) const override;
  void onFinalFailure() override;

  std::string _appDomain;
  std::string resVer_;
};

}  // namespace core::loader
