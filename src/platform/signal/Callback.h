#pragma once
// Listener identity and lifetime, shared by every registration API
// (event bus, frame loop, timers, display events, tweens).
//
// Identity: the same operation bound to the same object is the same listener.
//   Callback(owner, &Owner::method)         -> key (owner, method)
//   Callback::bound(owner, "tag", lambda)    -> key (owner, "tag")
//   Callback(&freeFunction)                  -> key (function)
//   Callback::anonymous(lambda)              -> a key of its own; remove it through the same Callback
// Lifetime: an owner that registers callbacks carries a LifeToken (derive from HasLife);
// a callback whose owner has died is never called, and registries drop it.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<char>(0)) {}
  // A copied object gets a life of its own: registrations made for the original do not follow it.
  LifeToken(const LifeToken&) : alive_(std::make_shared<char>(0)) {}
  LifeToken& operator=(const LifeToken&) { return *this; }
  std::weak_ptr<const void> watch() const { return alive_; }
  // Ends every registration made so far on this owner's behalf (e.g. from destroy()).
  void renew() { alive_ = std::make_shared<char>(0); }

 private:
  std::shared_ptr<char> alive_;
};

class HasLife {
 public:
  const LifeToken& lifeToken() const { return life_; }

 protected:
  void endRegistrations() { life_.renew(); }

 private:
  LifeToken life_;
};

struct ListenerKey {
  const void* owner = nullptr;
  std::array<unsigned char, 16> method{};
  std::string tag;
  bool operator==(const ListenerKey&) const = default;
};

namespace detail {
inline std::string nextAnonymousTag() {
  static unsigned long long n = 0;  // one thread runs everything
  return "anon#" + std::to_string(++n);
}
template <class T>
std::weak_ptr<const void> lifeOf(const T* owner) {
  if constexpr (std::is_base_of_v<HasLife, T>) {
    return owner ? owner->lifeToken().watch() : std::weak_ptr<const void>();
  } else {
    return {};
  }
}
template <class T>
constexpr bool hasLife() {
  return std::is_base_of_v<HasLife, T>;
}
}  // namespace detail

template <class... A>
class Callback {
 public:
  using Fn = std::function<void(A...)>;

  Callback() = default;

  // A free or static function: the function itself is the identity.
  Callback(void (*f)(A...)) : fn_(std::make_shared<const Fn>(f)) {
    key_.owner = reinterpret_cast<const void*>(f);
    key_.tag = "fn";
  }

  // A member function of an owner; the owner's LifeToken (if any) guards the call.
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  Callback(T* owner, M method) {
    static_assert(sizeof(M) <= 16, "member function pointer too large for a key");
    std::memcpy(key_.method.data(), &method, sizeof(M));
    key_.owner = owner;
    tracked_ = detail::hasLife<T>();
    life_ = detail::lifeOf(owner);
    fn_ = std::make_shared<const Fn>([owner, method](A... a) { (owner->*method)(std::forward<A>(a)...); });
  }

  // A lambda acting for an owner; (owner, tag) is the identity.
  template <class T, class F>
  static Callback bound(T* owner, std::string tag, F&& f) {
    Callback c;
    c.key_.owner = owner;
    c.key_.tag = std::move(tag);
    c.tracked_ = detail::hasLife<T>();
    c.life_ = detail::lifeOf(owner);
    c.fn_ = std::make_shared<const Fn>(std::forward<F>(f));
    return c;
  }

  // A lambda of its own identity: only this Callback (or a copy) removes it.
  template <class F>
  static Callback anonymous(F&& f) {
    Callback c;
    c.key_.tag = detail::nextAnonymousTag();
    c.fn_ = std::make_shared<const Fn>(std::forward<F>(f));
    return c;
  }

  // A lambda guarded by an explicit life token but identified on its own.
  template <class F>
  static Callback guarded(const LifeToken& life, F&& f) {
    Callback c = anonymous(std::forward<F>(f));
    c.tracked_ = true;
    c.life_ = life.watch();
    return c;
  }

  bool valid() const { return static_cast<bool>(fn_); }
  // False once the owner's life token has died.
  bool alive() const { return fn_ && (!tracked_ || !life_.expired()); }
  const ListenerKey& key() const { return key_; }
  const void* owner() const { return key_.owner; }
  // A dead owner's callback is not the same as a live one's, even at the same address: an owner
  // made where another died, or one that renewed its token, registers again.
  bool sameAs(const Callback& o) const {
    return key_ == o.key_ && !life_.owner_before(o.life_) && !o.life_.owner_before(life_);
  }
  bool operator==(const Callback& o) const { return sameAs(o); }

  // Calls through only while the owner lives.
  // The function is held for the call, so a callback that removes itself from its registry
  // finishes safely.
  template <class... Call>
  void operator()(Call&&... a) const {
    if (!alive()) return;
    std::shared_ptr<const Fn> f = fn_;
    (*f)(std::forward<Call>(a)...);
  }

 private:
  std::shared_ptr<const Fn> fn_;
  ListenerKey key_;
  bool tracked_ = false;
  std::weak_ptr<const void> life_;
};

}  // namespace platform
