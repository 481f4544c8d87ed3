/*
 * Parses a binary object stream into an NrbfRecord tree, accepting only the layout that the
 * schemas describe. The parser reads the header and the root class record, then works through a
 * queue of arrays and objects that were referred to but whose records come later in the stream.
 * Reading an array or an object can add to that queue; once it is empty, the message end must be
 * the last byte. The first mismatch stops the parse with an error that carries its byte position.
 */
#include "persistence/NrbfReader.h"

#include <bit>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "persistence/Utf8.h"

namespace cw {

namespace {

using Kind = NrbfRecord::Kind;
using Schema = RecordSchemas;

std::string Quote(std::string_view s) {
  // Names come from untrusted bytes: show them short and printable.
  std::string out = "\"";
  // Bytes from 0x80 up become '?' whether char is signed or not, since they fail one of the two
  // comparisons. The result is at most 40 characters plus the dots and quotes.
  for (size_t i = 0; i < s.size() && i < 40; ++i) out += (s[i] >= 0x20 && s[i] < 0x7f) ? s[i] : '?';
  if (s.size() > 40) out += "...";
  return out + "\"";
}

// Good for one Run, as the cursor, ids and queue are not reset. It keeps views into the input
// bytes and a reference to the schemas, so both must outlive it.
class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, const Schema& schemas, std::string_view rootClass)
      : b_(bytes), schemas_(schemas), rootClass_(rootClass) {}

  /// Fills `root`, or returns false with error() set.
  bool Run(NrbfRecord& root) {
    if (!Header()) return false;
    const size_t rootAt = pos_;
    uint8_t type;
    int32_t id;
    if (!U8(type, "the root record")) return false;
    if (type != static_cast<uint8_t>(NrbfRecordType::ClassWithMembersAndTypes))
      return Fail(rootAt, "record type " + std::to_string(type) + " where the root class record was expected");
    const size_t idAt = pos_;
    if (!I32(id, "the root record")) return false;
    if (id != rootId_)
      return Fail(idAt, "root record has id " + std::to_string(id) + ", the header names " + std::to_string(rootId_));
    // Set before FullClass, which files the class under `r.id` for later records that reuse it.
    root.id = id;
    root.libraryId = library_;
    if (!FullClass(root, nullptr)) return false;

    // First in, first out, because records must follow in the order of their references. If the
    // root refers to array 3 and that array to objects 4 and 5, the queue goes from [3] to [4, 5],
    // and an array inside object 4 is read after object 5.
    while (!queue_.empty()) {
      const Pending p = queue_.front();
      // Taken off before it is read, since reading it may append new entries.
      queue_.pop_front();
      if (!(p.member ? Array(*p.array, *p.member, p.id) : Object(p.array->entries[p.entry].object, *p.cls, p.id)))
        return false;
    }
    const size_t endAt = pos_;
    if (!U8(type, "the message end")) return false;
    if (type != static_cast<uint8_t>(NrbfRecordType::MessageEnd))
      return Fail(endAt, "record type " + std::to_string(type) + " where the message end was expected");
    if (pos_ != b_.size()) return Fail(pos_, std::to_string(b_.size() - pos_) + " bytes after the message end");
    return true;
  }

  // Valid only after Run has returned false; until then the optional is empty.
  const RecordError& error() const { return *error_; }

 private:
  // A record still to be read and the place in the tree where it goes. Either `member` or `cls` is
  // set, and Run picks Array or Object by that.
  struct Pending {
    NrbfRecord::Value* array = nullptr;  // the array itself, or the array holding the object
    const Schema::Member* member = nullptr;  // set: read the array record
    // An index and not a pointer, because `entries` may reallocate while its array is still being
    // read. It is used only after the array is complete.
    size_t entry = 0;
    const Schema::Class* cls = nullptr;  // set: read the object of entry `entry`
    int32_t id = 0;
  };

  // Returns false so that a check can record its error and leave in one statement.
  bool Fail(size_t at, std::string what) {
    error_ = RecordError::AtByte(at, std::move(what));
    return false;
  }

  bool Need(size_t n, const char* what) {
    // Compared by subtraction: `pos_` never passes the size, so this cannot wrap, while `pos_ + n`
    // could for a large `n`.
    if (b_.size() - pos_ >= n) return true;
    return Fail(pos_, std::string("data ends inside ") + what);
  }
  bool U8(uint8_t& v, const char* what) {
    if (!Need(1, what)) return false;
    v = b_[pos_++];
    return true;
  }
  bool I32(int32_t& v, const char* what) {
    if (!Need(4, what)) return false;
    uint32_t u = 0;
    // Lowest byte first on any machine: 05 01 00 00 gives 5 + 256 = 261, and FF FF FF FF gives -1.
    for (int i = 0; i < 4; ++i) u |= uint32_t{b_[pos_ + i]} << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  /// A length-prefixed UTF-8 string, viewed in place.
  bool Str(std::string_view& s, const char* what) {
    const size_t at = pos_;
    uint32_t len = 0;
    for (int k = 0;; ++k) {
      uint8_t c;
      if (!U8(c, what)) return false;
      // Four bytes carry 28 bits, so the fifth may add only 3 more to stay within 31. The test
      // also refuses a continuation bit there, which ends the loop by the fifth byte at the
      // latest.
      if (k == 4 && c > 0x07) return Fail(at, std::string("length prefix of ") + what + " is past 2^31");
      // Seven bits per byte, lowest first: AC 02 gives 44 + (2 << 7) = 300. A zero last byte, as
      // in 80 00 for 0, adds nothing and is refused below.
      len |= uint32_t{c & 0x7fu} << (7 * k);
      if (!(c & 0x80)) {
        // Only the shortest spelling of a length writes back to the same bytes.
        if (k > 0 && c == 0) return Fail(at, std::string("length prefix of ") + what + " is not in its shortest form");
        break;
      }
    }
    if (len > b_.size() - pos_)
      return Fail(at, std::string("length ") + std::to_string(len) + " of " + what + " runs past the end (" +
                          std::to_string(b_.size() - pos_) + " bytes left)");
    // No copy is made; the view stays valid as long as the input bytes do.
    s = std::string_view(reinterpret_cast<const char*>(b_.data() + pos_), len);
    if (!Utf8::IsValid(s)) return Fail(at, std::string(what) + " is not valid UTF-8");
    pos_ += len;
    return true;
  }

  // Ids of the root, the library, strings, arrays and objects share one set. Arrays and objects
  // are claimed where they are referred to, so a second reference to the same one fails and the
  // result stays a tree. Their records later only compare the id. References to strings are not
  // claimed, because a string may be reused.
  bool Claim(int32_t id, size_t at) {
    if (id <= 0) return Fail(at, "object id " + std::to_string(id) + " is not positive");
    if (!ids_.insert(id).second) return Fail(at, "object id " + std::to_string(id) + " is already in use");
    return true;
  }

  bool Header() {
    uint8_t type;
    int32_t headerId, major, minor;
    if (!U8(type, "the header")) return false;
    if (type != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader))
      return Fail(0, "record type " + std::to_string(type) + " where the serialization header was expected");
    // The fixed positions in the errors below follow this layout: record type at 0, root id at 1,
    // header id at 5, major version at 9, minor version at 13.
    if (!I32(rootId_, "the header") || !I32(headerId, "the header") || !I32(major, "the header") ||
        !I32(minor, "the header"))
      return false;
    if (!Claim(rootId_, 1)) return false;
    if (headerId != -1) return Fail(5, "header id is " + std::to_string(headerId) + ", not -1");
    if (major != 1 || minor != 0)
      return Fail(9, "format version " + std::to_string(major) + "." + std::to_string(minor) + ", not 1.0");
    const size_t libAt = pos_;
    if (!U8(type, "the library record")) return false;
    if (type != static_cast<uint8_t>(NrbfRecordType::BinaryLibrary))
      return Fail(libAt, "record type " + std::to_string(type) + " where the library record was expected");
    const size_t idAt = pos_;
    if (!I32(library_, "the library record") || !Claim(library_, idAt)) return false;
    return Str(libraryName_, "the library name");
  }

  /// The rest of a ClassWithMembersAndTypes record after its object id.
  bool FullClass(NrbfRecord& r, const Schema::Class* expected) {
    // `expected` is null for the root alone, whose class is then held against `rootClass_`, unless
    // that is empty. Nested objects must have the class their array declares.
    const size_t nameAt = pos_;
    std::string_view name;
    if (!Str(name, "the class name")) return false;
    const Schema::Class* cls = schemas_.Find(name);
    if (!cls) return Fail(nameAt, "unknown class " + Quote(name));
    // Compares addresses, so a class counts as the same only when it is the same entry of the
    // schemas.
    if (expected && cls != expected)
      return Fail(nameAt, "class " + cls->name + " where " + expected->name + " was expected");
    if (!expected && !rootClass_.empty() && cls->name != rootClass_)
      return Fail(nameAt, "class " + cls->name + " where " + std::string(rootClass_) + " was expected");
    if (cls->library != libraryName_)
      return Fail(nameAt, "class " + cls->name + " belongs to library " + Quote(cls->library) + ", the stream's is " +
                              Quote(libraryName_));
    const size_t countAt = pos_;
    int32_t count;
    if (!I32(count, "the member count")) return false;
    // The exact count matters because the loops below walk the schema's members, not the stream's
    // count.
    if (count != static_cast<int32_t>(cls->members.size()))
      return Fail(countAt, "class " + cls->name + " has " + std::to_string(cls->members.size()) +
                               " members, the record says " + std::to_string(count));
    for (const Schema::Member& m : cls->members) {
      const size_t at = pos_;
      std::string_view mname;
      if (!Str(mname, "a member name")) return false;
      if (mname != m.name) return Fail(at, "member " + Quote(mname) + " of " + cls->name + " where " + Quote(m.name) + " belongs");
    }
    // Names, binary types and extra type details stand in the stream as three lists one after
    // another, so they need three passes over the members.
    for (const Schema::Member& m : cls->members) {
      const size_t at = pos_;
      uint8_t bt;
      if (!U8(bt, "the member types")) return false;
      if (bt != static_cast<uint8_t>(m.binaryType))
        return Fail(at, "binary type " + std::to_string(bt) + " for member " + m.name + ", which has type " +
                            std::to_string(static_cast<int>(m.binaryType)));
    }
    // Only primitive and class members have details here. Other kinds, such as strings, take no
    // bytes in this list.
    for (const Schema::Member& m : cls->members) {
      const size_t at = pos_;
      if (m.binaryType == NrbfBinaryType::Primitive) {
        uint8_t pt;
        if (!U8(pt, "the member types")) return false;
        if (pt != static_cast<uint8_t>(m.primitiveType))
          return Fail(at, "primitive type " + std::to_string(pt) + " for member " + m.name + ", which has type " +
                              std::to_string(static_cast<int>(m.primitiveType)));
      } else if (m.binaryType == NrbfBinaryType::Class) {
        std::string_view tname;
        int32_t lib;
        if (!Str(tname, "a member's class name")) return false;
        if (tname != m.typeName) return Fail(at, "member " + m.name + " typed " + Quote(tname) + ", not " + Quote(m.typeName));
        const size_t libAt = pos_;
        if (!I32(lib, "a member's class library")) return false;
        if (lib != library_) return Fail(libAt, "library id " + std::to_string(lib) + " names no library");
      }
    }
    const size_t libAt = pos_;
    int32_t lib;
    if (!I32(lib, "the class library id")) return false;
    if (lib != library_) return Fail(libAt, "library id " + std::to_string(lib) + " names no library");
    // Later objects of this class may leave out names and types and give this id instead; Object
    // looks it up here.
    fullIds_.emplace(r.id, cls);
    r.form = NrbfRecord::ClassForm::Full;
    return Values(r, *cls);
  }

  // Reads the member values in schema order, for full records and for those that reuse an earlier
  // class. Numbers and strings are stored at once; an array is only referred to here, and its
  // content is queued.
  bool Values(NrbfRecord& r, const Schema::Class& cls) {
    r.className = cls.name;
    r.libraryName = cls.library;
    // Reserved up front: pending array references point into this vector.
    r.members.reserve(cls.members.size());
    for (const Schema::Member& m : cls.members) {
      r.members.push_back({m.name, m.binaryType, m.primitiveType, m.typeName, {}});
      NrbfRecord::Value& v = r.members.back().value;
      const size_t at = pos_;
      if (m.binaryType == NrbfBinaryType::Primitive) {
        if (m.primitiveType == NrbfPrimitiveType::Boolean) {
          uint8_t b;
          if (!U8(b, "a Boolean value")) return false;
          if (b > 1) return Fail(at, "Boolean " + m.name + " is " + std::to_string(b) + ", not 0 or 1");
          v = NrbfRecord::Value::OfBoolean(b == 1);
        } else {
          // Any primitive other than Boolean is taken as four bytes, and one that is not Int32 as
          // a float: the bits 0x3F800000 become 1.0. A schema with a further primitive type would
          // need its own branch here.
          int32_t i;
          if (!I32(i, "a member value")) return false;
          v = m.primitiveType == NrbfPrimitiveType::Int32 ? NrbfRecord::Value::OfInt32(i)
                                                          : NrbfRecord::Value::OfSingle(std::bit_cast<float>(i));
        }
        continue;
      }
      uint8_t type;
      if (!U8(type, "a member value")) return false;
      if (type == static_cast<uint8_t>(NrbfRecordType::ObjectNull)) continue;  // v is null already
      if (m.binaryType == NrbfBinaryType::String) {
        if (!StringValue(v, type, at, m.name)) return false;
        continue;
      }
      // A class-typed member: our classes only have arrays there, which follow later.
      if (type != static_cast<uint8_t>(NrbfRecordType::MemberReference))
        return Fail(at, "record type " + std::to_string(type) + " where a reference to array " + m.name +
                            " or null was expected");
      const size_t idAt = pos_;
      int32_t id;
      if (!I32(id, "a member reference") || !Claim(id, idAt)) return false;
      v.kind = Kind::Array;
      v.id = id;
      // `&v` points into `r.members`, which must not reallocate or be replaced until this entry
      // has been read.
      queue_.push_back({&v, &m, 0, nullptr, id});
    }
    return true;
  }

  bool StringValue(NrbfRecord::Value& v, uint8_t type, size_t at, const std::string& member) {
    if (type == static_cast<uint8_t>(NrbfRecordType::BinaryObjectString)) {
      const size_t idAt = pos_;
      int32_t id;
      std::string_view text;
      if (!I32(id, "a string record") || !Claim(id, idAt) || !Str(text, "a string")) return false;
      // Kept for later references. The id is new, as Claim has just accepted it, so no earlier
      // string is displaced.
      strings_.emplace(id, text);
      v = NrbfRecord::Value::OfString(std::string(text));
      v.id = id;
      textBytes_ += text.size();
      return true;
    }
    if (type == static_cast<uint8_t>(NrbfRecordType::MemberReference)) {
      const size_t idAt = pos_;
      int32_t id;
      if (!I32(id, "a member reference")) return false;
      // Only strings already read can be found, so a forward reference fails, as does one to an
      // array or object id.
      auto it = strings_.find(id);
      if (it == strings_.end())
        return Fail(idAt, "reference to id " + std::to_string(id) + ", which names no earlier string");
      // A reference takes five bytes in the stream but copies the whole text: 100 references to a
      // 1000-byte string are 500 bytes that grow to 100000. The running total is checked before
      // the copy is made.
      textBytes_ += it->second.size();
      if (textBytes_ > NrbfMaxTextBytes(b_.size()))
        return Fail(idAt, "string references repeat more text than a " + std::to_string(b_.size()) +
                              "-byte record can stand for");
      v = NrbfRecord::Value::OfString(std::string(it->second));
      v.refId = id;
      return true;
    }
    return Fail(at, "record type " + std::to_string(type) + " where string " + member +
                        " (a string record, a reference or null) was expected");
  }

  // Reads the array that `id` was queued for and queues its objects in turn. Positions in the
  // errors count from the record start: id at 1, array type at 5, rank at 6, length at 10, element
  // type at 14.
  bool Array(NrbfRecord::Value& v, const Schema::Member& m, int32_t id) {
    const size_t at = pos_;
    uint8_t type, arrayType, elementType;
    int32_t oid, rank, length, lib;
    if (!U8(type, "an array record")) return false;
    if (type != static_cast<uint8_t>(NrbfRecordType::BinaryArray))
      return Fail(at, "record type " + std::to_string(type) + " where array " + m.name + " (id " + std::to_string(id) +
                          ") was expected");
    if (!I32(oid, "an array record")) return false;
    if (oid != id)
      return Fail(at + 1, "array record has id " + std::to_string(oid) + ", the object referred to next is " +
                              std::to_string(id));
    if (!U8(arrayType, "an array record")) return false;
    if (arrayType != 0) return Fail(at + 5, "array type " + std::to_string(arrayType) + ", not a single-dimension array");
    if (!I32(rank, "an array record")) return false;
    if (rank != 1) return Fail(at + 6, "array rank " + std::to_string(rank) + ", not 1");
    if (!I32(length, "an array record")) return false;
    // The schema's limit also bounds how far a few bytes of null runs can make a reader of the
    // tree expand the list.
    if (length < 0 || length > m.maxLength)
      return Fail(at + 10, "array length " + std::to_string(length) + " is outside 0.." + std::to_string(m.maxLength));
    if (!U8(elementType, "an array record")) return false;
    if (elementType != static_cast<uint8_t>(NrbfBinaryType::Class))
      return Fail(at + 14, "array element type " + std::to_string(elementType) + ", not a class");
    const size_t nameAt = pos_;
    std::string_view ename;
    if (!Str(ename, "the element class name")) return false;
    if (ename != m.ElementClass())
      return Fail(nameAt, "array of " + Quote(ename) + " where " + Quote(m.ElementClass()) + " belongs");
    const Schema::Class* element = schemas_.Find(ename);
    if (!element) return Fail(nameAt, "unknown class " + Quote(ename));
    const size_t libAt = pos_;
    if (!I32(lib, "an array record")) return false;
    if (lib != library_) return Fail(libAt, "library id " + std::to_string(lib) + " names no library");

    // No reserve from the declared length: entries grow only as their bytes are read.
    int64_t filled = 0;
    // Counts elements, not entries: with length 5, a reference, a run of 3 nulls and a reference
    // bring `filled` to 1, 4 and 5 while `entries` gets three items.
    while (filled < length) {
      const size_t eAt = pos_;
      uint8_t et;
      if (!U8(et, "the array elements")) return false;
      if (et == static_cast<uint8_t>(NrbfRecordType::MemberReference)) {
        const size_t idAt = pos_;
        int32_t eid;
        if (!I32(eid, "a member reference") || !Claim(eid, idAt)) return false;
        NrbfRecord::Entry e;
        // Given to the still empty object now, because FullClass relies on it when the record is
        // read later.
        e.object.id = eid;
        v.entries.push_back(std::move(e));
        queue_.push_back({&v, nullptr, v.entries.size() - 1, element, eid});
        ++filled;
        continue;
      }
      int32_t run = 0;
      NrbfRecord::NullForm form;
      if (et == static_cast<uint8_t>(NrbfRecordType::ObjectNull)) {
        run = 1;
        form = NrbfRecord::NullForm::Null;
      } else if (et == static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256)) {
        uint8_t n;
        if (!U8(n, "a null run")) return false;
        run = n;
        form = NrbfRecord::NullForm::Multiple256;
      } else if (et == static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple)) {
        if (!I32(run, "a null run")) return false;
        form = NrbfRecord::NullForm::Multiple;
      } else {
        return Fail(eAt, "record type " + std::to_string(et) + " where an element of array " + m.name +
                             " (a reference or nulls) was expected");
      }
      // An empty run is refused, so each pass of the loop brings `filled` closer to `length`.
      if (run <= 0) return Fail(eAt, "a run of " + std::to_string(run) + " nulls");
      // The run must fit in what is left, so `filled` ends at exactly `length`.
      if (run > length - filled)
        return Fail(eAt, "a run of " + std::to_string(run) + " nulls where " + std::to_string(length - filled) +
                             " elements are left");
      // The form is kept with the run, since a run of 1 can be spelled in three ways and the count
      // alone would not tell which was used.
      v.entries.push_back(NrbfRecord::Entry::Nulls(run, form));
      filled += run;
    }
    return true;
  }

  // Fills an array's placeholder from a full class record or from a short one that borrows the
  // names and types of an earlier record. A full record is accepted even when its class has been
  // described before.
  bool Object(NrbfRecord& r, const Schema::Class& cls, int32_t id) {
    const size_t at = pos_;
    uint8_t type;
    int32_t oid;
    if (!U8(type, "an object record")) return false;
    const bool full = type == static_cast<uint8_t>(NrbfRecordType::ClassWithMembersAndTypes);
    if (!full && type != static_cast<uint8_t>(NrbfRecordType::ClassWithId))
      return Fail(at, "record type " + std::to_string(type) + " where object " + std::to_string(id) + " (" + cls.name +
                          ") was expected");
    if (!I32(oid, "an object record")) return false;
    if (oid != id)
      return Fail(at + 1, "object record has id " + std::to_string(oid) + ", the object referred to next is " +
                              std::to_string(id));
    if (full) return FullClass(r, &cls);
    const size_t metaAt = pos_;
    int32_t meta;
    if (!I32(meta, "a class-with-id record")) return false;
    auto it = fullIds_.find(meta);
    // The borrowed record must be of this very class; otherwise the values would be read with the
    // wrong member types.
    if (it == fullIds_.end() || it->second != &cls)
      return Fail(metaAt, "metadata id " + std::to_string(meta) + " names no earlier full record of " + cls.name);
    r.form = NrbfRecord::ClassForm::WithId;
    r.metadataId = meta;
    return Values(r, cls);
  }

  std::span<const uint8_t> b_;
  // Next byte to read; never greater than the size of `b_`, which the subtractions in the length
  // checks rely on.
  size_t pos_ = 0;
  const Schema& schemas_;
  std::string_view rootClass_;
  std::optional<RecordError> error_;
  int32_t rootId_ = 0;
  int32_t library_ = 0;
  std::string_view libraryName_;
  std::unordered_set<int32_t> ids_;
  // Texts by id as views into the input, so remembering a string costs no copy.
  std::unordered_map<int32_t, std::string_view> strings_;
  std::unordered_map<int32_t, const Schema::Class*> fullIds_;
  std::deque<Pending> queue_;
  // Bytes of string text put into the tree so far, from string records and references alike.
  size_t textBytes_ = 0;
};

}  // namespace

// An empty `rootClass` accepts a root of any class in the schemas. After a failure the partly
// filled tree is dropped and only the error is returned.
RecordResult<NrbfRecord> NrbfReader::Read(std::span<const uint8_t> bytes, std::string_view rootClass,
                                          const RecordSchemas& schemas) {
  NrbfRecord root;
  Parser p(bytes, schemas, rootClass);
  if (!p.Run(root)) return p.error();
  return root;
}

}  // namespace cw
