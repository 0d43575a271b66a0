/*
 * Holds loaded content by id, serves packages, definitions and pictures from it, and runs
 * temporary loads by path. A temporary request goes to handle, which answers it from the cache,
 * queues it behind a full set of loads or starts a loader; onTempDone then builds the content,
 * calls the requester and frees the slot, and freeSlot starts waiting requests. RES_DATA and
 * RES_TYPE belong together and are written and erased as a pair. _TmpLoaderRunNums must fall once
 * for each load that ends or is stopped, or the queue would stall.
 */
#include "core/ResourceManager.h"

#include <vector>

#include "core/BGLoadingManager.h"
#include "core/Config.h"
#include "core/loader/BinaryLoader.h"
#include "core/loader/DisplayLoader.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/util/Trace.h"

namespace core {

using loader::BinaryLoader;
using loader::DisplayLoader;
using platform::Value;

namespace {
constexpr const char* kTrace = "res";

// Gives at most three characters after the last dot, so "pic.jpeg" yields "jpe"; comparisons with
// the result must use three-letter types. A path without a dot yields an empty type.
std::string typeOf(const std::string& path) {
  const std::string p(platform::fs::stripQuery(path));
  const auto dot = p.find_last_of('.');
  if (dot == std::string::npos) return "";
  return p.substr(dot + 1, 3);
}

// Null for an empty pointer as well as for a loader of another kind, so callers need only one
// check.
DisplayLoader* asDisplay(const loader::LoaderPtr& l) { return dynamic_cast<DisplayLoader*>(l.get()); }

void traceMissing(const std::string& id) { JH_TRACE(kTrace, "资源在ResPath.xml配置文件找不到", id, "相关信息"); }
}  // namespace

// ---------------------------------------------------------------- stored resources

ResContent ResourceManager::getReourece(const std::string& moduleName, const std::string& className) {
  auto it = RES_DATA.find(moduleName);
  if (it == RES_DATA.end() || it->second.empty()) {
    traceMissing(moduleName);
    return {};
  }
  // className matters only for packages; content of another type is returned whole.
  if (RES_TYPE[moduleName] != PACKAGE_TYPE) return it->second;
  auto* d = asDisplay(it->second.loader);
  // A package comes either from the display loader that loaded it or, where no such loader is
  // stored, from the content's own package field.
  auto pkg = d ? d->package() : it->second.package;
  auto def = pkg ? pkg->definition(className) : nullptr;
  if (!def) {
    JH_TRACE(kTrace, "ResourceManager.getReourece方法中存在异常：", "no definition ", className, " in ", moduleName);
    return {};
  }
  ResContent r;
  r.definition = def;
  return r;
}

ResContent ResourceManager::getLoader(const std::string& id) {
  auto it = RES_DATA.find(id);
  return it == RES_DATA.end() ? ResContent{} : it->second;
}

ResContent ResourceManager::getInstance(const std::string& id, const std::string& className) {
  ResContent r = getReourece(id, className);
  // An image definition is decoded anew at each call and nothing is cached here; getBitmapdata is
  // the cached way. Other content passes through unchanged.
  if (r.definition && r.definition->kind == "image") {
    ResContent made;
    made.picture = platform::assets::decodePicture(*r.definition->data);
    return made;
  }
  return r;
}

platform::assets::Picture ResourceManager::getBitmapdata(const std::string& id, const std::string& className,
                                                         bool isCache) {
  // id "Fight_1" with class "Hit" gives the key "Fight_1_Hit". getBmdByPath shares this cache but
  // uses the plain id as key.
  const std::string key = id + "_" + className;
  if (isCache) {
    auto it = _BMP_CACHE.find(key);
    if (it != _BMP_CACHE.end()) return it->second;
  }
  ResContent r = getReourece(id, className);
  if (!r.definition || r.definition->kind != "image") return nullptr;
  auto pic = platform::assets::decodePicture(*r.definition->data);
  // A failed decode is not cached, so a later call tries again.
  if (isCache && pic) _BMP_CACHE[key] = pic;
  return pic;
}

platform::assets::Picture ResourceManager::getBmdByPath(const std::string& id, bool isCache) {
  if (isCache) {
    auto it = _BMP_CACHE.find(id);
    if (it != _BMP_CACHE.end()) return it->second;
  }
  auto it = RES_DATA.find(id);
  auto* d = it == RES_DATA.end() ? nullptr : asDisplay(it->second.loader);
  if (!d || !d->picture()) return nullptr;
  // The caller gets a copy because the loader's own picture is released next. With isCache set,
  // later calls for this id are answered from the cache and no longer depend on the loader.
  auto copy = platform::assets::copyPicture(d->picture());
  d->releasePicture();
  if (isCache && copy) _BMP_CACHE[id] = copy;
  return copy;
}

void ResourceManager::removeResource(const std::string& id) {
  auto it = RES_DATA.find(id);
  if (it == RES_DATA.end()) return;
  const std::string type = RES_TYPE[id];
  // Types "xml" and "dat" are skipped because they carry data rather than a display object to
  // unload.
  if (type != "xml" && type != "dat" && it->second.loader) {
    if (auto* d = asDisplay(it->second.loader)) d->unload();
    it->second.loader->stopLoad();
  }
  if (it->second.package) it->second.package->unload();
  RES_DATA.erase(it);
  RES_TYPE.erase(id);
}

std::shared_ptr<platform::package::Package> ResourceManager::getPackageContent(const std::string& id) {
  auto it = RES_DATA.find(id);
  if (it == RES_DATA.end()) return nullptr;
  if (it->second.package) return it->second.package;
  auto* d = asDisplay(it->second.loader);
  return d ? d->package() : nullptr;
}

// ---------------------------------------------------------------- temporary loads

ResContent ResourceManager::getTmpData(const std::string& path) {
  auto it = TMP_RES_DATA.find(path);
  if (it == TMP_RES_DATA.end()) {
    JH_TRACE(kTrace, "在临时资源库中找不到", path, "相关信息");
    return {};
  }
  return it->second;
}

void ResourceManager::removeTmpPackage(const std::string& path) {
  auto it = TMP_RES_DATA.find(path);
  if (it == TMP_RES_DATA.end()) return;
  // Contents handed out earlier point to this same package, so none of them should still be in
  // use.
  if (it->second.package) it->second.package->unload();
  TMP_RES_DATA.erase(it);
}

std::optional<std::string> ResourceManager::pathWithId(std::string_view prefix, const Value& id,
                                                       std::string_view suffix) {
  const std::string text = id.toText();
  // Only a string or number that forms a single path segment is accepted: "img/", "12" and ".png"
  // give "img/12.png". The check covers the id alone, prefix and suffix are taken as they are, and
  // callers must handle an empty result.
  if (!(id.isString() || id.isNumber()) || !platform::fs::isSafeSegment(text)) {
    JH_TRACE(kTrace, "unsafe id in a resource path refused: ", text);
    return std::nullopt;
  }
  return std::string(prefix) + text + std::string(suffix);
}

void ResourceManager::loadTempRes(const std::string& pathStr, const TempResCallback& callback, const Value& args,
                                  bool isCache, const TempResFailure& onFail, const TempResProgress& progress) {
  // An empty path ends here, with neither the callback nor onFail called.
  if (pathStr.empty()) {
    JH_TRACE(kTrace, "temporary load without a path ignored");
    return;
  }
  handle(Request{pathStr, callback, args, isCache, onFail, progress});
}

// Returns true only when a loader was started. freeSlot relies on this: false tells it that the
// request used no slot, so it may go on to the next one.
bool ResourceManager::handle(Request r) {
  auto cached = TMP_RES_DATA.find(r.pathStr);
  if (cached != TMP_RES_DATA.end()) {
    // Copied because the callback may remove or replace the cached entry while it is using the
    // content.
    ResContent content = cached->second;
    r.callback(content, r.args);
    return false;
  }
  if (_TmpLoaderRunNums >= _TmpMaxLoaderNums) {
    _TmpResQueue.push_back(std::move(r));
    return false;
  }
  ++_TmpLoaderRunNums;
  if (_bgloaderRunning) {
    BGLoadingManager::getInstance().pause();
    _bgloaderRunning = false;
  }
  const std::string type = typeOf(r.pathStr);
  std::string domain;
  if (r.args.isObject() && r.args["domain"].isString()) domain = r.args["domain"].asString();

  std::string path = r.pathStr;
  bool isCache = r.isCache;
  // Records are keyed by path, so a second load of a running path needs a key of its own: "a.png"
  // becomes "a.png?" followed by the clock reading and a random number. It is not cached, since
  // nobody would ask for that key again.
  if (TMP_RES_LOADING.count(path)) {
    path += "?" + std::to_string(platform::Clock::instance().millis32()) +
            std::to_string(loader::randomWhole(1, 10000));
    isCache = false;
  }
  loader::LoaderProgress progress;
  if (r.progress.valid()) progress = [p = r.progress](double loaded, double total) { p(loaded, total); };

  Loading rec;
  rec.callback = r.callback;
  rec.args = r.args;
  rec.isCache = isCache;
  rec.onFail = r.onFail;
  auto done = [path](const loader::LoaderPtr& l) { onTempDone(l, path); };
  if (type == PACKAGE_TYPE) {
    rec.kind = Loading::Kind::Package;
    rec.loader = DisplayLoader::create(path, done, progress, domain, Config::RESOURCE_VER);
  } else if (type == "dat" || type == "xml" || type == "f3d") {
    rec.kind = Loading::Kind::Data;
    rec.loader = BinaryLoader::create(path, done, progress);
  } else {
    rec.kind = Loading::Kind::Image;
    rec.loader = DisplayLoader::create(path, done, progress, domain, Config::IMAGES_VER);
  }
  auto l = rec.loader;
  // Filed before the start, as onTempDone must find the record even when the load ends inside
  // startLoad; l keeps the loader alive once the record is gone.
  TMP_RES_LOADING[path] = std::move(rec);
  l->startLoad();
  return true;
}

void ResourceManager::onTempDone(const loader::LoaderPtr& l, const std::string& path) {
  if (!l) {
    // Every record whose loader has failed goes; the requester learns of it only through onFail.
    std::vector<TempResFailure> failed;
    std::vector<Value> failedArgs;
    // A failure arrives without its loader, so the failed records are recognised by a missing
    // loader or one whose path is empty.
    for (auto it = TMP_RES_LOADING.begin(); it != TMP_RES_LOADING.end();) {
      if (!it->second.loader || it->second.loader->getPathstr().empty()) {
        failed.push_back(it->second.onFail);
        failedArgs.push_back(it->second.args);
        it = TMP_RES_LOADING.erase(it);
      } else {
        ++it;
      }
    }
    JH_TRACE(kTrace, "temporary load failed: ", path);
    // Called after the loop because onFail may request another load and so change TMP_RES_LOADING.
    // The slot is still taken at this point, so with a full set such a request joins the queue and
    // freeSlot picks it up.
    for (std::size_t i = 0; i < failed.size(); ++i)
      if (failed[i].valid()) failed[i](failedArgs[i]);
    freeSlot();
    return;
  }
  auto it = TMP_RES_LOADING.find(l->getPathstr());
  // No record means the load was taken out by a stop or a reset, which settle the slot count
  // themselves; freeing a slot here would count it twice.
  if (it == TMP_RES_LOADING.end()) return;
  Loading rec = std::move(it->second);
  ResContent content;
  switch (rec.kind) {
    case Loading::Kind::Data:
      content.bytes = static_cast<BinaryLoader*>(l.get())->data();
      break;
    case Loading::Kind::Image: {
      auto* d = static_cast<DisplayLoader*>(l.get());
      // Copied so that the content does not depend on the loader's picture, which is released
      // below.
      content.picture = platform::assets::copyPicture(d->picture());
      content.package = d->picture() ? nullptr : d->package();  // a package where a picture was asked
      d->releasePicture();
      break;
    }
    case Loading::Kind::Package: {
      auto* d = static_cast<DisplayLoader*>(l.get());
      content.package = d->package();
      content.picture = d->picture() ? platform::assets::copyPicture(d->picture()) : nullptr;
      d->releasePicture();
      break;
    }
  }
  // Caching and erasing come before the callback, so a request for the same path made inside it is
  // answered from the cache or, without caching, is not taken for a duplicate of this finished
  // load.
  if (rec.isCache) TMP_RES_DATA[l->getPathstr()] = content;
  TMP_RES_LOADING.erase(it);
  rec.callback(content, rec.args);
  if (rec.kind == Loading::Kind::Data) l->stopLoad();
  // Only now: a request made inside the callback still saw this load running.
  freeSlot();
}

void ResourceManager::freeSlot() {
  if (_TmpLoaderRunNums > 0) --_TmpLoaderRunNums;
  while (!_TmpResQueue.empty()) {
    // Taken off the queue before it is handled, because a cached answer runs its callback at once
    // and that callback may add requests.
    Request next = std::move(_TmpResQueue.front());
    _TmpResQueue.pop_front();
    if (handle(std::move(next))) return;
    // Answered from the cache (or queued again behind a full set of loads): take the next.
    if (_TmpLoaderRunNums >= _TmpMaxLoaderNums) return;
  }
  // The flag pairs this with the pause in handle, so resume() is called at most once for each
  // pause and not at each freed slot.
  if (!_bgloaderRunning) {
    BGLoadingManager::getInstance().resume();
    _bgloaderRunning = true;
  }
}

bool ResourceManager::inGroup(const Value& args, const std::string& group) {
  // Compared as text, so a group given as the number 3 matches "3". A request whose args are not
  // an object belongs to no group.
  return args.isObject() && args.has("group") && args["group"].toText() == group;
}

// Acts on a load that has started; a request for this path still waiting in the queue stays there.
void ResourceManager::stopLoadTempRes(const std::string& path) {
  auto it = TMP_RES_LOADING.find(path);
  if (it == TMP_RES_LOADING.end()) return;
  auto l = it->second.loader;
  if (l) l->stopLoad();
  freeSlot();
  // The slot's new load may have filed a record of its own under a busted path; this one goes.
  TMP_RES_LOADING.erase(path);
}

void ResourceManager::stopLoadTempResByGroup(const std::string& group) {
  std::vector<loader::LoaderPtr> stopped;
  // The records leave the map before their loaders are stopped, so a completion set off by
  // stopping finds no record and calls no requester.
  for (auto it = TMP_RES_LOADING.begin(); it != TMP_RES_LOADING.end();) {
    if (inGroup(it->second.args, group)) {
      stopped.push_back(it->second.loader);
      it = TMP_RES_LOADING.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& l : stopped)
    if (l) l->stopLoad();
  // The group's waiting requests must go before slots are freed, or freeSlot would start them.
  // Walking backwards keeps the indexes still to be visited valid after an erase.
  for (std::size_t i = _TmpResQueue.size(); i-- > 0;)
    if (inGroup(_TmpResQueue[i].args, group)) _TmpResQueue.erase(_TmpResQueue.begin() + static_cast<std::ptrdiff_t>(i));
  for (std::size_t i = 0; i < stopped.size(); ++i) freeSlot();
}

// ---------------------------------------------------------------- memory cache

void ResourceManager::putMemRes(const std::string& id, std::any value) { _MEMRES_CACHE[id] = std::move(value); }

std::any ResourceManager::getMemRes(const std::string& id) {
  auto it = _MEMRES_CACHE.find(id);
  // An unknown id gives an empty any; casting that to a value type throws std::bad_any_cast, so
  // callers test it or use the pointer form.
  return it == _MEMRES_CACHE.end() ? std::any{} : it->second;
}

void ResourceManager::removeMemRes(const std::string& id) { _MEMRES_CACHE.erase(id); }

void ResourceManager::reset() {
  for (auto& [p, rec] : TMP_RES_LOADING)
    if (rec.loader) rec.loader->stopLoad();
  RES_DATA.clear();
  RES_TYPE.clear();
  TMP_RES_DATA.clear();
  TMP_RES_LOADING.clear();
  _TmpResQueue.clear();
  // Set directly, not through freeSlot, which would start waiting loads. The queued requests are
  // dropped without their callbacks being called.
  _TmpLoaderRunNums = 0;
  _bgloaderRunning = true;
  _BMP_CACHE.clear();
  _MEMRES_CACHE.clear();
}

}  // namespace core
