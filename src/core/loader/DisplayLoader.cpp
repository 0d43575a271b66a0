/*
 * Builds the addresses for a display load and undoes the load on stop. The base asks firstAddress
 * once per start and retryAddress after a failure, each retry building on the address before it.
 */
#include "core/loader/DisplayLoader.h"

#include "platform/util/Trace.h"

namespace core::loader {

namespace {
// Packages are named without their extension.
std::string withPackageExtension(const std::string& path) {
  // Only the last path segment counts, so a dot in a folder name does not pass for an extension:
  // "a.b/role" gets one added, "a/role.png" stays.
  const auto slash = path.find_last_of('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (last.find('.') != std::string::npos || last.find('?') != std::string::npos) return path;
  return path + "." + std::string(platform::package::kExtension);
}
}  // namespace

std::shared_ptr<DisplayLoader> DisplayLoader::create(std::string pathStr, LoaderComplete completeCallback,
                                                     LoaderProgress progressCallback, std::string applicationDomain,
                                                     std::string resVer) {
  return std::shared_ptr<DisplayLoader>(new DisplayLoader(std::move(pathStr), std::move(completeCallback),
                                                          std::move(progressCallback), std::move(applicationDomain),
                                                          std::move(resVer)));
}

DisplayLoader::DisplayLoader(std::string pathStr, LoaderComplete complete, LoaderProgress progress, std::string domain,
                             std::string resVer)
    : RetryingLoader(std::move(pathStr), platform::assets::FileLoader::Kind::Display, std::move(complete),
                     std::move(progress)),
      _appDomain(std::move(domain)),
      resVer_(std::move(resVer)) {}

std::string DisplayLoader::firstAddress() const {
  std::string a = withPackageExtension(_pathStr);
  if (!resVer_.empty()) a += "?v=" + resVer_;
  return a;
}

std::string DisplayLoader::retryAddress(const std::string& last) const {
  const std::string n = std::to_string(randomWhole(10, 100000));
  // "a.png?v=7" may become "a.png?v=7.532" and then "a.png?v=7.532.88041"; without a query the
  // first retry starts one with "?tmpV=532".
  return last + (last.find('?') != std::string::npos ? "." + n : "?tmpV=" + n);
}

// Runs before the base clears _pathStr, so the trace can still name it.
void DisplayLoader::onFinalFailure() { JH_TRACE("loader", "加载资源产生错误：", _pathStr); }

void DisplayLoader::stopLoad() {
  if (started_) {
    // The last failure also ends here, with the retries used up; a refused close is then not
    // traced.
    if (_nowRetryTimes < kRetryTimes) {
      if (!file_.close()) JH_TRACE("loader", "The stream could not be closed, or the stream was not open.");
    } else {
      file_.close();
    }
    // Completion clears started_, so stopping a finished loader keeps its content.
    file_.unload();
  }
  started_ = false;
  dropCallables();
}

}  // namespace core::loader
