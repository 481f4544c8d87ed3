#pragma once
// The record classes our saves are made of: class name, library, members with their types, in
// stream order. The reader refuses any class not listed here and the writer lays out exactly these.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/NrbfTypes.h"

namespace cw {

class RecordSchemas {
 public:
  struct Member {
    std::string name;
    NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None;
    /// Class members only: the member's class, "X[]" for a single-dimension array of class X.
    std::string typeName;
    /// Array members only: the most elements a stream may declare.
    int32_t maxLength = 0;

    bool IsArray() const;
    /// "X" of an array member typed "X[]".
    std::string_view ElementClass() const;
  };

  struct Class {
    std::string name;
    std::string library;
    std::vector<Member> members;
    /// Index of the member called `name`, or -1.
    int Find(std::string_view name) const;
  };

  explicit RecordSchemas(std::vector<Class> classes);

  /// The game's record classes (object records, custom levels, the cloud progress record).
  static const RecordSchemas& Game();

  /// Null for a class that is not in the table.
  const Class* Find(std::string_view className) const;
  const std::vector<Class>& classes() const { return classes_; }

  /// The library every game record class lives in.
  static constexpr std::string_view kGameLibrary = "Assembly-CSharp";
  /// How many level entries a cloud progress record may carry (the pack has 256).
  static constexpr int32_t kMaxPlayerLevels = 4096;

 private:
  std::vector<Class> classes_;
};

}  // namespace cw
