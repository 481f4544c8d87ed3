#pragma once
// A record class described once: its members in stream order, each a name and the field that
// holds it. That one table writes the record, reads it back and gives the schema the reader
// checks streams against, so a member is never spelt twice.
//
//   class BoltSerialization : public RecordClass<BoltSerialization> {
//     static constexpr std::string_view kClassName = "BoltSerialization";
//     float positionX = 0; ...
//     static constexpr auto kMembers = std::tuple{Member("positionX", &BoltSerialization::positionX), ...};
//   };
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordFields.h"
#include "persistence/RecordResult.h"
#include "persistence/RecordSchemas.h"
#include "persistence/RecordText.h"

namespace cw {

/// One written member: its name in the stream and the field of R that holds it. Arrays of
/// records also give the most elements a stream may declare.
template <class R, class T>
struct RecordMember {
  std::string_view name;
  T R::*field;
  int32_t maxLength = 0;
};

template <class R, class T>
constexpr RecordMember<R, T> Member(std::string_view name, T R::*field, int32_t maxLength = 0) {
  return {name, field, maxLength};
}

namespace record_detail {

template <class T>
struct IsArray : std::false_type {};
template <class E>
struct IsArray<std::vector<std::optional<E>>> : std::true_type {
  using Element = E;
};

// Fills any one field of an aggregate: counting how many it takes tells how many fields it has.
struct AnyField {
  template <class T>
  operator T() const;  // NOLINT: never called, only named in unevaluated braces
};

template <class R, class... Fields>
constexpr size_t FieldCount() {
  if constexpr (requires { R{Fields{}..., AnyField{}}; })
    return FieldCount<R, Fields..., AnyField>();
  else
    return sizeof...(Fields);
}

template <class R>
constexpr int Unwritten() {
  if constexpr (requires { R::kUnwritten; })
    return R::kUnwritten;
  else
    return 0;
}

template <class T>
RecordSchemas::Member SchemaMember(std::string_view name, int32_t maxLength) {
  RecordSchemas::Member m;
  m.name = std::string(name);
  if constexpr (std::is_same_v<T, float>) {
    m.primitiveType = NrbfPrimitiveType::Single;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    m.primitiveType = NrbfPrimitiveType::Int32;
  } else if constexpr (std::is_same_v<T, std::string>) {
    m.binaryType = NrbfBinaryType::String;
  } else {
    static_assert(IsArray<T>::value, "a member is a Single, an Int32, a string or an array of records");
    m.binaryType = NrbfBinaryType::Class;
    m.typeName = std::string(IsArray<T>::Element::kClassName) + "[]";
    m.maxLength = maxLength;
  }
  return m;
}

template <class T>
NrbfRecord::Value ValueOf(const T& v) {
  if constexpr (std::is_same_v<T, float>) {
    return NrbfRecord::Value::OfSingle(v);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return NrbfRecord::Value::OfInt32(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return NrbfRecord::Value::OfString(v);
  } else {
    std::vector<NrbfRecord::Entry> entries;
    entries.reserve(v.size());
    for (const auto& e : v) entries.push_back(e ? NrbfRecord::Entry::Of(e->ToRecord()) : NrbfRecord::Entry::Nulls(1));
    return NrbfRecord::Value::OfArray(std::move(entries));
  }
}

// A null array reads as no elements.
template <class T>
std::optional<RecordError> ReadArray(const NrbfRecord::Value* array, std::string_view name, int32_t maxLength, T& out) {
  using E = typename IsArray<T>::Element;
  out.clear();
  if (!array) return std::nullopt;
  size_t count = 0;
  for (const NrbfRecord::Entry& e : array->entries) count += e.nulls > 0 ? static_cast<size_t>(e.nulls) : 1;
  // The reader caps the declared length; a hand-built tree gets the same cap here.
  if (count > static_cast<size_t>(maxLength))
    return RecordError::Plain(std::string(name) + " has " + std::to_string(count) +
                              " entries, more than a record may hold");
  out.reserve(count);
  for (const NrbfRecord::Entry& e : array->entries) {
    if (e.nulls > 0) {
      out.insert(out.end(), static_cast<size_t>(e.nulls), std::nullopt);
      continue;
    }
    auto element = E::FromRecord(e.object);
    if (!element) return element.error();
    out.push_back(std::move(*element));
  }
  return std::nullopt;
}

}  // namespace record_detail

/// The writer, reader and schema of record class R, from R::kMembers.
template <class R>
class RecordClass {
 public:
  /// A tree of R's class with the members of this record.
  NrbfRecord ToRecord() const {
    const R& self = static_cast<const R&>(*this);
    NrbfRecord r = RecordText::Make(R::kClassName);
    std::apply([&](const auto&... m) { (r.Set(m.name, record_detail::ValueOf(self.*m.field)), ...); }, R::kMembers);
    return r;
  }

  /// Fails for a tree of another class, a member missing or holding the wrong kind of value.
  /// Null strings read as "".
  static RecordResult<R> FromRecord(const NrbfRecord& record) {
    Check();
    RecordFields f(record, R::kClassName);
    R out;
    std::optional<RecordError> bad;
    auto read = [&](const auto& m) {
      using T = std::remove_cvref_t<decltype(out.*m.field)>;
      if constexpr (std::is_same_v<T, float>) out.*m.field = f.Single(m.name);
      else if constexpr (std::is_same_v<T, int32_t>) out.*m.field = f.Int32(m.name);
      else if constexpr (std::is_same_v<T, std::string>) out.*m.field = f.String(m.name);
      else if (const NrbfRecord::Value* array = f.Array(m.name); f.ok() && !bad)
        bad = record_detail::ReadArray(array, m.name, m.maxLength, out.*m.field);
    };
    std::apply([&](const auto&... m) { (read(m), ...); }, R::kMembers);
    if (!f.ok()) return f.error();
    if (bad) return *bad;
    return out;
  }

  /// The stored text (Base64 of the stream); empty, with a log line, when it cannot be written.
  std::string ToText() const { return RecordText::TextOf(static_cast<const R&>(*this)); }
  /// Fails on bad Base64, broken bytes or a record of another class.
  static RecordResult<R> FromText(std::string_view text) { return RecordText::Parse<R>(text); }

  /// The class as the reader knows it: name, library and members in stream order.
  static RecordSchemas::Class Schema() {
    Check();
    RecordSchemas::Class c{std::string(R::kClassName), std::string(RecordSchemas::kGameLibrary), {}};
    std::apply(
        [&](const auto&... m) {
          (c.members.push_back(
               record_detail::SchemaMember<std::remove_cvref_t<decltype(std::declval<R&>().*m.field)>>(m.name,
                                                                                                      m.maxLength)),
           ...);
        },
        R::kMembers);
    return c;
  }

 private:
  static constexpr void Check() {
    // The base is the first thing braces fill; every other field is written unless R says not.
    static_assert(record_detail::FieldCount<R>() ==
                      1 + std::tuple_size_v<decltype(R::kMembers)> + record_detail::Unwritten<R>(),
                  "every field of a record class is in its member table (or counted in kUnwritten)");
  }
};

}  // namespace cw
