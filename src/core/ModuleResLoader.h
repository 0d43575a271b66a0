#pragma once
// Loads whole resource groups into the resource store: a few files at a time, each distinct path
// once however many entries name it, progress on the loading bar, one callback when the list is
// done. A new call or stopLoad() ends the load under way without its callback.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ILoadingBar.h"
#include "core/loader/ILoader.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace core {

using ResLoadDone = platform::Callback<const platform::Value&>;

class ModuleResLoader {
 public:
  static ModuleResLoader& getInstance();

  // args may carry addRes: extra entries {id, type, path} loaded with the groups (never remembered
  // as loaded); it is removed from the record.
  void loadModuleRes(const std::vector<std::string>& moduleList, const ResLoadDone& callback,
                     platform::Value args = platform::Value::null(),
                     const std::shared_ptr<ILoadingBar>& loadingBar = nullptr, int maxLoadNums = 2);
  void stopLoad();

  // Introspection for tests.
  int runningLoads() const { return _loadingNums; }
  bool started() const { return started_; }
  bool wasLoaded(const std::string& id) const { return _loadedResList.count(id) != 0; }
  // Forgets everything, the loaded set included (a fresh run).
  void reset();

 private:
  struct Entry {
    std::string id, type, path, cate, appDomain;
    loader::LoaderPtr loader;
    int status = 0;
  };
  ModuleResLoader() = default;
  void add(Entry e);
  void startNext();
  void onDone(std::uint64_t run, const std::string& path, const loader::LoaderPtr& l);
  void onProgress(std::uint64_t run);
  void clear();

  std::set<std::string> _loadedResList;
  std::map<std::string, std::vector<std::string>> _pathToIds;
  std::deque<Entry> _loadList;
  std::map<std::string, Entry> _loaderRunList;
  int _loadOkNums = 0, _totalLoadLen = 0, _loadingNums = 0, _maxLoadNums = 2;
  bool started_ = false;
  std::uint64_t run_ = 0;  // completions of a stopped run are ignored
  ResLoadDone callback_;
  platform::Value args_;
  std::shared_ptr<ILoadingBar> bar_;
};

}  // namespace core
