#include "Db.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace cw::server {

void Db::Rollback() noexcept {
  try {
    Exec("ROLLBACK");
  } catch (const DbError&) {
    // Nothing was open any more: the failed statement already ended it.
  }
}

namespace {

// The first word of a statement, upper-cased: what it does to the write lock.
std::string Verb(const std::string& sql) {
  size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  std::string v;
  while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
    v += char(std::toupper(static_cast<unsigned char>(sql[i++])));
  return v;
}

// SQLite has one writer at a time. Left to its busy handler, writers of a loaded server sleep
// and retry and some give up after the timeout (a 500). Writers of one process take turns at a
// gate per database file instead, in the order the lock hands them on; only other processes
// on the same file still meet the busy handler.
std::shared_ptr<std::mutex> WriteGate(const std::string& path) {
  static std::mutex registry;
  static std::map<std::string, std::weak_ptr<std::mutex>> gates;
  std::error_code ec;
  std::string key = std::filesystem::weakly_canonical(path, ec).string();
  if (ec) key = path;
  std::lock_guard<std::mutex> lock(registry);
  std::shared_ptr<std::mutex> gate = gates[key].lock();
  if (!gate) {
    gate = std::make_shared<std::mutex>();
    gates[key] = gate;
  }
  return gate;
}

class SqliteDb final : public Db {
 public:
  explicit SqliteDb(const std::string& path) : gate_(WriteGate(path)) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw DbError("cannot open " + path + ": " + why);
    }
    // Only another process's writer waits here (ours queue at the gate): long, as a request's
    // own deadline ends it first.
    sqlite3_busy_timeout(db_, 30000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec("PRAGMA foreign_keys=ON");
  }
  ~SqliteDb() override {
    sqlite3_close(db_);
    if (held_) gate_->unlock();
  }

  std::vector<DbRow> Query(const std::string& sql, const std::vector<DbValue>& params) override {
    const std::string verb = Verb(sql);
    if (verb == "BEGIN") {
      if (!held_) gate_->lock();
      held_ = true;
      try {
        return Run(sql, params);
      } catch (...) {
        held_ = false;
        gate_->unlock();
        throw;
      }
    }
    if (verb == "COMMIT" || verb == "ROLLBACK") {
      struct Release {
        SqliteDb* self;
        bool always;
        bool ok = false;
        ~Release() {
          // A failed COMMIT leaves the transaction open: the gate stays ours until its ROLLBACK.
          if (self->held_ && (ok || always)) {
            self->held_ = false;
            self->gate_->unlock();
          }
        }
      } release{this, verb == "ROLLBACK"};
      auto rows = Run(sql, params);
      release.ok = true;
      return rows;
    }
    if (held_ || verb == "SELECT" || verb == "WITH") return Run(sql, params);
    // A write on its own is a transaction of one statement.
    std::lock_guard<std::mutex> lock(*gate_);
    return Run(sql, params);
  }
  std::string Dialect() const override { return "sqlite"; }
  void Begin() override { Exec("BEGIN IMMEDIATE"); }

 private:
  std::vector<DbRow> Run(const std::string& sql, const std::vector<DbValue>& params) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
      throw DbError(sqlite3_errmsg(db_));
    for (size_t i = 0; i < params.size(); ++i) {
      if (params[i])
        sqlite3_bind_text(st, int(i + 1), params[i]->data(), int(params[i]->size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(st, int(i + 1));
    }
    std::vector<DbRow> rows;
    for (;;) {
      int rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        DbRow row;
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
          if (sqlite3_column_type(st, c) == SQLITE_NULL) {
            row.emplace_back(std::nullopt);
          } else {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            row.emplace_back(std::string(p, size_t(sqlite3_column_bytes(st, c))));
          }
        }
        rows.push_back(std::move(row));
      } else if (rc == SQLITE_DONE) {
        break;
      } else {
        std::string why = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        throw DbError(why);
      }
    }
    sqlite3_finalize(st);
    return rows;
  }

  std::shared_ptr<std::mutex> gate_;
  bool held_ = false;  ///< this connection is inside a transaction and holds the gate
  sqlite3* db_ = nullptr;
};

class PgDb final : public Db {
 public:
  explicit PgDb(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      std::string why = PQerrorMessage(conn_);
      PQfinish(conn_);
      throw DbError("cannot connect: " + why);
    }
    Exec("SET client_min_messages = warning");
  }
  ~PgDb() override { PQfinish(conn_); }

  std::vector<DbRow> Query(const std::string& sql, const std::vector<DbValue>& params) override {
    // '?' becomes $1, $2 …; our statements hold no '?' inside string literals.
    std::string text;
    text.reserve(sql.size() + 8);
    int n = 0;
    for (char c : sql) {
      if (c == '?')
        text += "$" + std::to_string(++n);
      else
        text += c;
    }
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    PGresult* r = PQexecParams(conn_, text.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
      std::string why = PQresultErrorMessage(r);
      PQclear(r);
      throw DbError(why);
    }
    std::vector<DbRow> rows;
    for (int i = 0, nr = PQntuples(r); i < nr; ++i) {
      DbRow row;
      for (int c = 0, nc = PQnfields(r); c < nc; ++c) {
        if (PQgetisnull(r, i, c))
          row.emplace_back(std::nullopt);
        else
          row.emplace_back(std::string(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c))));
      }
      rows.push_back(std::move(row));
    }
    PQclear(r);
    return rows;
  }
  std::string Dialect() const override { return "postgresql"; }
  void Begin() override { Exec("BEGIN"); }

 private:
  PGconn* conn_ = nullptr;
};

// Each step is run once, in order; a database records the last one it has. Types are the common
// ground of both databases (BIGINT, TEXT, DOUBLE PRECISION); ids are made by the server.
const char* const kMigrations[] = {
    R"(CREATE TABLE players (
         id TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE, created BIGINT NOT NULL))",
    R"(CREATE TABLE saves (
         player TEXT NOT NULL REFERENCES players(id), device TEXT NOT NULL, data TEXT NOT NULL,
         played_time DOUBLE PRECISION NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY (player, device)))",
    R"(CREATE TABLE levels (
         id TEXT PRIMARY KEY, author TEXT NOT NULL REFERENCES players(id), name TEXT NOT NULL,
         blob TEXT NOT NULL, size BIGINT NOT NULL, plays BIGINT NOT NULL DEFAULT 0, created BIGINT NOT NULL,
         seq BIGINT NOT NULL))",
    "CREATE INDEX levels_by_seq ON levels (seq DESC)",
    R"(CREATE TABLE runs (
         id TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players(id), blob TEXT NOT NULL,
         state TEXT NOT NULL, reason TEXT, board TEXT, won INTEGER, time DOUBLE PRECISION,
         stars INTEGER, parts INTEGER, created BIGINT NOT NULL, taken BIGINT))",
    "CREATE INDEX runs_by_state ON runs (state, created)",
    "CREATE INDEX runs_board ON runs (board, state, time)",
};

}  // namespace

std::unique_ptr<Db> Db::Open(const std::string& target) {
  if (target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0)
    return std::make_unique<PgDb>(target);
  return std::make_unique<SqliteDb>(target);
}

int SchemaVersion(Db& db) {
  auto rows = db.Query("SELECT MAX(version) FROM schema_version");
  return rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
}

void Migrate(Db& db) {
  // Two server processes starting at once on one PostgreSQL: the loser of the race retries.
  for (int attempt = 0;; ++attempt) {
    try {
      db.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)");
      Transaction t(db);
      if (db.Dialect() == "postgresql") db.Exec("LOCK TABLE schema_version IN EXCLUSIVE MODE");
      const int have = SchemaVersion(db);
      const int want = int(std::size(kMigrations));
      for (int v = have; v < want; ++v) {
        db.Exec(kMigrations[v]);
        db.Exec("INSERT INTO schema_version (version) VALUES (?)", {std::to_string(v + 1)});
      }
      t.Commit();
      return;
    } catch (const DbError&) {
      if (attempt >= 3) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(100 * (attempt + 1)));
    }
  }
}

}  // namespace cw::server
