#pragma once
// The disk under one folder as SQLite sees it, with faults a test can switch on and off: a file
// that is read-only or unreadable (another user's), a read-only folder, a full disk. The faults
// come back to SQLite the way the operating system reports them, so a test shows what the
// store does with them under any user, root included. While it lives it is SQLite's default
// file system; close every connection opened through it before it ends.
//   FaultyDisk disk(folder);
//   disk.SetFile("preferences.sqlite-wal", FaultyDisk::Fault::ReadOnly);
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>

namespace engine::testing {

class FaultyDisk {
public:
    enum class Fault {
        None,
        ReadOnly,    // opens for reading only; cannot be made when missing
        Unreadable,  // cannot be opened at all
        Full,        // what is there reads and is rewritten; nothing grows
    };

    explicit FaultyDisk(const std::string& folder);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // A file of the folder by name ("preferences.sqlite", "preferences.sqlite-wal").
    void SetFile(const std::string& name, Fault fault) { files[name] = fault; }
    // The folder: ReadOnly (no file is made or removed in it) or Full (no file in it grows).
    void SetFolder(Fault fault) { folderFault = fault; }
    // Writes and growths refused so far.
    int Refused() const { return refused; }
    // How often a file of the folder was synced to the disk ("preferences.sqlite-wal").
    int Syncs(const std::string& name) const {
        auto it = syncs.find(name);
        return it == syncs.end() ? 0 : it->second;
    }

    // For the file system's callbacks.
    Fault FileFault(const char* path) const {
        if (!InFolder(path)) return Fault::None;
        auto it = files.find(std::string(path + folder.size() + 1));
        return it == files.end() ? Fault::None : it->second;
    }
    bool InFolder(const char* path) const {
        return path && std::strncmp(path, folder.c_str(), folder.size()) == 0 && path[folder.size()] == '/';
    }
    Fault FolderFault() const { return folderFault; }
    void CountRefusal() { ++refused; }
    void CountSync(const char* path) {
        if (InFolder(path)) ++syncs[std::string(path + folder.size() + 1)];
    }

private:
    std::string folder;
    std::map<std::string, Fault> files;
    Fault folderFault = Fault::None;
    int refused = 0;
    std::map<std::string, int> syncs;
    sqlite3_vfs* real = nullptr;
};

namespace faulty_disk {

// The one disk installed now; its file system wraps SQLite's own.
inline FaultyDisk* installed = nullptr;
inline sqlite3_vfs* realVfs = nullptr;

struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;  // the wrapped file, in the memory right after this one
    const char* path;    // SQLite keeps the name alive until the file is closed
    bool readOnly;
};

inline sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }
inline ShimFile* Shim(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file); }

inline bool Exists(const char* path) { return path && access(path, F_OK) == 0; }

inline int64_t SizeOnDisk(const std::string& path) {
    struct stat s{};
    return stat(path.c_str(), &s) == 0 ? int64_t(s.st_size) : -1;
}

inline bool Grows(sqlite3_file* file, int64_t end) {
    sqlite3_int64 size = 0;
    if (Real(file)->pMethods->xFileSize(Real(file), &size) != SQLITE_OK) return true;
    return end > size;
}

inline bool IsFull(const ShimFile* file) {
    if (!installed || !installed->InFolder(file->path)) return false;
    return installed->FolderFault() == FaultyDisk::Fault::Full ||
           installed->FileFault(file->path) == FaultyDisk::Fault::Full;
}

// ---------------------------------------------------------------- files

inline int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
inline int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
inline int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (Shim(f)->readOnly) return SQLITE_READONLY;
    if (IsFull(Shim(f)) && Grows(f, at + n)) {
        installed->CountRefusal();
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (IsFull(Shim(f)) && Grows(f, size)) {
        installed->CountRefusal();
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
    if (installed) installed->CountSync(Shim(f)->path);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
inline int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
inline int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
inline int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
inline int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
inline int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
inline int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// The shared-memory file ("-shm") is made and grown inside the wrapped file system, so its
// faults are told here: it cannot be made in a read-only folder, nor grown on a full disk.
inline int ShmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out) {
    ShimFile* shim = Shim(f);
    if (installed && installed->InFolder(shim->path)) {
        const std::string shm = std::string(shim->path) + "-shm";
        const int64_t size = SizeOnDisk(shm);
        const int64_t needed = int64_t(region + 1) * regionSize;
        const FaultyDisk::Fault fault = installed->FileFault(shm.c_str());
        if (size < 0 && (installed->FolderFault() == FaultyDisk::Fault::ReadOnly ||
                         fault == FaultyDisk::Fault::ReadOnly || fault == FaultyDisk::Fault::Unreadable))
            return SQLITE_CANTOPEN;
        if (extend && size < needed && (installed->FolderFault() == FaultyDisk::Fault::Full || IsFull(shim))) {
            installed->CountRefusal();
            return SQLITE_IOERR_SHMSIZE;
        }
    }
    return Real(f)->pMethods->xShmMap(Real(f), region, regionSize, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
inline void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
inline int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
inline int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
inline int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

inline const sqlite3_io_methods kMethods = {3,         Close,       Read,     Write,      Truncate,   Sync,
                                     FileSize,  Lock,        Unlock,   CheckReservedLock,     FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
                                     Fetch,     Unfetch};

// ---------------------------------------------------------------- the file system

inline int Open(sqlite3_vfs*, const char* path, sqlite3_file* file, int flags, int* outFlags) {
    ShimFile* shim = Shim(file);
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->path = path;
    shim->readOnly = false;
    int realFlags = flags;
    if (installed && installed->InFolder(path)) {
        const FaultyDisk::Fault fault = installed->FileFault(path);
        const bool exists = Exists(path);
        if (fault == FaultyDisk::Fault::Unreadable) return SQLITE_CANTOPEN;
        if ((flags & SQLITE_OPEN_READWRITE) && fault == FaultyDisk::Fault::ReadOnly) {
            if (!exists) return SQLITE_CANTOPEN;
            realFlags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        if (!exists && installed->FolderFault() == FaultyDisk::Fault::ReadOnly) return SQLITE_CANTOPEN;
    }
    int rc = realVfs->xOpen(realVfs, path, shim->real, realFlags, outFlags);
    if (rc != SQLITE_OK) return rc;
    shim->readOnly = (realFlags & SQLITE_OPEN_READONLY) != 0 && (flags & SQLITE_OPEN_READWRITE) != 0;
    if (outFlags && shim->readOnly) *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    shim->base.pMethods = &kMethods;
    return SQLITE_OK;
}

inline int Delete(sqlite3_vfs*, const char* path, int syncDir) {
    if (installed && installed->InFolder(path) && installed->FolderFault() == FaultyDisk::Fault::ReadOnly)
        return SQLITE_IOERR_DELETE;
    return realVfs->xDelete(realVfs, path, syncDir);
}

inline int Access(sqlite3_vfs*, const char* path, int flags, int* out) {
    int rc = realVfs->xAccess(realVfs, path, flags, out);
    if (rc != SQLITE_OK || !installed || !installed->InFolder(path)) return rc;
    const FaultyDisk::Fault fault = installed->FileFault(path);
    if (flags == SQLITE_ACCESS_READWRITE &&
        (fault == FaultyDisk::Fault::ReadOnly || fault == FaultyDisk::Fault::Unreadable))
        *out = 0;
    return rc;
}

inline int FullPathname(sqlite3_vfs*, const char* path, int size, char* out) {
    return realVfs->xFullPathname(realVfs, path, size, out);
}
inline void* DlOpen(sqlite3_vfs*, const char* path) { return realVfs->xDlOpen(realVfs, path); }
inline void DlError(sqlite3_vfs*, int n, char* out) { realVfs->xDlError(realVfs, n, out); }
inline void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return realVfs->xDlSym(realVfs, handle, symbol); }
inline void DlClose(sqlite3_vfs*, void* handle) { realVfs->xDlClose(realVfs, handle); }
inline int Randomness(sqlite3_vfs*, int n, char* out) { return realVfs->xRandomness(realVfs, n, out); }
inline int Sleep(sqlite3_vfs*, int micros) { return realVfs->xSleep(realVfs, micros); }
inline int CurrentTime(sqlite3_vfs*, double* out) { return realVfs->xCurrentTime(realVfs, out); }
inline int GetLastError(sqlite3_vfs*, int n, char* out) { return realVfs->xGetLastError(realVfs, n, out); }
inline int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return realVfs->xCurrentTimeInt64(realVfs, out); }

inline sqlite3_vfs shimVfs = {};

}  // namespace faulty_disk

inline FaultyDisk::FaultyDisk(const std::string& path) {
    char resolved[PATH_MAX];
    folder = realpath(path.c_str(), resolved) ? std::string(resolved) : path;  // as SQLite names its files
    using namespace faulty_disk;
    sqlite3_initialize();
    real = sqlite3_vfs_find(nullptr);
    realVfs = real;
    shimVfs = sqlite3_vfs{};
    shimVfs.iVersion = 2;
    shimVfs.szOsFile = int(sizeof(ShimFile)) + real->szOsFile;
    shimVfs.mxPathname = real->mxPathname;
    shimVfs.zName = "faulty-disk";
    shimVfs.xOpen = Open;
    shimVfs.xDelete = Delete;
    shimVfs.xAccess = Access;
    shimVfs.xFullPathname = FullPathname;
    shimVfs.xDlOpen = DlOpen;
    shimVfs.xDlError = DlError;
    shimVfs.xDlSym = DlSym;
    shimVfs.xDlClose = DlClose;
    shimVfs.xRandomness = Randomness;
    shimVfs.xSleep = Sleep;
    shimVfs.xCurrentTime = CurrentTime;
    shimVfs.xGetLastError = GetLastError;
    shimVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    installed = this;
    sqlite3_vfs_register(&shimVfs, 1);
}

inline FaultyDisk::~FaultyDisk() {
    using namespace faulty_disk;
    sqlite3_vfs_unregister(&shimVfs);
    sqlite3_vfs_register(real, 1);
    installed = nullptr;
}

}  // namespace engine::testing
