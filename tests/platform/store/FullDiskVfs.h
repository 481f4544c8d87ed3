#pragma once
// A SQLite file layer that plays a full disk: while `Full` is on, every write and every growth of
// a file fails as the disk would (SQLITE_FULL); everything else goes to the real layer.
#include <sqlite3.h>

namespace cw {

class FullDiskVfs {
 public:
  /// Makes the layer the default for connections opened from now on (once per process).
  static void Install() {
    if (real_) return;
    real_ = sqlite3_vfs_find(nullptr);
    shim_ = *real_;
    shim_.zName = "cw-full-disk";
    shim_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    shim_.xOpen = Open;
    shim_.xDelete = [](sqlite3_vfs*, const char* n, int d) { return real_->xDelete(real_, n, d); };
    shim_.xAccess = [](sqlite3_vfs*, const char* n, int f, int* o) { return real_->xAccess(real_, n, f, o); };
    shim_.xFullPathname = [](sqlite3_vfs*, const char* n, int sz, char* o) {
      return real_->xFullPathname(real_, n, sz, o);
    };
    sqlite3_vfs_register(&shim_, 1);
  }
  /// The disk is full for as long as one lives.
  struct Full {
    Full() { full_ = true; }
    ~Full() { full_ = false; }
  };

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* s = reinterpret_cast<File*>(f);
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    int rc = real_->xOpen(real_, name, s->real, flags, outFlags);
    s->base.pMethods = (rc == SQLITE_OK && s->real->pMethods) ? &methods_ : nullptr;
    return rc;
  }

  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_vfs shim_{};
  static inline bool full_ = false;
  static inline const sqlite3_io_methods methods_ = {
      1,
      [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
      [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); },
      [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return full_ ? SQLITE_FULL : R(f)->pMethods->xWrite(R(f), b, n, o);
      },
      [](sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); },
      [](sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
      [](sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); },
      [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); },
      [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
      [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); },
      [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
      [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // version 1: no shared memory, no mmap
  };
};

}  // namespace cw
