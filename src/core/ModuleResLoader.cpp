/*
 * Runs one group load at a time: wanted entries go into a queue, startNext hands them to loaders
 * up to the parallel limit, and onDone stores each result in ResourceManager and refills the free
 * place. When as many loads have ended as were queued, the state is cleared and the callback gets
 * the argument record. run_ ties loader callbacks to the call that started them, so a late one
 * from an earlier call changes nothing.
 */
#include "core/ModuleResLoader.h"

#include <algorithm>

#include "core/BGLoadingManager.h"
#include "core/Global.h"
#include "core/ResourceManager.h"
#include "core/loader/BinaryLoader.h"
#include "core/loader/DisplayLoader.h"
#include "core/loader/LoaderDomain.h"

namespace core {

ModuleResLoader& ModuleResLoader::getInstance() {
  static ModuleResLoader instance;
  return instance;
}

// Skips ids already loaded. A second id for a queued path only joins that path's list: if ids a
// and b name the same file, one load is queued and onDone stores its content under both.
void ModuleResLoader::add(Entry e) {
  if (_loadedResList.count(e.id)) return;
  auto mapped = _pathToIds.find(e.path);
  if (mapped != _pathToIds.end()) {
    mapped->second.push_back(e.id);
    return;
  }
  _pathToIds[e.path] = {e.id};
  _loadList.push_back(std::move(e));
}

void ModuleResLoader::loadModuleRes(const std::vector<std::string>& moduleList, const ResLoadDone& callback,
                                    platform::Value args, const std::shared_ptr<ILoadingBar>& loadingBar,
                                    int maxLoadNums) {
  if (started_) stopLoad();
  _maxLoadNums = std::max(1, maxLoadNums);
  if (!_loadList.empty()) {
    _loadList.clear();
    _pathToIds.clear();
  }
  for (const auto& group : moduleList) {
    auto it = Global::MODULE_RES_LIST.find(group);
    if (it == Global::MODULE_RES_LIST.end()) continue;
    for (const auto& r : it->second) add({r.id, r.type, r.path, "", "", nullptr, 0});
  }
  const platform::Value extras = args.isObject() ? args["addRes"] : platform::Value();
  // The "tmp" mark is what makes onDone leave these ids out of _loadedResList, so a later call
  // loads them again.
  if (extras.isArray()) {
    for (const auto& x : extras.items())
      add({x["id"].toText(), x["type"].toText(), x["path"].toText(), "tmp",
           x["appDomain"].isString() ? x["appDomain"].asString() : "", nullptr, 0});
  }
  if (args.isObject()) args.remove("addRes");

  // With nothing left to load the callback runs inside this call, so the caller must be ready for
  // it before loadModuleRes returns.
  if (_loadList.empty()) {
    if (loadingBar) loadingBar->hide();
    callback(args);
    return;
  }
  callback_ = callback;
  args_ = args;
  bar_ = loadingBar;
  if (bar_) {
    bar_->progress(0);
    bar_->show();
  }
  started_ = true;
  ++run_;
  _loadOkNums = 0;
  _totalLoadLen = static_cast<int>(_loadList.size());
  _loadingNums = 0;
  startNext();
  BGLoadingManager::getInstance().pause();
}

void ModuleResLoader::startNext() {
  while (!_loadList.empty() && _loadingNums < _maxLoadNums && _loadingNums + _loadOkNums < _totalLoadLen) {
    Entry e = std::move(_loadList.front());
    _loadList.pop_front();
    const std::uint64_t run = run_;
    const std::string path = e.path;
    auto done = [this, run, path](const loader::LoaderPtr& l) { onDone(run, path, l); };
    auto progress = [this, run](double, double) { onProgress(run); };
    if (e.type == "dat")
      e.loader = loader::BinaryLoader::create(path, done, progress);
    else if (e.appDomain == loader::LoaderDomain::CURRENT_DOMAIN)
      e.loader = loader::DisplayLoader::create(path, done, progress, e.appDomain);
    else
      e.loader = loader::DisplayLoader::create(path, done, progress);
    e.status = 0;
    const std::string id = e.id;
    loader::LoaderPtr l = e.loader;
    // Filed before startLoad, because a load may finish inside that call and onDone looks the
    // entry up by path. The separate pointer l keeps the loader alive if onDone has erased the
    // entry by then.
    _loaderRunList[path] = std::move(e);
    ++_loadingNums;
    if (bar_) bar_->loadInfo(id);
    l->startLoad();
    if (run != run_) return;  // the start finished the whole call
  }
}

void ModuleResLoader::onDone(std::uint64_t run, const std::string& path, const loader::LoaderPtr& l) {
  if (run != run_ || !started_) return;
  auto it = _loaderRunList.find(path);
  if (it == _loaderRunList.end()) return;
  Entry entry = std::move(it->second);
  _loaderRunList.erase(it);
  // A null loader means the load failed: nothing is stored, but it still counts as ended below, so
  // one missing file cannot hold back the callback.
  if (l) {
    if (entry.cate != "tmp") _loadedResList.insert(entry.id);
    ResContent content;
    if (entry.type == "dat") {
      if (auto bin = std::dynamic_pointer_cast<loader::BinaryLoader>(l)) content.bytes = bin->data();
    } else {
      content.loader = l;
    }
    for (const auto& id : _pathToIds[path]) {
      ResourceManager::RES_DATA[id] = content;
      ResourceManager::RES_TYPE[id] = entry.type;
    }
  }
  _pathToIds.erase(path);
  ++_loadOkNums;
  --_loadingNums;
  if (_loadOkNums >= _totalLoadLen) {
    // Callback and record are moved out and the state cleared before the call, so a callback that
    // starts another load begins from an idle loader and its new state is not wiped afterwards.
    auto cb = std::move(callback_);
    auto args = args_;
    if (bar_) bar_->hide();
    bar_.reset();
    callback_ = {};
    args_ = platform::Value();
    clear();
    cb(args);
    return;
  }
  startNext();
}

void ModuleResLoader::onProgress(std::uint64_t run) {
  if (run != run_ || !bar_ || _totalLoadLen == 0) return;
  // s adds up the loaded fractions of the running files. With 4 files, 1 of them ended and s at
  // 0.75, the bar gets (1 + 0.75) / 4 = 0.4375. A loader that does not know its total yet is left
  // out, which also avoids dividing by zero.
  double s = 0;
  for (const auto& [path, e] : _loaderRunList)
    if (e.loader && e.status != 1 && e.loader->ibytesTotal() != 0)
      s += e.loader->ibytesLoaded() / e.loader->ibytesTotal();
  bar_->progress(std::min(1.0, (_loadOkNums + s) / _totalLoadLen));
  bar_->subProgress(s);
}

void ModuleResLoader::clear() {
  started_ = false;
  // Raised before the loaders are stopped, so a completion that stopping sets off is ignored by
  // onDone. The running list is moved out for the same reason: nothing can alter it during the
  // loop.
  ++run_;
  _loadOkNums = _totalLoadLen = _loadingNums = 0;
  auto running = std::move(_loaderRunList);
  _loaderRunList.clear();
  for (auto& [path, e] : running)
    if (e.loader) e.loader->stopLoad();
  BGLoadingManager::getInstance().resume();
}

void ModuleResLoader::stopLoad() {
  clear();
  callback_ = {};
  args_ = platform::Value();
  bar_.reset();
}

void ModuleResLoader::reset() {
  stopLoad();
  _loadedResList.clear();
  _pathToIds.clear();
  _loadList.clear();
}

}  // namespace core
