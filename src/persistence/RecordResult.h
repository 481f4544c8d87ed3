#pragma once
// A value or the reason there is none; what the record code hands back instead of throwing.
#include <utility>
#include <variant>

#include "persistence/RecordError.h"

namespace cw {

template <class T>
class RecordResult {
 public:
  RecordResult(T value) : v_(std::move(value)) {}  // NOLINT: implicit on purpose, like expected
  RecordResult(RecordError error) : v_(std::move(error)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  /// Only when ok().
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  /// Only when !ok().
  const RecordError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, RecordError> v_;
};

}  // namespace cw
