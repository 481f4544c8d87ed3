#pragma once
// Wire codes of the binary record format our saves use (MS-NRBF, the .NET binary serialization
// stream), limited to what our records contain.
#include <cstddef>
#include <cstdint>

namespace cw {

/// The record kinds we read and write; the numbers are the stream's record type bytes.
enum class NrbfRecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
};

/// How a member is typed in a class record; only the kinds our records use.
enum class NrbfBinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Class = 4,
};

/// Primitive member types; only the ones our records use. `None` for non-primitive members.
enum class NrbfPrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Int32 = 8,
  Single = 11,
};

/// How many bytes of string text a stream of `streamBytes` bytes may stand for. Only references
/// repeat a text, and a reference is 5 bytes; the bound keeps what a read tree holds in line with
/// what was read (a short stream of references to one long string would otherwise blow up).
constexpr size_t NrbfMaxTextBytes(size_t streamBytes) { return 4 * streamBytes + 65536; }

}  // namespace cw
