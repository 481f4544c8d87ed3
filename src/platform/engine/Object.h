#pragma once
// Identity of engine objects and the weak references everything outside the scene holds.
#include <memory>
#include <string>
#include <type_traits>

namespace cw {

class Object;

/// Shared by an object and every Ref to it; `ptr` is cleared when the object is destroyed.
struct ObjectHandle {
  Object* ptr = nullptr;
};

class Object {
 public:
  Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { handle_->ptr = nullptr; }

  /// False once destroyed (immediately or at the end of the frame).
  bool alive() const { return handle_->ptr != nullptr; }
  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

 protected:
  void MarkDestroyed() { handle_->ptr = nullptr; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
};

/// Weak reference that reads as empty once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : h_(p ? p->handle() : nullptr), p_(p) {}  // NOLINT: refs are made from raw pointers everywhere
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return (h_ && h_->ptr) ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { h_.reset(); p_ = nullptr; }

 private:
  std::shared_ptr<ObjectHandle> h_;
  T* p_ = nullptr;
};

/// The engine's null test: empty, or destroyed.
template <class T>
bool IsAlive(const T* p) { return p && p->alive(); }

}  // namespace cw
