// Multicast events whose handlers are identified by target object and operation.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// One handler: the object it runs on, an identity for the operation, and the call.
template <class... Args>
struct Delegate {
  const void* target = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  std::function<void(Args...)> call;

  // Handler that calls member operation `fn` on `obj`.
  template <class T, class R>
  static Delegate Of(T* obj, R (T::*fn)(Args...)) {
    Delegate d;
    d.target = obj;
    static_assert(sizeof(fn) <= sizeof(d.method));
    std::memcpy(d.method.data(), &fn, sizeof(fn));
    d.call = [obj, fn](Args... a) { (obj->*fn)(std::forward<Args>(a)...); };
    return d;
  }
  // Handler for a free action; `identity` is what Remove matches on.
  static Delegate Action(const void* identity, std::function<void(Args...)> fn) {
    Delegate d;
    d.target = identity;
    d.call = std::move(fn);
    return d;
  }
  bool SameAs(const Delegate& o) const { return target == o.target && method == o.method; }
};

// A multicast list: adding twice runs twice, removing takes out the last matching occurrence.
// A raise calls the handlers present when it began.
template <class... Args>
class Event {
 public:
  void Add(Delegate<Args...> d) { handlers_.push_back(std::move(d)); }
  template <class T, class R>
  void Add(T* obj, R (T::*fn)(Args...)) { Add(Delegate<Args...>::Of(obj, fn)); }

  void Remove(const Delegate<Args...>& d) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->SameAs(d)) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  template <class T, class R>
  void Remove(T* obj, R (T::*fn)(Args...)) { Remove(Delegate<Args...>::Of(obj, fn)); }

  bool HasSubscribers() const { return !handlers_.empty(); }
  std::size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& h : snapshot) h.call(args...);
  }

 private:
  std::vector<Delegate<Args...>> handlers_;
};

}  // namespace engine
