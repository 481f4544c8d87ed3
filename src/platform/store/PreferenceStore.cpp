/*
 * Keeps typed preferences in a process-wide map and mirrors them to one SQLite table. Reads are
 * answered from the map alone; setters and deletes change it at once and also record the change as
 * staged. Save writes what is staged in one transaction and forgets it only after the commit
 * succeeds, so a failed save can be repeated. The first access opens the default file through
 * Opened, unless Open has named another path. Opening checks the file, moves a broken one aside
 * and tries again, and otherwise falls back to the map without a database. A lock file decides
 * which running copy may write.
 */
#include "platform/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/log/Log.h"
#include "platform/log/PlayerNotices.h"
#include "platform/store/DataPaths.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

// "CwPf": tells our store apart from any other SQLite file that lands at the same path.
constexpr int kApplicationId = 0x43775066;
constexpr int kSchemaVersion = 1;

// These numbers are stored in the kind column on disk, so renumbering them would make saved rows
// load as another type.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int, float, std::string>;

// State of the single store. With `open` true and `db` null it works in memory only; `path` is
// filled in only once a database has been opened.
struct Store {
  bool open = false;
  sqlite3* db = nullptr;  // null: memory only
  std::string path;
  std::map<std::string, Value, std::less<>> values;                 // saved + staged
  std::map<std::string, std::optional<Value>, std::less<>> staged;  // nullopt: delete
  // Carried out before the entries in `staged`, so a key set after DeleteAll survives the save.
  bool stagedDeleteAll = false;
  // Keeps Save from logging the memory-only warning more than once per opening.
  bool warnedMemoryOnly = false;
  // Held while this copy of the game owns the store; another running copy reads but never writes.
  int lockFd = -1;
  // Set when OpenAt fails to get the lock and cleared by the first Save that gets it, so it can
  // still be true for a while after the other copy has stopped.
  bool lockedByOther = false;

  // Runs at process exit for the static store. Unlike PreferenceStore::Close, it drops staged
  // writes without a log line.
  ~Store() { Reset(); }
  /// Back to closed: the connection is closed and staged writes are dropped.
  void Reset() {
    if (db) sqlite3_close(db);
    db = nullptr;
    // Closing the descriptor also gives up the flock. It comes after the database is closed, so
    // another copy cannot get the lock while this connection is still open.
    if (lockFd >= 0) close(lockFd);
    lockFd = -1;
    lockedByOther = false;
    open = false;
    path.clear();
    values.clear();
    staged.clear();
    stagedDeleteAll = false;
    warnedMemoryOnly = false;
  }
};

Store& S() {
  static Store s;
  return s;
}

/// Statement that finalizes itself; keys and values only ever go in through Bind.
class Stmt {
 public:
  // Compiles only the first statement in `sql`; anything after its semicolon would be ignored,
  // which is why the schema is laid down with separate Exec calls.
  Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
  ~Stmt() { sqlite3_finalize(st_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && st_; }
  int prepareCode() const { return rc_; }
  sqlite3_stmt* get() const { return st_; }
  // After a failed prepare this returns the prepare error, so a caller that checks only the step
  // code still sees the failure.
  int Step() { return st_ ? sqlite3_step(st_) : rc_; }

 private:
  sqlite3_stmt* st_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

bool Exec(sqlite3* db, const char* sql) {
  Stmt st(db, sql);
  if (!st.ok()) return false;
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE;
}

// Gives nullopt on failure so that it stays distinct from a real 0, which is what a new file
// reports for its object count, application id and version.
std::optional<long long> PragmaInt(sqlite3* db, const char* sql) {
  Stmt st(db, sql);
  if (!st.ok() || st.Step() != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(st.get(), 0);
}

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsBrokenFileCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Broken makes OpenAt rename the file and start a new one. Unavailable leaves the file where it is
// and the store in memory, so a passing condition such as a lock must not be reported as Broken.
enum class OpenResult { Ok, Broken, Unavailable };

/// Verifies a freshly opened connection holds our store (creating the schema in an empty file)
/// and loads its rows.
OpenResult CheckAndLoad(sqlite3* db, std::map<std::string, Value, std::less<>>& out,
                        std::string& why) {
  // quick_check reads every page: garbage, truncation and torn pages all show up here.
  {
    // The enclosing braces finalize this statement before the journal mode is set and the schema
    // transaction begins, so its read is no longer open by then.
    Stmt st(db, "PRAGMA quick_check");
    if (!st.ok()) {
      why = sqlite3_errmsg(db);
      return IsBrokenFileCode(st.prepareCode()) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    int rc = st.Step();
    // A healthy file gives one row reading "ok". A busy or I/O error gives no row and maps to
    // Unavailable, which keeps a good file from being renamed.
    if (rc != SQLITE_ROW) {
      why = sqlite3_errmsg(db);
      return IsBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    const unsigned char* first = sqlite3_column_text(st.get(), 0);
    std::string verdict = first ? reinterpret_cast<const char*>(first) : "";
    if (verdict != "ok") {
      why = "integrity check: " + verdict;
      return OpenResult::Broken;
    }
  }
  if (!Exec(db, "PRAGMA journal_mode=DELETE") || !Exec(db, "PRAGMA synchronous=FULL")) {
    why = sqlite3_errmsg(db);
    return OpenResult::Unavailable;
  }
  auto objects = PragmaInt(db, "SELECT count(*) FROM sqlite_schema");
  auto appId = PragmaInt(db, "PRAGMA application_id");
  auto version = PragmaInt(db, "PRAGMA user_version");
  if (!objects || !appId || !version) {
    why = sqlite3_errmsg(db);
    return OpenResult::Broken;
  }
  if (*objects == 0) {
    // A new (or empty) file: lay down the schema in one transaction.
    bool made = Exec(db, "BEGIN IMMEDIATE") &&
                Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") &&
                Exec(db, "PRAGMA application_id=1131892838") && Exec(db, "PRAGMA user_version=1") &&
                Exec(db, "COMMIT");
    static_assert(kApplicationId == 1131892838, "the pragma above spells the id out");
    if (!made) {
      // Read before the ROLLBACK, which would replace the connection's error message.
      why = sqlite3_errmsg(db);
      Exec(db, "ROLLBACK");
      return OpenResult::Unavailable;
    }
    return OpenResult::Ok;
  }
  // Reached only when the file already holds some schema object. Both numbers must match before
  // any row is read, otherwise the file is handled as broken.
  if (*appId != kApplicationId || *version != kSchemaVersion) {
    why = "not a preference store (application id " + std::to_string(*appId) + ", version " +
          std::to_string(*version) + ")";
    return OpenResult::Broken;
  }
  // Preparing this also checks the schema: a missing table or column fails here, before any row is
  // loaded.
  Stmt rows(db, "SELECT key, kind, value FROM prefs");
  if (!rows.ok()) {
    why = std::string("wrong schema: ") + sqlite3_errmsg(db);
    return OpenResult::Broken;
  }
  int rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    sqlite3_stmt* r = rows.get();
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(r, 0));
    if (!k) continue;
    // The byte count is asked for after the text, so it measures the UTF-8 form, and a key with an
    // embedded zero byte keeps its full length.
    std::string key(k, static_cast<size_t>(sqlite3_column_bytes(r, 0)));
    switch (sqlite3_column_int(r, 1)) {
      case kInt: {
        long long v = sqlite3_column_int64(r, 2);
        // Casting 2147483648 would change its value, so the row is skipped and the key reads as
        // missing. The row itself stays in the file until the key is set or deleted.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          Log::Warn("preference store: '%s' holds %lld, out of int range; ignored", key.c_str(), v);
          continue;
        }
        out[key] = static_cast<int>(v);
        break;
      }
      // Floats are saved as doubles, which represent each float exactly, so narrowing on load
      // gives back the saved number.
      case kFloat:
        // SQLite stores NaN as NULL.
        out[key] = sqlite3_column_type(r, 2) == SQLITE_NULL
                       ? std::numeric_limits<float>::quiet_NaN()
                       : static_cast<float>(sqlite3_column_double(r, 2));
        break;
      case kString: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(r, 2));
        out[key] = t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(r, 2))) : std::string();
        break;
      }
      default:
        Log::Warn("preference store: '%s' has an unknown kind; ignored", key.c_str());
        break;
    }
  }
  // The loop ended on an error rather than at the last row. The rows read so far are discarded so
  // that a partial set is never taken for the whole store.
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db);
    out.clear();
    return IsBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unavailable;
  }
  return OpenResult::Ok;
}

// On Ok the caller owns the connection in `outDb` and must close it. On any other result the
// connection is already closed, `outDb` is null and `values` is empty, so OpenAt can call this a
// second time with the same arguments.
OpenResult OpenFile(const std::string& path, sqlite3** outDb,
                    std::map<std::string, Value, std::less<>>& values, std::string& why) {
  *outDb = nullptr;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails. Its message is copied first
    // because it belongs to the connection, which still has to be closed.
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return OpenResult::Unavailable;
  }
  sqlite3_extended_result_codes(db, 1);
  // Another program may hold SQLite's lock for a moment; other copies of the game are kept out by
  // the lock file, so a long wait here only froze the game.
  sqlite3_busy_timeout(db, 250);
  OpenResult r = CheckAndLoad(db, values, why);
  if (r != OpenResult::Ok) {
    sqlite3_close(db);
    values.clear();
    return r;
  }
  *outDb = db;
  return OpenResult::Ok;
}

/// Renames the broken file (and any journal that belongs to it, which must not be replayed
/// into the fresh store) to a timestamped name. False when it could not be moved.
bool MoveAside(const std::string& path, std::string& movedTo) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".broken-" + stamp;
  std::error_code ec;
  // A rename would silently replace an existing file, so a taken name gets a number: a second
  // broken file within the same second ends in "-2", the next in "-3". A leftover journal under
  // the name also counts as taken.
  std::string target = base;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-journal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("preference store %s: cannot move the broken file aside (%s)", path.c_str(),
               ec.message().c_str());
    return false;
  }
  // The side files take the new base name plus their own suffix, because SQLite finds a journal by
  // its database's name. The set-aside file thus keeps the journal that belongs to it.
  for (const char* side : {"-journal", "-wal", "-shm"}) {
    if (fs::exists(path + side, ec)) fs::rename(path + side, target + side, ec);
  }
  movedTo = target;
  return true;
}

/// Takes the store's lock file without waiting; false while another running copy holds it.
bool TakeLock(Store& s) {
  // When the hook is set it replaces the lock file altogether, and none is created.
  if (PreferenceStore::mayWrite) return PreferenceStore::mayWrite();
  // Needs s.path, so OpenAt sets that first. The descriptor is kept after a failed attempt, and
  // later calls from Save try the same one again.
  if (s.lockFd < 0) s.lockFd = open((s.path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that cannot be made (a read-only folder) leaves saving to SQLite's own locking.
  if (s.lockFd < 0) return true;
  // The system drops this lock when the process ends, even by a crash, so a lock file left on disk
  // does not block the next start.
  return flock(s.lockFd, LOCK_EX | LOCK_NB) == 0;
}

/// The player hears of every save that did not reach the disk; what is staged stays for the next.
void TellSaveFailed(int code) {
  // The code may be an extended one, so it is reduced to its primary code: 1032 & 0xff is 8,
  // SQLITE_READONLY.
  switch (code & 0xff) {
    case SQLITE_FULL: PlayerNotices::Post(PreferenceStore::kDiskFull); break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: PlayerNotices::Post(PreferenceStore::kReadOnly); break;
    default: PlayerNotices::Post(PreferenceStore::kCannotWrite); break;
  }
}

/// A data folder that takes no new file (read-only mount, no permission, full): errno, or 0.
int FolderRefusesWrites(const fs::path& dir) {
  if (dir.empty()) return 0;
  const std::string probe = (dir / ".cogwork-write-check").string();
  // A real file is created because the rollback journal has to be created beside the store when
  // saving. A database that opens for writing is of no use in a folder that takes no new file.
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  close(fd);
  unlink(probe.c_str());
  return 0;
}

// Returns false only when the store ends up in memory. A read-only file or a lock held elsewhere
// still gives true, since the saved values were loaded.
bool OpenAt(const std::string& path) {
  Store& s = S();
  s.Reset();
  // Set before anything can fail, so that a failed opening is not repeated, with its notices, at
  // each later access.
  s.open = true;
  if (path.empty()) {
    Log::Error("preference store: no data folder; keeping preferences in memory only");
    return false;
  }
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  // The error is not examined here: if the folder is still missing, opening the file fails and is
  // reported below.
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string why;
  OpenResult r = OpenFile(path, &s.db, s.values, why);
  if (r == OpenResult::Broken) {
    std::string movedTo;
    if (MoveAside(path, movedTo)) {
      Log::Warn("preference store %s: unreadable (%s); moved aside to %s, starting fresh",
                path.c_str(), why.c_str(), movedTo.c_str());
      PlayerNotices::Post("Your saved progress could not be read. It was set aside as " +
                          fs::path(movedTo).filename().string() + " and a fresh save begins.");
      // Tried once more only. If the fresh file fails too, the result is handled below like any
      // other failure.
      r = OpenFile(path, &s.db, s.values, why);
    } else {
      r = OpenResult::Unavailable;
    }
  }
  // Probed after the folder has been created. The result picks the player's message on failure and
  // gives an early warning when the store did open.
  const int refused = FolderRefusesWrites(parent);
  if (r != OpenResult::Ok) {
    Log::Error("preference store %s: cannot open (%s); keeping preferences in memory only",
               path.c_str(), why.c_str());
    PlayerNotices::Post(refused == EROFS || refused == EACCES || refused == EPERM
                            ? PreferenceStore::kReadOnlyFolder
                            : "Your progress cannot be saved: the save file cannot be opened.");
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
    return false;
  }
  if (refused == ENOSPC || refused == EDQUOT) PlayerNotices::Post(PreferenceStore::kDiskFull);
  // SQLite may open a write-protected file read-only although writing was asked for, so success
  // alone does not show that saving will work.
  if (sqlite3_db_readonly(s.db, "main") == 1 || refused == EROFS || refused == EACCES || refused == EPERM) {
    Log::Warn("preference store %s: read-only (%s); changes will not be saved", path.c_str(),
              refused ? std::strerror(refused) : "the file");
    PlayerNotices::Post(PreferenceStore::kReadOnlyFolder);
  }
  s.path = path;
  // The values are already loaded, so a second copy starts from what was on disk; its Saves try
  // the lock again.
  if (!TakeLock(s)) {
    s.lockedByOther = true;
    PlayerNotices::Post("Cogwork is already running: progress made in this copy is not saved.");
  }
  return true;
}

// Opens the default file on first use. After Close, the next access through here opens it again,
// even if the earlier store was at another path.
Store& Opened() {
  Store& s = S();
  if (!s.open) OpenAt(DataPaths::PathTo(PreferenceStore::kFileName));
  return s;
}

void Stage(const std::string& key, Value v) {
  Store& s = Opened();
  // The map takes a copy first because the next line moves the value away. Setting a key twice
  // before a save leaves one staged entry, the later one.
  s.values[key] = v;
  s.staged[key] = std::move(v);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call. Passing
// the length keeps embedded zero bytes.
bool Bind(sqlite3_stmt* st, int index, const std::string& text) {
  return sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

// Must run inside a transaction. It returns at the first failure with part of the work done, and
// leaves both the rollback and the clearing of staged entries to Save.
bool WriteStaged(Store& s) {
  // Has to come first: DeleteAll followed by setting one key must leave exactly that key, not an
  // empty table.
  if (s.stagedDeleteAll && !Exec(s.db, "DELETE FROM prefs")) return false;
  Stmt put(s.db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
  Stmt del(s.db, "DELETE FROM prefs WHERE key = ?1");
  if (!put.ok() || !del.ok()) return false;
  for (auto& [key, v] : s.staged) {
    Stmt& st = v ? put : del;
    // A statement that has been stepped refuses new bindings until it is reset, and both
    // statements are reused across the loop.
    sqlite3_reset(st.get());
    sqlite3_clear_bindings(st.get());
    if (!Bind(st.get(), 1, key)) return false;
    if (v) {
      bool bound = false;
      if (const int* i = std::get_if<int>(&*v)) {
        bound = sqlite3_bind_int(st.get(), 2, kInt) == SQLITE_OK &&
                sqlite3_bind_int64(st.get(), 3, *i) == SQLITE_OK;
      } else if (const float* f = std::get_if<float>(&*v)) {
        bound = sqlite3_bind_int(st.get(), 2, kFloat) == SQLITE_OK &&
                sqlite3_bind_double(st.get(), 3, static_cast<double>(*f)) == SQLITE_OK;
      } else {
        bound = sqlite3_bind_int(st.get(), 2, kString) == SQLITE_OK &&
                Bind(st.get(), 3, std::get<std::string>(*v));
      }
      if (!bound) return false;
    }
    if (st.Step() != SQLITE_DONE) return false;
  }
  return true;
}

}  // namespace

bool PreferenceStore::Open(const std::string& path) {
  // Called for its log line: the Reset inside OpenAt would drop staged writes without counting
  // them.
  Close();
  return OpenAt(path);
}

void PreferenceStore::Close() {
  Store& s = S();
  if (!s.open) return;
  // A pending DeleteAll counts as one change however many keys it removes, so DeleteAll and two
  // sets make 3.
  size_t dropped = s.staged.size() + (s.stagedDeleteAll ? 1 : 0);
  if (dropped > 0) Log::Info("preference store: %zu unsaved change(s) dropped at close", dropped);
  s.Reset();
}

// Also true for a store in memory only. It looks at the state without opening anything, while
// lockedByOtherCopy opens the store if needed.
bool PreferenceStore::isOpen() { return S().open; }
bool PreferenceStore::lockedByOtherCopy() { return Opened().lockedByOther; }
std::string PreferenceStore::path() { return S().path; }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
  Store& s = Opened();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  // Numbers are not converted between types: a key set to 2.0f gives the default here, not 2.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  Store& s = Opened();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  Store& s = Opened();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Stage(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Stage(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Stage(key, value); }

bool PreferenceStore::HasKey(const std::string& key) {
  Store& s = Opened();
  return s.values.find(key) != s.values.end();
}

bool PreferenceStore::IsString(const std::string& key) {
  Store& s = Opened();
  auto it = s.values.find(key);
  return it != s.values.end() && std::holds_alternative<std::string>(it->second);
}

void PreferenceStore::CopyValue(const std::string& from, const std::string& to) {
  Store& s = Opened();
  auto it = s.values.find(from);
  if (it == s.values.end()) return;
  const Value v = it->second;
  Stage(to, v);
}

void PreferenceStore::DeleteKey(const std::string& key) {
  Store& s = Opened();
  s.values.erase(key);
  // Staged even when the key is not in the map, so a row that loading skipped is still removed
  // from the file.
  s.staged[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
  Store& s = Opened();
  s.values.clear();
  // Earlier staged sets must go, since they would be written after the table is emptied and bring
  // their keys back.
  s.staged.clear();
  s.stagedDeleteAll = true;
}

bool PreferenceStore::Save() {
  Store& s = Opened();
  // With nothing staged this succeeds without touching the file, even in memory only or in a
  // second copy, and `saved` is not called.
  if (s.staged.empty() && !s.stagedDeleteAll) return true;
  if (!s.db) {
    if (!s.warnedMemoryOnly) Log::Warn("preference store: in memory only; changes are not saved");
    s.warnedMemoryOnly = true;
    return false;
  }
  // Fail at once while the other copy runs rather than wait on its lock at every save.
  if (s.lockedByOther) {
    if (!TakeLock(s)) return false;
    s.lockedByOther = false;
    Log::Info("preference store %s: the other copy has stopped; saving again", s.path.c_str());
  }
  // IMMEDIATE takes the write lock up front, so another program's lock shows up here, after the
  // busy timeout, before any row has been changed.
  if (!Exec(s.db, "BEGIN IMMEDIATE")) {
    Log::Error("preference store %s: save failed (%s)", s.path.c_str(), sqlite3_errmsg(s.db));
    TellSaveFailed(sqlite3_errcode(s.db));
    return false;
  }
  if (!WriteStaged(s) || !Exec(s.db, "COMMIT")) {
    // Taken before the ROLLBACK, whose own outcome would overwrite it and lead to the wrong
    // notice.
    const int code = sqlite3_errcode(s.db);
    Log::Error("preference store %s: save failed (%s); will retry on the next save", s.path.c_str(),
               sqlite3_errmsg(s.db));
    // Its result is ignored: after errors such as a full disk, SQLite may have rolled back
    // already.
    Exec(s.db, "ROLLBACK");
    TellSaveFailed(code);
    return false;
  }
  s.staged.clear();
  s.stagedDeleteAll = false;
  // Comes after the clearing, so a callback that asks for pendingCount gets 0.
  if (saved) saved();
  return true;
}

size_t PreferenceStore::pendingCount() {
  Store& s = S();
  return s.staged.size() + (s.stagedDeleteAll ? 1 : 0);
}

}  // namespace cw
