#pragma once
// One pool per class, process-wide, each filed under the group named when it was made, so that a
// screen can drop all the pools of its group at once.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "utils/ObjectPool.h"

namespace utils {

class ObjectPoolMgr {
 public:
  // Returns o to the pool of Cls (o's own type unless given). The pool is made under `group` when
  // the class has none; o is stored only when it is an instance of Cls or of a class derived from it.
  template <class Cls = void, class U>
  static void addObject(const std::shared_ptr<U>& o, const std::string& group = "default") {
    using C = std::conditional_t<std::is_void_v<Cls>, U, Cls>;
    if (!o) return;
    TypedObjectPool<C>& pool = poolFor<C>(group);
    if constexpr (std::is_base_of_v<C, U>) {
      pool.addObject(std::static_pointer_cast<C>(o));
    } else if constexpr (std::is_polymorphic_v<U> && std::is_polymorphic_v<C>) {
      if (auto c = std::dynamic_pointer_cast<C>(o)) pool.addObject(std::move(c));
    }
  }

  // From the pool of Cls; without one, a new instance when isForce, else null.
  template <class Cls>
  static std::shared_ptr<Cls> getObject(bool isForce = true) {
    auto it = pools().find(typeid(Cls));
    if (it != pools().end()) return static_cast<TypedObjectPool<Cls>&>(*it->second).getObject(isForce);
    return isForce ? TypedObjectPool<Cls>::make() : nullptr;
  }

  // Clears and drops every pool of the group; the group stays, empty. An unknown group does nothing.
  static void clearPoolsByGroup(const std::string& group);
  static std::vector<std::shared_ptr<ObjectPool>> getPoolsByGroup(const std::string& group);
  // Every pool cleared and every group gone, as at program start (tests).
  static void reset();
  static const std::map<std::type_index, std::shared_ptr<ObjectPool>>& getPools() { return pools(); }

  template <class Cls>
  static TypedObjectPool<Cls>* poolOf() {
    auto it = pools().find(typeid(Cls));
    return it == pools().end() ? nullptr : static_cast<TypedObjectPool<Cls>*>(it->second.get());
  }

 private:
  template <class C>
  static TypedObjectPool<C>& poolFor(const std::string& group) {
    auto& p = pools()[typeid(C)];
    if (!p) {
      p = std::make_shared<TypedObjectPool<C>>();
      groups()[group].push_back(typeid(C));
    }
    return static_cast<TypedObjectPool<C>&>(*p);
  }

  static std::map<std::type_index, std::shared_ptr<ObjectPool>>& pools();
  static std::map<std::string, std::vector<std::type_index>>& groups();
};

}  // namespace utils
