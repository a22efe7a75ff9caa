// A private folder for the settings store of one test: the store (and the
// KS_CONFIG_DIR variable) point into a fresh temporary folder for the life of the
// sandbox, so no test ever reads or writes the user's real settings.
#pragma once

#include <string>
#include <vector>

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

}  // namespace kstest
