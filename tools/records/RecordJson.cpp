/*
 * Converts a decoded record tree to JSON and back. On the way out, Describe writes a trial copy
 * with ids and forms reset to learn whether plain JSON is enough, then ToJson walks members,
 * values and array elements recursively. On the way in, FromJson looks the class up in the game's
 * schemas and a Builder walks the JSON against it, so the schema and not the JSON decides the type
 * of a value. The Builder keeps the first error with its path and its callers stop there. Both
 * halves share field names, form names and special number strings, so they must change together.
 */
#include "RecordJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "persistence/NrbfWriter.h"
#include "persistence/RecordSchemas.h"

namespace cw {

namespace {

using Json = RecordJson::Json;
using Kind = NrbfRecord::Kind;

// JSON has no NaN or infinity, so these go out as strings that Builder::Single reads back. A NaN
// carries its bits because many patterns are NaN and the original bytes must survive: 0x7fc00001
// becomes "nan:0x7fc00001".
Json FloatJson(float f) {
  if (std::isnan(f)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "nan:0x%08x", std::bit_cast<uint32_t>(f));
    return buf;
  }
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return RecordJson::Decimal(f);
}

// Builder::Nulls compares against these exact spellings, "auto" included, so a name changed here
// must change there too.
const char* NullFormName(NrbfRecord::NullForm f) {
  switch (f) {
    case NrbfRecord::NullForm::Null: return "ObjectNull";
    case NrbfRecord::NullForm::Multiple256: return "ObjectNullMultiple256";
    case NrbfRecord::NullForm::Multiple: return "ObjectNullMultiple";
    case NrbfRecord::NullForm::Auto: break;
  }
  return "auto";
}

// Declared ahead because the walkers call each other in a ring: members hold values, an array
// value holds elements, and an element has members again.
Json MembersJson(const NrbfRecord& r, bool exact);

Json ElementJson(const NrbfRecord& r, bool exact) {
  Json j = Json::object();
  if (exact) {
    j["id"] = r.id;
    j["form"] = r.form == NrbfRecord::ClassForm::WithId ? "withId" : "full";
    // A withId element carries no class description of its own; metadataId names the object whose
    // description it reuses. A full element has nothing to point to, so the key is left out.
    if (r.form == NrbfRecord::ClassForm::WithId) j["metadataId"] = r.metadataId;
  }
  j["members"] = MembersJson(r, exact);
  return j;
}

Json ValueJson(const NrbfRecord::Value& v, bool exact) {
  switch (v.kind) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return v.boolean;
    case Kind::Int32: return v.int32;
    case Kind::Single: return FloatJson(v.single);
    case Kind::String:
      if (!exact) return v.text;
      // A non-zero refId means this member points at a string stored elsewhere in the stream. The
      // text is still printed beside the ref, so the JSON can be read without looking the id up.
      if (v.refId) return Json{{"ref", v.refId}, {"text", v.text}};
      return Json{{"id", v.id}, {"text", v.text}};
    case Kind::Array: {
      Json elements = Json::array();
      for (const NrbfRecord::Entry& e : v.entries) {
        // An entry with nulls == 0 is an object, otherwise it is a run of that many nulls. A run
        // of 3 becomes three null elements in plain JSON, but one {"nulls": 3, "form": ...} in
        // exact JSON, since the split into runs and their form shape the bytes.
        if (e.nulls == 0) {
          elements.push_back(ElementJson(e.object, exact));
        } else if (exact) {
          elements.push_back(Json{{"nulls", e.nulls}, {"form", NullFormName(e.nullForm)}});
        } else {
          for (int32_t i = 0; i < e.nulls; ++i) elements.push_back(nullptr);
        }
      }
      if (!exact) return elements;
      return Json{{"id", v.id}, {"elements", std::move(elements)}};
    }
  }
  return nullptr;
}

Json MembersJson(const NrbfRecord& r, bool exact) {
  Json j = Json::object();
  for (const NrbfRecord::Member& m : r.members) j[m.name] = ValueJson(m.value, exact);
  return j;
}

// The tree with every choice left to the writer.
void Plain(NrbfRecord& r) {
  // Works in place, so the caller must hand over a copy if it still needs the ids. Names, values
  // and the lengths of null runs stay as they were.
  r.id = 0;
  r.libraryId = 0;
  r.form = NrbfRecord::ClassForm::Auto;
  r.metadataId = 0;
  for (NrbfRecord::Member& m : r.members) {
    m.value.id = 0;
    m.value.refId = 0;
    for (NrbfRecord::Entry& e : m.value.entries) {
      e.nullForm = NrbfRecord::NullForm::Auto;
      // Only object entries are descended into; a null run has no object worth resetting.
      if (e.nulls == 0) Plain(e.object);
    }
  }
}

// ---- JSON to tree ----

class Builder {
 public:
  RecordError error = RecordError::Plain("");
  bool failed = false;

  // Keeps the first error and ignores later ones, so the message names the place where reading
  // went wrong first. Returning false lets a check end with "return Fail(...)".
  bool Fail(const std::string& path, const std::string& what) {
    if (!failed) error = RecordError::Plain("JSON " + path + ": " + what);
    failed = true;
    return false;
  }

  bool Id(const Json& j, const std::string& path, int32_t& out) {
    if (!j.is_number_integer()) return Fail(path, "expected a positive integer id");
    if (j.is_number_unsigned() ? j.get<uint64_t>() > 0x7fffffffu : (j.get<int64_t>() <= 0 || j.get<int64_t>() > 0x7fffffff))
      return Fail(path, "expected a positive 32-bit id");
    out = static_cast<int32_t>(j.get<int64_t>());
    return true;
  }

  bool Int32(const Json& j, const std::string& path, int32_t& out) {
    if (!j.is_number_integer()) return Fail(path, "expected an integer");
    // The parser stores non-negative numbers as unsigned, and one above the int64 range would turn
    // negative if fetched as signed. The upper bound is therefore tested as uint64: 2147483647
    // passes, 2147483648 fails. The signed branch takes the negatives, down to -2147483648.
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() > 0x7fffffffu) return Fail(path, "integer outside the 32-bit range");
    } else {
      const int64_t v = j.get<int64_t>();
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return Fail(path, "integer outside the 32-bit range");
    }
    out = static_cast<int32_t>(j.get<int64_t>());
    return true;
  }

  bool Single(const Json& j, const std::string& path, float& out) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s == "inf") return (out = std::numeric_limits<float>::infinity(), true);
      if (s == "-inf") return (out = -std::numeric_limits<float>::infinity(), true);
      if (s == "nan") return (out = std::numeric_limits<float>::quiet_NaN(), true);
      uint32_t bits = 0;
      // "nan:0x" is 6 characters and a float's bits are 8 hex digits, hence the length of 14. The
      // number must use up the whole rest, and the bits must be a NaN: "nan:0x3f800000" is refused
      // because it is plain 1.0, which has its own spelling.
      if (s.size() == 14 && s.starts_with("nan:0x")) {
        auto [p, ec] = std::from_chars(s.data() + 6, s.data() + s.size(), bits, 16);
        if (ec == std::errc() && p == s.data() + s.size() && std::isnan(std::bit_cast<float>(bits)))
          return (out = std::bit_cast<float>(bits), true);
      }
      return Fail(path, "expected a number, \"inf\", \"-inf\", \"nan\" or \"nan:0x\" and 8 hex digits of a NaN");
    }
    if (!j.is_number()) return Fail(path, "expected a number");
    const double d = j.get<double>();
    // Past this a float cast has no value to round to.
    const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // The largest float is 2^128 - 2^104 and half its last step is 2^103, so the limit is 2^128 -
    // 2^103. A value exactly there would already round up to infinity, hence the strict
    // comparison. Anything below it rounds to a finite float.
    if (!(std::fabs(d) < limit)) return Fail(path, "number outside the Single range");
    out = static_cast<float>(d);
    return true;
  }

  // Picks the reader by the schema's type for the member. Primitives come first because they
  // cannot be null; a JSON null is accepted for strings and arrays alone.
  bool Value(const Json& j, const RecordSchemas::Member& m, const std::string& path, NrbfRecord::Value& v) {
    if (m.binaryType == NrbfBinaryType::Primitive) {
      if (m.primitiveType == NrbfPrimitiveType::Boolean) {
        if (!j.is_boolean()) return Fail(path, "expected true or false");
        v = NrbfRecord::Value::OfBoolean(j.get<bool>());
        return true;
      }
      if (m.primitiveType == NrbfPrimitiveType::Int32) {
        int32_t i = 0;
        if (!Int32(j, path, i)) return false;
        v = NrbfRecord::Value::OfInt32(i);
        return true;
      }
      // Boolean and Int32 are dealt with above, so a primitive that gets here is read as a Single.
      float f = 0;
      if (!Single(j, path, f)) return false;
      v = NrbfRecord::Value::OfSingle(f);
      return true;
    }
    if (j.is_null()) {
      v = NrbfRecord::Value::Null();
      return true;
    }
    if (m.binaryType == NrbfBinaryType::String) return String(j, path, v);
    return Array(j, m, path, v);
  }

  // Takes the plain form, a bare JSON string, or the exact form, an object with the text and
  // either "id" or "ref". Without either key the ids keep their defaults and the choice is the
  // writer's.
  bool String(const Json& j, const std::string& path, NrbfRecord::Value& v) {
    if (j.is_string()) {
      v = NrbfRecord::Value::OfString(j.get<std::string>());
      return true;
    }
    if (!j.is_object()) return Fail(path, "expected a string, null, {\"id\", \"text\"} or {\"ref\", \"text\"}");
    for (const auto& [key, _] : j.items())
      if (key != "id" && key != "ref" && key != "text") return Fail(path + "." + key, "not a field of a string");
    // Reading a missing key of a const Json with [] is undefined, so contains() has to come first
    // here and in the other readers.
    if (!j.contains("text") || !j["text"].is_string()) return Fail(path + ".text", "expected the string's text");
    v = NrbfRecord::Value::OfString(j["text"].get<std::string>());
    if (j.contains("id") && j.contains("ref")) return Fail(path, "a string has an id or refers to one, not both");
    if (j.contains("id")) return Id(j["id"], path + ".id", v.id);
    if (j.contains("ref")) return Id(j["ref"], path + ".ref", v.refId);
    return true;
  }

  // Takes a bare JSON array or {"id", "elements"}. On failure v may be half filled; that does no
  // harm because FromJson then returns the error and drops the tree.
  bool Array(const Json& j, const RecordSchemas::Member& m, const std::string& path, NrbfRecord::Value& v) {
    const Json* elements = &j;
    // The path grows by ".elements" for the exact form, so an error points to where the element
    // really sits in the JSON, as in "bolts.elements[2]" against "bolts[2]".
    std::string at = path;
    v = NrbfRecord::Value::OfArray({});
    if (j.is_object()) {
      for (const auto& [key, _] : j.items())
        if (key != "id" && key != "elements") return Fail(path + "." + key, "not a field of an array");
      if (j.contains("id") && !Id(j["id"], path + ".id", v.id)) return false;
      if (!j.contains("elements")) return Fail(path + ".elements", "missing");
      elements = &j["elements"];
      at += ".elements";
    }
    if (!elements->is_array()) return Fail(at, "expected an array of " + std::string(m.ElementClass()) + " elements");
    // Tested before the loop, so a list longer than the schema allows is refused before an element
    // is built.
    if (elements->size() > static_cast<size_t>(m.maxLength))
      return Fail(at, "more than the " + std::to_string(m.maxLength) + " elements this array may hold");
    const RecordSchemas::Class* cls = RecordSchemas::Game().Find(m.ElementClass());
    if (!cls) return Fail(at, "unknown element class");
    for (size_t i = 0; i < elements->size(); ++i) {
      const Json& e = (*elements)[i];
      const std::string ep = at + "[" + std::to_string(i) + "]";
      if (e.is_null()) {
        // Each JSON null becomes a run of one, with the form left to its default.
        v.entries.push_back(NrbfRecord::Entry::Nulls(1));
        continue;
      }
      if (!e.is_object()) return Fail(ep, "expected null, {\"nulls\": n} or {\"members\": {...}}");
      // A "nulls" key marks a null run, so this test must precede Element, which would refuse the
      // key as unknown.
      if (e.contains("nulls")) {
        NrbfRecord::Entry n;
        if (!Nulls(e, ep, n)) return false;
        v.entries.push_back(n);
        continue;
      }
      NrbfRecord::Entry entry;
      if (!Element(e, *cls, ep, entry.object)) return false;
      v.entries.push_back(std::move(entry));
    }
    return true;
  }

  bool Nulls(const Json& e, const std::string& path, NrbfRecord::Entry& n) {
    for (const auto& [key, _] : e.items())
      if (key != "nulls" && key != "form") return Fail(path + "." + key, "not a field of a null run");
    int32_t count = 0;
    if (!Id(e["nulls"], path + ".nulls", count)) return false;
    n = NrbfRecord::Entry::Nulls(count);
    if (!e.contains("form")) return true;
    const Json& f = e["form"];
    const std::string form = f.is_string() ? f.get<std::string>() : "";
    if (form == "ObjectNull") n.nullForm = NrbfRecord::NullForm::Null;
    else if (form == "ObjectNullMultiple256") n.nullForm = NrbfRecord::NullForm::Multiple256;
    else if (form == "ObjectNullMultiple") n.nullForm = NrbfRecord::NullForm::Multiple;
    else if (form != "auto") return Fail(path + ".form", "expected ObjectNull, ObjectNullMultiple256, ObjectNullMultiple or auto");
    return true;
  }

  // Make lays the members out from the class first; the optional keys then override single fields,
  // so a plain element of just "members" keeps the defaults for id, form and metadataId.
  bool Element(const Json& e, const RecordSchemas::Class& cls, const std::string& path, NrbfRecord& r) {
    for (const auto& [key, _] : e.items())
      if (key != "id" && key != "form" && key != "metadataId" && key != "members")
        return Fail(path + "." + key, "not a field of an array element");
    r = NrbfRecord::Make(cls);
    if (e.contains("id") && !Id(e["id"], path + ".id", r.id)) return false;
    if (e.contains("form")) {
      const Json& f = e["form"];
      const std::string form = f.is_string() ? f.get<std::string>() : "";
      if (form == "full") r.form = NrbfRecord::ClassForm::Full;
      else if (form == "withId") r.form = NrbfRecord::ClassForm::WithId;
      else if (form != "auto") return Fail(path + ".form", "expected full, withId or auto");
    }
    if (e.contains("metadataId") && !Id(e["metadataId"], path + ".metadataId", r.metadataId)) return false;
    if (!e.contains("members")) return Fail(path + ".members", "missing");
    return Members(e["members"], cls, path + ".members", r);
  }

  // The record must come from NrbfRecord::Make with the same class, since schema member i is
  // stored into r.members[i]. The order of keys in the JSON does not matter, but the set does: an
  // unknown key and a missing one are both errors.
  bool Members(const Json& j, const RecordSchemas::Class& cls, const std::string& path, NrbfRecord& r) {
    if (!j.is_object()) return Fail(path, "expected an object of " + cls.name + " members");
    for (const auto& [key, _] : j.items())
      if (cls.Find(key) < 0) return Fail(path + "." + key, "no such member of " + cls.name);
    for (size_t i = 0; i < cls.members.size(); ++i) {
      const RecordSchemas::Member& m = cls.members[i];
      if (!j.contains(m.name)) return Fail(path + "." + m.name, "missing");
      if (!Value(j[m.name], m, path + "." + m.name, r.members[i].value)) return false;
    }
    return true;
  }
};

}  // namespace

double RecordJson::Decimal(float f) {
  if (!std::isfinite(f)) return f;
  char buf[32];
  // to_chars gives the shortest text that names this float, and parsing it as a double gives a
  // value that JSON prints just as short. The float nearest 4.17 gives "4.17" and then the double
  // 4.17, where a direct cast would print 4.170000076293945.
  auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  // Rounding twice could land on the neighbour; the exact double never does.
  if (std::bit_cast<uint32_t>(static_cast<float>(d)) != std::bit_cast<uint32_t>(f)) d = f;
  return d;
}

Json RecordJson::ToJson(const NrbfRecord& record, bool exact) {
  Json j = Json::object();
  j["class"] = record.className;
  j["library"] = record.libraryName;
  if (exact) {
    j["id"] = record.id;
    j["libraryId"] = record.libraryId;
  }
  j["members"] = MembersJson(record, exact);
  return j;
}

Json RecordJson::Describe(const NrbfRecord& record, const std::vector<uint8_t>& bytes) {
  NrbfRecord plain = record;
  Plain(plain);
  // If the writer, left to its own choices, gives back the same bytes, ids and forms carry no
  // information and are omitted. A failed write counts as a difference, so the doubtful case gets
  // the exact form.
  auto again = NrbfWriter::Write(plain);
  return ToJson(record, !(again && *again == bytes));
}

RecordResult<NrbfRecord> RecordJson::FromJson(const Json& json, const std::string& path) {
  Builder b;
  if (!json.is_object()) {
    b.Fail(path, "expected a record object {\"class\", \"members\"}");
    return b.error;
  }
  for (const auto& [key, _] : json.items())
    if (key != "class" && key != "library" && key != "id" && key != "libraryId" && key != "members") {
      b.Fail(path + "." + key, "not a field of a record");
      return b.error;
    }
  if (!json.contains("class") || !json["class"].is_string()) {
    b.Fail(path + ".class", "expected the record's class name");
    return b.error;
  }
  const std::string cls = json["class"].get<std::string>();
  const RecordSchemas::Class* schema = RecordSchemas::Game().Find(cls);
  if (!schema) {
    b.Fail(path + ".class", "unknown class \"" + cls + "\"");
    return b.error;
  }
  // The library may be left out, because the class determines it. When given, it must agree with
  // the schema instead of being silently ignored.
  if (json.contains("library") && json["library"] != schema->library) {
    b.Fail(path + ".library", "class " + cls + " lives in \"" + schema->library + "\"");
    return b.error;
  }
  NrbfRecord r = NrbfRecord::Make(*schema);
  // From here on the Builder's failed flag guards each step, so the first failure skips the rest
  // and ends in the single check before the return.
  if (json.contains("id")) b.Id(json["id"], path + ".id", r.id);
  if (!b.failed && json.contains("libraryId")) b.Id(json["libraryId"], path + ".libraryId", r.libraryId);
  if (!b.failed) {
    if (!json.contains("members"))
      b.Fail(path + ".members", "missing");
    else
      b.Members(json["members"], *schema, path + ".members", r);
  }
  if (b.failed) return b.error;
  return r;
}

}  // namespace cw
