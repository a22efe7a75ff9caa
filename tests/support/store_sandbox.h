// A private folder for the settings store of one test: the store (and the
// KS_CONFIG_DIR variable) point into a fresh temporary folder for the life of the
// sandbox, so no test ever reads or writes the user's real settings.
#pragma once

#include <string>
#include <vector>

#include "platform/store.h"

namespace kstest {

// A fresh folder under $KS_TEST_TMP (or the temp folder), removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class StoreSandbox {
public:
    StoreSandbox();
    ~StoreSandbox();
    const std::string& dir() const { return tmp_.path(); }
    std::string file() const;  // the store's file
    // Reads and writes the store file directly.
    std::string readFile() const;
    void writeFile(const std::string& text) const;

private:
    TempDir tmp_;
};

// Lets the child processes `pids`, each waiting to read a byte from the pipe
// end `goFd` writes, go together, and expects each to end with 0.
void runChildren(int goFd, const std::vector<int>& pids);

// Reads a whole file ("" when missing).
std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& text);

// The real disk under the settings store with every call passed on: a test's
// layer derives from it and changes the calls it watches.
struct DiskFiles : plat::StoreFiles {
    plat::StoreFiles& disk = plat::storeSystemFiles();
    int read(const std::string& p, size_t n, std::string* t) override { return disk.read(p, n, t); }
    int makeDirs(const std::string& d) override { return disk.makeDirs(d); }
    int writeFile(const std::string& p, const std::string& t) override { return disk.writeFile(p, t); }
    int rename(const std::string& a, const std::string& b) override { return disk.rename(a, b); }
    int swap(const std::string& a, const std::string& b, bool* displaced) override {
        return disk.swap(a, b, displaced);
    }
    std::string resolve(const std::string& p) override { return disk.resolve(p); }
    int remove(const std::string& p) override { return disk.remove(p); }
    bool exists(const std::string& p) override { return disk.exists(p); }
    int list(const std::string& d, std::vector<std::string>* n) override { return disk.list(d, n); }
    int lock(const std::string& p, int w, int* h) override { return disk.lock(p, w, h); }
    int lockFolder(const std::string& d, int w, int* h) override { return disk.lockFolder(d, w, h); }
    void unlock(int h) override { disk.unlock(h); }
    bool lockShared(int h) override { return disk.lockShared(h); }
    std::string owner(const std::string& p) override { return disk.owner(p); }
    int keepPermissions(const std::string& like, const std::string& p) override {
        return disk.keepPermissions(like, p);
    }
};

}  // namespace kstest
