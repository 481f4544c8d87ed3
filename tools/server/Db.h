#pragma once
// One SQL connection behind one small interface, so the server's queries are written once and
// run on SQLite (one machine) or PostgreSQL (several server processes beside one database).
// Statements use '?' placeholders; the PostgreSQL side numbers them.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cw::server {

/// A failed statement or connection; the message is the database's own, for the log only.
struct DbError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A parameter or a column value: text or SQL NULL. Numbers travel as their decimal text.
using DbValue = std::optional<std::string>;
using DbRow = std::vector<DbValue>;

class Db {
 public:
  virtual ~Db() = default;
  /// Runs one statement and returns its rows (none for a statement without results).
  virtual std::vector<DbRow> Query(const std::string& sql, const std::vector<DbValue>& params = {}) = 0;
  void Exec(const std::string& sql, const std::vector<DbValue>& params = {}) { Query(sql, params); }
  /// "sqlite" or "postgresql": the few statements that differ ask.
  virtual std::string Dialect() const = 0;
  /// BEGIN that takes the write lock at once on SQLite, so two writers never deadlock mid-way.
  virtual void Begin() = 0;
  void Commit() { Exec("COMMIT"); }
  void Rollback() noexcept;

  /// "postgresql://…" or "postgres://…" opens libpq; anything else is a SQLite file path.
  static std::unique_ptr<Db> Open(const std::string& target);
};

/// Commits at Commit(), rolls back when left another way.
class Transaction {
 public:
  explicit Transaction(Db& db) : db_(db) { db_.Begin(); }
  ~Transaction() {
    if (!done_) db_.Rollback();
  }
  void Commit() {
    db_.Commit();
    done_ = true;
  }

 private:
  Db& db_;
  bool done_ = false;
};

/// Brings the schema up to the newest version; the same migrations for both databases.
void Migrate(Db& db);
int SchemaVersion(Db& db);

}  // namespace cw::server
