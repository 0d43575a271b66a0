#pragma once
// The process-wide resource store: packages and data blocks by resource id, pixel-data and
// memory caches, and the queue of temporary loads (pictures, packages, data files) that runs
// at most two at a time and pauses the background preloader meanwhile.
#include <any>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/loader/ILoader.h"
#include "platform/assets/Picture.h"
#include "platform/package/Package.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace core {

// What the store holds or hands out; at most one part is set.
struct ResContent {
  loader::LoaderPtr loader;
  std::shared_ptr<const platform::Bytes> bytes;
  platform::assets::Picture picture;
  std::shared_ptr<platform::package::Package> package;
  std::shared_ptr<const platform::package::Definition> definition;
  bool empty() const { return !loader && !bytes && !picture && !package && !definition; }
};

using TempResCallback = platform::Callback<const ResContent&, const platform::Value&>;
using TempResFailure = platform::Callback<const platform::Value&>;
using TempResProgress = platform::Callback<double, double>;

class ResourceManager {
 public:
  ResourceManager() = delete;

  // The RES_TYPE text of packages.
  static constexpr std::string_view PACKAGE_TYPE = platform::package::kExtension;

  static inline std::map<std::string, ResContent> RES_DATA;
  static inline std::map<std::string, std::string> RES_TYPE;

  // ---- Stored resources ----
  static ResContent getReourece(const std::string& moduleName, const std::string& className = "");
  static ResContent getLoader(const std::string& id);
  // A fresh instance of the named definition (pictures decoded anew); empty when none.
  static ResContent getInstance(const std::string& id, const std::string& className = "");
  static platform::assets::Picture getBitmapdata(const std::string& id, const std::string& className = "",
                                                 bool isCache = false);
  static platform::assets::Picture getBmdByPath(const std::string& id, bool isCache = false);
  static void removeResource(const std::string& id);
  static std::shared_ptr<platform::package::Package> getPackageContent(const std::string& id);

  // ---- Temporary loads ----
  static ResContent getTmpData(const std::string& path);
  static void removeTmpPackage(const std::string& path);
  // The callback gets the content and args; a failed load calls `onFail` (if given) once, after
  // the last try. An args record may name a `domain` and a `group` (for cancelling); a value
  // cannot hold a callable, so byte progress comes through `progress`.
  static void loadTempRes(const std::string& pathStr, const TempResCallback& callback,
                          const platform::Value& args = platform::Value::null(), bool isCache = false,
                          const TempResFailure& onFail = {}, const TempResProgress& progress = {});
  static void stopLoadTempRes(const std::string& path);
  static void stopLoadTempResByGroup(const std::string& group);

  // prefix + id + suffix when id is a safe path segment (letters, digits, "_", "-"), else
  // nothing (traced): the only way ids from server or table data enter a path.
  static std::optional<std::string> pathWithId(std::string_view prefix, const platform::Value& id,
                                               std::string_view suffix);

  // ---- Memory cache ----
  static void putMemRes(const std::string& id, std::any value);
  // Empty when never stored.
  static std::any getMemRes(const std::string& id);
  static void removeMemRes(const std::string& id);

  // ---- Introspection (tests, the group loader) ----
  static int runningLoads() { return _TmpLoaderRunNums; }
  static std::size_t waitingLoads() { return _TmpResQueue.size(); }
  static bool isLoading(const std::string& path) { return TMP_RES_LOADING.count(path) != 0; }
  static bool bgLoaderRunning() { return _bgloaderRunning; }
  // Empties every table and cache (a fresh run; tests).
  static void reset();

  static constexpr int _TmpMaxLoaderNums = 2;

 private:
  struct Request {
    std::string pathStr;
    TempResCallback callback;
    platform::Value args;
    bool isCache = false;
    TempResFailure onFail;
    TempResProgress progress;
  };
  struct Loading {
    TempResCallback callback;
    platform::Value args;
    bool isCache = false;
    loader::LoaderPtr loader;
    TempResFailure onFail;
    enum class Kind { Data, Image, Package } kind = Kind::Image;
  };

  // True when the request started a load or was answered from the cache at once.
  static bool handle(Request r);
  static void onTempDone(const loader::LoaderPtr& l, const std::string& path);
  static void freeSlot();
  static bool inGroup(const platform::Value& args, const std::string& group);

  static inline std::map<std::string, ResContent> TMP_RES_DATA;
  static inline std::map<std::string, Loading> TMP_RES_LOADING;
  static inline std::deque<Request> _TmpResQueue;
  static inline int _TmpLoaderRunNums = 0;
  static inline bool _bgloaderRunning = true;
  static inline std::map<std::string, platform::assets::Picture> _BMP_CACHE;
  static inline std::map<std::string, std::any> _MEMRES_CACHE;
};

}  // namespace core
