#pragma once
// Solution strings: every build object of the scene written as one line of items
// ("kind,record:"), and the scene rebuilt from one.
#include <map>
#include <string>
#include <string_view>

#include "build/BuildObjectType.h"
#include "core/Singleton.h"

namespace cw {

class SolutionStorage : public Singleton<SolutionStorage> {
 public:
  /// Most parts of each kind a load may build; a kind not listed has no limit.
  using PartLimits = std::map<BuildObjectType, int>;
  /// What a load left out.
  struct LoadReport {
    /// Items built.
    int built = 0;
    /// Items whose record could not be read.
    int unreadable = 0;
    /// Items beyond what the limits allow.
    int overLimit = 0;
    /// Pieces that are no item at all: no kind and record, or a kind name the game has not.
    int malformed = 0;
    /// The text held more items than a load builds (kMaxItems), or was longer than kMaxText:
    /// nothing was built.
    bool tooBig = false;
    bool whole() const { return unreadable == 0 && overLimit == 0 && malformed == 0 && !tooBig; }
  };

  /// Most pieces a level's layout may have (the pack's levels and the editor's alike).
  static constexpr size_t kMaxLevelPieces = 1000;
  /// Most parts a machine may have (a stored machine, a level file's solution).
  static constexpr size_t kMaxParts = 1000;
  /// Most items one text builds: a layout and its machine.
  static constexpr size_t kMaxItems = kMaxLevelPieces + kMaxParts + 1;
  /// Longest text a load reads: some 4 KB an item, far above what a record takes.
  static constexpr size_t kMaxText = kMaxItems * 4096;
  /// The items of `data` (pieces ended by the delimiter, and a last one that is not).
  static size_t CountItems(std::string_view data);

  /// Ends every item.
  static constexpr char SERIALIZE_OBJECT_DELIMITER = ':';
  /// Separates an item's kind name from its record text.
  static constexpr char SERIALIZE_TYPE_DELIMITER = ',';
  /// The index that stands for the background panel in connector records.
  static constexpr int BACKGROUND_INDX = 0;

  /// Destroys every build object of the scene through the factory, each announcing its end.
  static void ClearSolution();
  /// The scene's solution string ("" for no build objects). Renumbers every build object from
  /// 1 in the engine's order first, so the records' indices refer to this one numbering.
  static std::string Solution2String();
  /// Builds the items of `data` into the scene without clearing it: bodies first, then
  /// connectors, which join the bodies by index. Items of other kinds, pieces without a kind
  /// and a record, and items that cannot be built are skipped.
  static LoadReport String2Solution(std::string_view data, const PartLimits* limits = nullptr);
  /// Turns the scene into the machine of `data`, as ClearSolution and then String2Solution
  /// would, but keeps each build object whose item reads the same in the scene and in `data`:
  /// only the others are destroyed and built, and so are connectors that hang on or join a
  /// body that goes, connectors that join nothing (a build judges them by what lies under
  /// them) and the selection. A scene holding a group is built afresh whole.
  static LoadReport ChangeSolution(std::string_view data);
  /// Builds the machine stored under preference key `key` into the scene (without clearing
  /// it), as far as it can be read and as `limits` allow. When something is left out, the
  /// stored text is kept under BackupKey(key) and the player is told in the error box.
  static LoadReport LoadStored(const std::string& key, const PartLimits* limits = nullptr);
  /// Where a stored machine that could not be built whole is kept: `key` + ".backup".
  static std::string BackupKey(const std::string& key);
  /// What the error box says when a stored machine could not be read whole.
  static inline const std::string kPartlyUnreadable = "Part of the stored machine could not be read.";
  /// When none of it could be read (or the key holds no text at all).
  static inline const std::string kUnreadable = "The stored machine could not be read. It was kept aside.";
  /// When the stored machine holds more parts than the level allows.
  static inline const std::string kOverLimit = "The stored machine has more parts than this level allows.";
  /// When it holds more parts than any machine may have.
  static inline const std::string kTooBig = "The stored machine is too big: at most 1000 parts are built.";
  /// Builds the string stored under preference key `name` (see LoadStored).
  static void LoadSandboxSolution(const std::string& name);
  /// Stores the scene's string under preference key `name` and saves the store at once.
  static void SaveSandboxSolution(const std::string& name);

  /// True when every item that String2Solution would build carries a record its kind can read
  /// (or none). Stored text is checked with this before the scene is touched, so that damaged
  /// text builds nothing rather than part of a machine. Names the first bad item in the log.
  static bool IsReadable(std::string_view data);
  /// The record class the template of a kind carries; empty for a kind without one.
  static std::string_view RecordClassOf(BuildObjectType type);
  /// The pass that builds a kind name: 1 bodies, 2 connectors, 0 skipped (exact letter case).
  static int PassOf(std::string_view kindName);
};

}  // namespace cw
