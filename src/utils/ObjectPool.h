#pragma once
// Spare objects of one class, handed out last in, first out. An object already in the pool is not
// taken a second time, so it is never handed out twice.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "platform/util/Trace.h"

namespace utils {

class ObjectPool {
 public:
  virtual ~ObjectPool() = default;
  std::type_index getClass() const { return cls_; }
  std::size_t size() const { return len_; }
  // Drops every stored object (without disposing it); the count becomes 0.
  virtual void clear() = 0;

 protected:
  explicit ObjectPool(std::type_index cls) : cls_(cls) {}
  std::type_index cls_;
  std::size_t len_ = 0;
};

template <class T>
class TypedObjectPool : public ObjectPool {
 public:
  TypedObjectPool() : ObjectPool(typeid(T)) {}

  // Stores o unless it is null or already stored.
  void addObject(std::shared_ptr<T> o) {
    if (!o) return;
    if (!stored_.insert(o.get()).second) {
      JH_TRACE("pool", "object returned twice to the pool of ", cls_.name(), "; kept once");
      return;
    }
    objects_.push_back(std::move(o));
    len_ = objects_.size();
  }

  // The object returned last; when empty, a new instance if isForce (and T can be made), else null.
  std::shared_ptr<T> getObject(bool isForce = true) {
    if (!objects_.empty()) {
      std::shared_ptr<T> o = std::move(objects_.back());
      objects_.pop_back();
      stored_.erase(o.get());
      len_ = objects_.size();
      return o;
    }
    return isForce ? make() : nullptr;
  }

  static std::shared_ptr<T> make() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      return std::make_shared<T>();
    else
      return nullptr;
  }

  void clear() override {
    objects_.clear();
    stored_.clear();
    len_ = 0;
  }

  // The stored objects themselves, oldest return first.
  const std::vector<std::shared_ptr<T>>& getAll() const { return objects_; }

 private:
  std::vector<std::shared_ptr<T>> objects_;
  std::unordered_set<const void*> stored_;
};

}  // namespace utils
