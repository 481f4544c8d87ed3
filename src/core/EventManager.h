#pragma once
// The process-wide string-keyed event bus.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace cw {

class EventManager {
 public:
  /// A callback: a (receiver, method) pair. Two are equal when both are the same, so a callback
  /// made afresh from the same receiver and method unsubscribes the one made at subscription.
  class dfnObj {
   public:
    dfnObj() = default;
    template <class R>
    dfnObj(R* receiver, void (R::*method)(const std::any&))  // NOLINT
        : receiver_(receiver), type_(&typeid(R)) {
      static_assert(sizeof(method) <= sizeof(key_));
      std::memcpy(key_.data(), &method, sizeof(method));
      fn_ = [receiver, method](const std::any& a) { (receiver->*method)(a); };
    }
    template <class R>
    dfnObj(R* receiver, void (R::*method)())  // NOLINT
        : receiver_(receiver), type_(&typeid(R)) {
      static_assert(sizeof(method) <= sizeof(key_));
      std::memcpy(key_.data(), &method, sizeof(method));
      key_[sizeof(key_) - 1] ^= 0x5a;  // keep the two method shapes apart
      fn_ = [receiver, method](const std::any&) { (receiver->*method)(); };
    }
    /// A free function is its own identity.
    dfnObj(void (*fn)(const std::any&))  // NOLINT
        : type_(&typeid(void)) {
      std::memcpy(key_.data(), &fn, sizeof(fn));
      fn_ = fn;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const dfnObj& o) const {
      return receiver_ == o.receiver_ && type_ == o.type_ && key_ == o.key_;
    }
    void operator()(const std::any& a) const { fn_(a); }

   private:
    const void* receiver_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> key_{};
    std::function<void(const std::any&)> fn_;
  };

  struct EventObj {
    std::string name;
    dfnObj cbfn;
  };

  /// Registers cbfn for name; an equal pair is registered at most once and moves to the end.
  static void Subscribe(const std::string& name, const dfnObj& cbfn);
  /// Removes every registration of the equal callback for name.
  static void Unsubscribe(const std::string& name, const dfnObj& cbfn);
  /// Calls every callback registered for name, in subscription order, over a snapshot of the list.
  static void SetEvent(const std::string& name, const std::any& arg = {});
  static void Clear();
  /// Registrations now (tests and diagnostics).
  static size_t Count();

 private:
  // One list per name. A list is changed in place unless a publish is walking it; then the
  // change goes into a copy and the publish keeps its snapshot.
  using List = std::vector<dfnObj>;
  static List& Writable(const std::string& name);
  static inline std::map<std::string, std::shared_ptr<List>, std::less<>> subscribers;
};

}  // namespace cw
