#pragma once
// The record components, one for each record class a kind's row may name. Code that must do
// something with a kind's record (add its component, read its text, look into its values)
// finds the component here through the row, so no list of record classes is written twice.
#include <string_view>
#include <utility>

#include "build/BuildObjectType.h"
#include "persistence/SerializeBolt.h"
#include "persistence/SerializeCircle.h"
#include "persistence/SerializeJet.h"
#include "persistence/SerializeMotor.h"
#include "persistence/SerializeRectangle.h"
#include "persistence/SerializeRivet.h"

namespace cw {

/// The record class a component writes.
template <class C>
using RecordOf = decltype(C::Record(nullptr));

namespace record_detail {

template <class... C>
struct Components {
  template <class Fn>
  static bool With(std::string_view cls, Fn&& fn) {
    return ((cls == RecordOf<C>::kClassName ? (fn.template operator()<C>(), true) : false) || ...);
  }
  static constexpr bool Has(std::string_view cls) { return ((cls == RecordOf<C>::kClassName) || ...); }
};

using AllComponents =
    Components<SerializeRectangle, SerializeCircle, SerializeJet, SerializeBolt, SerializeMotor, SerializeRivet>;

constexpr bool EveryRecordClassHasItsComponent() {
  for (const KindRow& k : kinds::kTable)
    if (!k.recordClass.empty() && !AllComponents::Has(k.recordClass)) return false;
  return true;
}
static_assert(EveryRecordClassHasItsComponent(), "a kind's row names a record class no component writes");

}  // namespace record_detail

/// Calls `fn.template operator()<C>()` with the record component C of the kind; false, calling
/// nothing, for a kind without a record.
template <class Fn>
bool WithRecordComponent(BuildObjectType type, Fn&& fn) {
  const KindRow* k = FindKind(type);
  return k && !k->recordClass.empty() && record_detail::AllComponents::With(k->recordClass, std::forward<Fn>(fn));
}

}  // namespace cw
