/*
 * Holds the two process-wide tables behind the pools, one from class to pool and one from group
 * name to classes. A class is filed under a group only when its pool is made, so both tables must
 * be emptied together.
 */
#include "utils/ObjectPoolMgr.h"

namespace utils {

std::map<std::type_index, std::shared_ptr<ObjectPool>>& ObjectPoolMgr::pools() {
  static std::map<std::type_index, std::shared_ptr<ObjectPool>> p;
  return p;
}

std::map<std::string, std::vector<std::type_index>>& ObjectPoolMgr::groups() {
  static std::map<std::string, std::vector<std::type_index>> g;
  return g;
}

void ObjectPoolMgr::clearPoolsByGroup(const std::string& group) {
  auto it = groups().find(group);
  if (it == groups().end()) return;
  for (const auto& cls : it->second) {
    auto p = pools().find(cls);
    if (p == pools().end()) continue;
    // Cleared before the erase because a caller may still share this pool; it then holds an empty
    // one.
    p->second->clear();
    pools().erase(p);
  }
  // Without this, a class whose pool is made again would be listed twice.
  it->second.clear();
}

void ObjectPoolMgr::reset() {
  for (auto& [cls, pool] : pools()) pool->clear();
  pools().clear();
  groups().clear();
}

std::vector<std::shared_ptr<ObjectPool>> ObjectPoolMgr::getPoolsByGroup(const std::string& group) {
  std::vector<std::shared_ptr<ObjectPool>> out;
  auto it = groups().find(group);
  if (it == groups().end()) return out;
  for (const auto& cls : it->second) {
    auto p = pools().find(cls);
    if (p != pools().end()) out.push_back(p->second);
  }
  return out;
}

}  // namespace utils
