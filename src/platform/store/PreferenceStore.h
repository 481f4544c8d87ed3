#pragma once
// The persistent key-value preference store: int, float and string values in one SQLite file.
//
// Writes are staged in memory and reach the disk only in Save(), as one transaction; reads see
// staged values at once. Each key holds one value with its type: reading it as another type
// gives the default (an int key read as a string reads as the default string), and setting it
// with another type replaces it. Close() drops what was not saved, so the app saves at quit.
//
// Durability: one connection for the process, rollback journal, synchronous=FULL. A commit is on
// disk when Save() returns, and a crash or kill at any moment leaves each Save whole or absent.
// The rollback journal (rather than WAL) keeps the store a single file at rest: nothing beside it
// to lose or mismatch when it is copied, backed up or set aside as broken. With one writer that
// saves a few times per level, WAL's concurrent readers and cheaper commits buy nothing.
//
// A file that is not a readable store (garbage, truncated, another schema) is renamed to
// "<file>.broken-<date>-<time>" (never deleted), a warning goes to the log and a fresh store
// starts. When no file can be used at all, the store lives in memory only and says so in the log.
//
// Main thread only, like the rest of the game.
#include <cstddef>
#include <functional>
#include <string>

namespace cw {

class PreferenceStore {
 public:
  /// What the player is told when a save does not reach the disk, and when the data folder
  /// takes no writes at all (shown at start).
  static constexpr const char* kDiskFull = "Could not save: the disk is full";
  static constexpr const char* kReadOnly = "Could not save: the data folder is read-only";
  static constexpr const char* kCannotWrite = "Could not save: the save file cannot be written";
  static constexpr const char* kReadOnlyFolder = "Your data folder is read-only: nothing will be saved";
  /// The store's file name inside the data folder.
  static constexpr const char* kFileName = "prefs.db";

  /// Opens the store file at `path` (created if missing), closing an open store first.
  /// False when the store could only be opened in memory (nothing will be saved).
  static bool Open(const std::string& path);
  /// Closes the store; writes staged since the last Save are dropped (and counted in the log).
  static void Close();
  static bool isOpen();
  /// Another running copy of the game holds the store: saves fail at once until it stops.
  static bool lockedByOtherCopy();
  /// The open store's file; empty when closed or in memory only.
  static std::string path();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  /// True when the key holds a value of any type, staged or saved.
  static bool HasKey(const std::string& key);
  /// True when the key holds a string.
  static bool IsString(const std::string& key);
  /// Sets `to` to the value `from` holds, of whatever type (nothing when `from` is missing).
  static void CopyValue(const std::string& from, const std::string& to);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Commits the staged writes in one transaction. False (staged writes kept for the next try,
  /// reason in the log, a notice for the player) when they could not be written.
  static bool Save();
  /// Called after each Save that wrote to the file (the browser build copies the data folder
  /// into the page's lasting storage then).
  static inline std::function<void()> saved;
  /// Where a lock file means nothing (a browser's tabs share one origin): whether this copy may
  /// write the store; false makes it the second copy. Set before Open; empty uses the lock file.
  static inline std::function<bool()> mayWrite;
  /// Writes staged since the last successful Save (diagnostics, tests).
  static size_t pendingCount();
};

}  // namespace cw
