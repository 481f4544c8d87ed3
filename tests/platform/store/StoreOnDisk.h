#pragma once
// Reads what a store file holds on disk through its own connection, bypassing PreferenceStore:
// the only way to tell staged values from committed ones.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace cw {

class StoreOnDisk {
 public:
  /// The committed value of `key` as text, or none.
  static std::optional<std::string> Value(const std::string& file, const std::string& key) {
    std::optional<std::string> out;
    Query(file, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", &key, [&](sqlite3_stmt* st) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, 0)))
              : std::string();
    });
    return out;
  }
  /// Committed rows; -1 when the file cannot be read as a store.
  static long Rows(const std::string& file) {
    long n = -1;
    Query(file, "SELECT count(*) FROM prefs", nullptr, [&](sqlite3_stmt* st) { n = sqlite3_column_int(st, 0); });
    return n;
  }

 private:
  template <class F>
  static void Query(const std::string& file, const char* sql, const std::string* key, F&& row) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        if (key) sqlite3_bind_text(st, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) row(st);
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
  }
};

}  // namespace cw
