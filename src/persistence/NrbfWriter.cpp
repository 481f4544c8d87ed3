/*
 * Turns a record tree into stream bytes in two passes. The first gathers the ids the tree sets
 * itself; the second writes header, library and root, then works through a queue of arrays and
 * objects that earlier records referred to, and ends with the end marker. Records are checked
 * against their schema as they are reached, and the first failure stops the run. Ids, strings and
 * full class records seen so far are shared state, so an Emitter serves a single run.
 */
#include "persistence/NrbfWriter.h"

#include <bit>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "persistence/Utf8.h"

namespace cw {

namespace {

using Kind = NrbfRecord::Kind;
using Schema = RecordSchemas;

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Boolean: return "a Boolean";
    case Kind::Int32: return "an Int32";
    case Kind::Single: return "a Single";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
  }
  return "?";
}

// Where a value sits in the tree; made into text only when an error names it.
struct Path {
  // Parents are plain pointers to Paths on the callers' stacks, so a Path must not outlive the
  // call that made it. Anything kept longer stores Text() instead.
  const Path* parent = nullptr;
  const std::string* base = nullptr;  // the rendered place of a queued object
  std::string_view name;              // a member name
  int64_t index = -1;                 // an element index

  Path Member(std::string_view n) const { return {this, nullptr, n, -1}; }
  Path Element(int64_t i) const { return {this, nullptr, {}, i}; }
  std::string Text() const {
    // Renders the parents first, then its own part: element 2 of member "items" under the root
    // gives "items[2]", and a member "x" below that gives "items[2].x".
    std::string t = parent ? parent->Text() : base ? *base : std::string();
    if (!name.empty()) {
      if (!t.empty()) t.push_back('.');
      t.append(name);
    }
    if (index >= 0) {
      t.push_back('[');
      t.append(std::to_string(index));
      t.push_back(']');
    }
    return t;
  }
};

class Emitter {
 public:
  explicit Emitter(const Schema& schemas) : schemas_(schemas) {}

  /// Fills `out`, or returns false with error() set.
  bool Run(const NrbfRecord& root) {
    const Path top;
    // Has to finish before the first NextId call; otherwise a generated id could equal one set
    // explicitly deeper in the tree.
    if (!CollectIds(root, top) || !Claim(root.libraryId, Path{nullptr, nullptr, "library", -1})) return false;
    const Schema::Class* cls = schemas_.Find(root.className);
    if (!cls) return Fail(top, "unknown class \"" + root.className + "\"");
    // A class-with-id record reuses the metadata of an earlier full one, and nothing comes before
    // the root.
    if (root.form == NrbfRecord::ClassForm::WithId) return Fail(top, "the root object needs a full class record");

    // The root draws its id before the library does, so a tree without explicit ids gets root 1
    // and library 2. Swapping these lines would change the bytes.
    const int32_t rootId = root.id ? root.id : NextId();
    library_ = root.libraryId ? root.libraryId : NextId();
    libraryName_ = cls->library;
    out.reserve(256);
    Byte(static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader));
    Int(rootId);
    // Header id, then major version 1 and minor version 0.
    Int(-1);
    Int(1);
    Int(0);
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryLibrary));
    Int(library_);
    Text(libraryName_);
    if (!WriteClass(root, cls, rootId, top)) return false;

    while (!queue_.empty()) {
      // Moved out before writing, since writing this item may push more onto the queue. `p` also
      // owns the path text that `at` points to. First in, first out keeps records in the order
      // they were referred to.
      Pending p = std::move(queue_.front());
      queue_.pop_front();
      const Path at{nullptr, &p.path, {}, -1};
      // A queued item has either `array` with `member` set, or `object` with `cls`.
      const bool ok = p.array ? WriteArray(*p.array, *p.member, p.id, at) : WriteClass(*p.object, p.cls, p.id, at);
      if (!ok) return false;
    }
    Byte(static_cast<uint8_t>(NrbfRecordType::MessageEnd));
    // Checked last because the limit depends on the final size: a stream of 1000 bytes may stand
    // for 4 * 1000 + 65536 = 69536 bytes of text.
    if (textBytes_ > NrbfMaxTextBytes(out.size()))
      return Fail(top, "string references repeat " + std::to_string(textBytes_) + " bytes of text in a " +
                          std::to_string(out.size()) + "-byte record; write the strings in full");
    return true;
  }

  // Only valid after Run returned false, because the optional is empty until Fail fills it.
  const RecordError& error() const { return *error_; }
  std::vector<uint8_t> out;

 private:
  // The pointers lead into the caller's tree and schemas, so neither may change while Run is
  // working.
  struct Pending {
    const NrbfRecord::Value* array = nullptr;
    const Schema::Member* member = nullptr;
    const NrbfRecord* object = nullptr;
    const Schema::Class* cls = nullptr;
    int32_t id = 0;
    std::string path;
  };

  bool Fail(const Path& path, const std::string& what) {
    const std::string at = path.Text();
    error_ = RecordError::Plain(at.empty() ? what : at + ": " + what);
    return false;
  }

  // Zero means the id is chosen during writing, so it is not recorded and may occur any number of
  // times.
  bool Claim(int32_t id, const Path& path) {
    if (id == 0) return true;
    if (id < 0) return Fail(path, "object id " + std::to_string(id) + " is not positive");
    if (!explicitIds_.insert(id).second) return Fail(path, "object id " + std::to_string(id) + " is used twice");
    return true;
  }

  // Walks the tree recursively, depth first. A string's refId is not claimed, because it repeats
  // an id on purpose; null runs are skipped, because their object is unused.
  bool CollectIds(const NrbfRecord& r, const Path& path) {
    if (!Claim(r.id, path)) return false;
    for (const NrbfRecord::Member& m : r.members) {
      const Path at = path.Member(m.name);
      const NrbfRecord::Value& v = m.value;
      if (v.kind == Kind::String) {
        if (v.refId != 0 && v.id != 0) return Fail(at, "a string reference cannot have an id of its own");
        if (!Claim(v.id, at)) return false;
      } else if (v.kind == Kind::Array) {
        if (!Claim(v.id, at)) return false;
        for (size_t i = 0; i < v.entries.size(); ++i)
          if (v.entries[i].nulls == 0 && !CollectIds(v.entries[i].object, at.Element(static_cast<int64_t>(i)))) return false;
      }
    }
    return true;
  }

  // Counts up from 1 and steps over explicit ids: with 2 taken, the results are 1, 3, 4. Generated
  // ids need no entry in the set, since the counter never goes back.
  int32_t NextId() {
    while (explicitIds_.count(next_)) ++next_;
    return next_++;
  }

  void Byte(uint8_t b) { out.push_back(b); }
  void Int(int32_t v) {
    // Unsigned, so the shifts pull out plain bytes, lowest first: 258 becomes 02 01 00 00 and -1
    // becomes four FF bytes.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  void Text(std::string_view s) {
    // 7 bits per byte, low bits first, high bit = more follows.
    auto n = static_cast<uint32_t>(s.size());
    // A length of 300 gives AC 02: the low seven bits are 2C, plus the high bit, and 300 >> 7
    // leaves 2. Lengths below 128 take one byte.
    while (n >= 0x80) {
      out.push_back(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), s.begin(), s.end());
  }

  // Compares by position, not by name lookup. WriteClass relies on this when it pairs record and
  // schema members by index.
  bool CheckMembers(const NrbfRecord& r, const Schema::Class& cls, const Path& path) {
    if (r.libraryName != cls.library)
      return Fail(path, "class " + cls.name + " lives in library \"" + cls.library + "\", not \"" + r.libraryName +
                            "\"");
    // The library record is written once, from the root's class, and later records refer to it by
    // id, so no other library can be named.
    if (cls.library != libraryName_) return Fail(path, "a stream has one library, \"" + libraryName_ + "\"");
    if (r.members.size() != cls.members.size())
      return Fail(path, "class " + cls.name + " has " + std::to_string(cls.members.size()) + " members, the record " +
                            std::to_string(r.members.size()));
    for (size_t i = 0; i < cls.members.size(); ++i) {
      const NrbfRecord::Member& m = r.members[i];
      const Schema::Member& s = cls.members[i];
      if (m.name != s.name)
        return Fail(path, "member " + std::to_string(i) + " of " + cls.name + " is \"" + s.name + "\", not \"" +
                              m.name + "\"");
      if (m.binaryType != s.binaryType || m.primitiveType != s.primitiveType || m.typeName != s.typeName)
        return Fail(path.Member(m.name), "member type differs from class " + cls.name);
    }
    return true;
  }

  bool WriteClass(const NrbfRecord& r, const Schema::Class* expected, int32_t givenId, const Path& path) {
    const Schema::Class* cls = schemas_.Find(r.className);
    if (!cls) return Fail(path, "unknown class \"" + r.className + "\"");
    // Classes are compared by address, and the maps below are keyed the same way, so `schemas`
    // must return the same pointer for a class each time.
    if (cls != expected) return Fail(path, "class " + r.className + " where " + expected->name + " belongs");
    if (!CheckMembers(r, *cls, path)) return false;

    const int32_t id = givenId;
    bool full = r.form == NrbfRecord::ClassForm::Full;
    // Under Auto the first object of a class written so far carries the metadata, and later ones
    // point back to it.
    if (r.form == NrbfRecord::ClassForm::Auto) full = !firstFull_.count(cls);
    if (full) {
      Byte(static_cast<uint8_t>(NrbfRecordType::ClassWithMembersAndTypes));
      Int(id);
      Text(cls->name);
      Int(static_cast<int32_t>(cls->members.size()));
      for (const Schema::Member& m : cls->members) Text(m.name);
      for (const Schema::Member& m : cls->members) Byte(static_cast<uint8_t>(m.binaryType));
      // Extra type information follows in member order: a primitive adds its type byte, a class
      // its name and library id, and a string nothing.
      for (const Schema::Member& m : cls->members) {
        if (m.binaryType == NrbfBinaryType::Primitive) {
          Byte(static_cast<uint8_t>(m.primitiveType));
        } else if (m.binaryType == NrbfBinaryType::Class) {
          Text(m.typeName);
          Int(library_);
        }
      }
      Int(library_);
      fullIds_[id] = cls;
      // emplace leaves an existing entry alone, so this stays the first full record even when
      // later objects ask for the full form too. fullIds_ keeps them all.
      firstFull_.emplace(cls, id);
    } else {
      int32_t meta = r.metadataId;
      if (meta == 0) {
        auto it = firstFull_.find(cls);
        if (it == firstFull_.end()) return Fail(path, "class-with-id record before any full record of " + cls->name);
        meta = it->second;
      } else {
        // The named record must already be written and be of the same class, since its member list
        // is what describes the values that follow.
        auto it = fullIds_.find(meta);
        if (it == fullIds_.end() || it->second != cls)
          return Fail(path, "metadata id " + std::to_string(meta) + " names no earlier full record of " + cls->name);
      }
      Byte(static_cast<uint8_t>(NrbfRecordType::ClassWithId));
      Int(id);
      Int(meta);
    }
    for (size_t i = 0; i < cls->members.size(); ++i)
      if (!WriteValue(r.members[i].value, cls->members[i], path.Member(cls->members[i].name))) return false;
    return true;
  }

  bool WriteValue(const NrbfRecord::Value& v, const Schema::Member& m, const Path& path) {
    switch (m.binaryType) {
      case NrbfBinaryType::Primitive: {
        const Kind want = m.primitiveType == NrbfPrimitiveType::Boolean ? Kind::Boolean
                          : m.primitiveType == NrbfPrimitiveType::Int32 ? Kind::Int32
                                                                        : Kind::Single;
        if (v.kind != want) return Fail(path, std::string("holds ") + KindName(v.kind) + ", the member is " + KindName(want));
        if (want == Kind::Boolean) Byte(v.boolean ? 1 : 0);
        if (want == Kind::Int32) Int(v.int32);
        // Copies the bit pattern instead of converting the number: 1.0f is 3F800000, written as 00
        // 00 80 3F.
        if (want == Kind::Single) Int(std::bit_cast<int32_t>(v.single));
        return true;
      }
      case NrbfBinaryType::String:
        if (v.kind == Kind::Null) {
          Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
          return true;
        }
        if (v.kind != Kind::String) return Fail(path, std::string("holds ") + KindName(v.kind) + ", the member is a string");
        return WriteString(v, path);
      case NrbfBinaryType::Class:
        if (v.kind == Kind::Null) {
          Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
          return true;
        }
        if (v.kind != Kind::Array || !m.IsArray())
          return Fail(path, std::string("holds ") + KindName(v.kind) + ", the member is " + m.typeName);
        {
          // Only the reference goes here. The id is fixed now and the array itself follows later
          // from the queue, under this same id.
          const int32_t id = v.id ? v.id : NextId();
          Byte(static_cast<uint8_t>(NrbfRecordType::MemberReference));
          Int(id);
          queue_.push_back({&v, &m, nullptr, nullptr, id, path.Text()});
        }
        return true;
    }
    return Fail(path, "member type not supported");
  }

  bool WriteString(const NrbfRecord::Value& v, const Path& path) {
    // Counts references as well as strings written in full, because the limit in Run is on the
    // text the stream stands for.
    textBytes_ += v.text.size();
    int32_t ref = v.refId;
    if (ref != 0) {
      auto it = strings_.find(ref);
      if (it == strings_.end()) return Fail(path, "reference to id " + std::to_string(ref) + ", which names no earlier string");
      if (it->second != v.text) return Fail(path, "text differs from the string id " + std::to_string(ref) + " it refers to");
    } else if (v.id == 0 && v.text.empty() && firstEmpty_ != 0) {
      // The game shares one empty string object between members, so it is written once.
      ref = firstEmpty_;
    }
    if (ref != 0) {
      Byte(static_cast<uint8_t>(NrbfRecordType::MemberReference));
      Int(ref);
      return true;
    }
    if (!Utf8::IsValid(v.text)) return Fail(path, "text is not valid UTF-8");
    if (v.text.size() > 0x7fffffffu) return Fail(path, "text too long");
    const int32_t id = v.id ? v.id : NextId();
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString));
    Int(id);
    Text(v.text);
    // The map holds a view of the text in the tree, not a copy. Later references are looked up
    // here, which is why they can only point backwards.
    strings_.emplace(id, v.text);
    if (v.text.empty() && firstEmpty_ == 0) firstEmpty_ = id;
    return true;
  }

  bool WriteArray(const NrbfRecord::Value& v, const Schema::Member& m, int32_t id, const Path& path) {
    const Schema::Class* element = schemas_.Find(m.ElementClass());
    if (!element) return Fail(path, "unknown element class \"" + std::string(m.ElementClass()) + "\"");
    int64_t length = 0;
    // Checks and counts everything first, because the total length comes before the elements in
    // the record.
    for (size_t i = 0; i < v.entries.size(); ++i) {
      const NrbfRecord::Entry& e = v.entries[i];
      if (e.nulls < 0) return Fail(path.Element(static_cast<int64_t>(i)), "negative null run");
      if (e.nulls > 0) {
        // A run count of form Multiple256 is stored in one byte, hence at most 255, and form Null
        // stands for a single element.
        const bool fits = e.nullForm == NrbfRecord::NullForm::Auto || e.nullForm == NrbfRecord::NullForm::Multiple ||
                          (e.nullForm == NrbfRecord::NullForm::Null && e.nulls == 1) ||
                          (e.nullForm == NrbfRecord::NullForm::Multiple256 && e.nulls <= 255);
        if (!fits) return Fail(path.Element(static_cast<int64_t>(i)), "a run of " + std::to_string(e.nulls) + " nulls does not fit its form");
      }
      // Summed in 64 bits and checked after each entry, so one huge run cannot overflow the total
      // before it is refused.
      length += e.nulls > 0 ? e.nulls : 1;
      if (length > m.maxLength)
        return Fail(path, "more than the " + std::to_string(m.maxLength) + " elements this array may hold");
    }
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryArray));
    Int(id);
    Byte(0);  // single-dimension
    Int(1);   // rank
    Int(static_cast<int32_t>(length));
    Byte(static_cast<uint8_t>(NrbfBinaryType::Class));
    Text(element->name);
    Int(library_);

    int64_t index = 0;  // element index, for paths
    for (size_t i = 0; i < v.entries.size();) {
      const NrbfRecord::Entry& e = v.entries[i];
      if (e.nulls == 0) {
        const int32_t oid = e.object.id ? e.object.id : NextId();
        Byte(static_cast<uint8_t>(NrbfRecordType::MemberReference));
        Int(oid);
        // The path is turned into text now, since the Path objects behind it are gone by the time
        // the element is written.
        queue_.push_back({nullptr, nullptr, &e.object, element, oid, path.Element(index).Text()});
        ++index;
        ++i;
        continue;
      }
      int64_t run = e.nulls;
      NrbfRecord::NullForm form = e.nullForm;
      ++i;
      if (form == NrbfRecord::NullForm::Auto) {
        // Only neighbouring Auto runs merge: 1 and 2 become one run of 3, and 200 and 100 become
        // 300, which needs the Multiple form. Runs with an explicit form stay separate, so a
        // grouping that was read is kept.
        while (i < v.entries.size() && v.entries[i].nulls > 0 && v.entries[i].nullForm == NrbfRecord::NullForm::Auto)
          run += v.entries[i++].nulls;
        form = run == 1 ? NrbfRecord::NullForm::Null
               : run < 256 ? NrbfRecord::NullForm::Multiple256
                           : NrbfRecord::NullForm::Multiple;
      }
      if (form == NrbfRecord::NullForm::Null) {
        Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
      } else if (form == NrbfRecord::NullForm::Multiple256) {
        Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256));
        // Fits a byte: explicit runs were checked above, and Auto picks this form only below 256.
        Byte(static_cast<uint8_t>(run));
      } else {
        Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple));
        Int(static_cast<int32_t>(run));
      }
      // Moves on by the whole run, so paths give element positions rather than entry positions.
      index += run;
    }
    return true;
  }

  const Schema& schemas_;
  std::optional<RecordError> error_;
  std::unordered_set<int32_t> explicitIds_;
  int32_t next_ = 1;
  int32_t library_ = 0;
  std::string libraryName_;
  std::deque<Pending> queue_;
  std::unordered_map<int32_t, std::string_view> strings_;
  // Id of the first empty string written in full; 0 until there is one.
  int32_t firstEmpty_ = 0;
  std::unordered_map<int32_t, const Schema::Class*> fullIds_;
  std::unordered_map<const Schema::Class*, int32_t> firstFull_;
  size_t textBytes_ = 0;
};

}  // namespace

RecordResult<std::vector<uint8_t>> NrbfWriter::Write(const NrbfRecord& root, const RecordSchemas& schemas) {
  Emitter e(schemas);
  if (!e.Run(root)) return e.error();
  // The buffer is a member, so it would be copied without the explicit move. On failure the
  // partial bytes are dropped with the Emitter.
  return std::move(e.out);
}

}  // namespace cw
