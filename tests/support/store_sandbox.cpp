/*
 * Gives a test its own settings folder and provides whole-file and child-process helpers.
 * StoreSandbox relies on member order: the folder exists before the constructor points the store
 * at it, and the destructor points the store away before the folder is deleted.
 */
#include "support/store_sandbox.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/store.h"

namespace kstest {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::string base;
    if (const char* t = std::getenv("KS_TEST_TMP"); t && *t) {
        base = t;
    } else {
        base = fs::temp_directory_path().string();
    }
    std::error_code ec;
    fs::create_directories(base, ec);
    for (;;) {
        std::string p = base + "/ks-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // A folder that already exists gives false without an error, so the loop tries the next
        // number; a real error aborts instead of looping forever.
        if (fs::create_directory(p, ec)) {
            path_ = fs::absolute(p).string();
            break;
        }
        if (ec) std::abort();
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload reports a failed removal without throwing from the destructor.
    fs::remove_all(path_, ec);
}

StoreSandbox::StoreSandbox() {
    ::setenv("KS_CONFIG_DIR", tmp_.path().c_str(), 1);
    plat::storeClearFailures();
    plat::storeSetDirectory(tmp_.path());
}

StoreSandbox::~StoreSandbox() {
    plat::storeClearFailures();
    plat::storeSetDirectory("/dev/null/no-store");  // afterwards nothing can be written anywhere
    ::unsetenv("KS_CONFIG_DIR");
}

std::string StoreSandbox::file() const { return plat::storeFilePath(); }
std::string StoreSandbox::readFile() const { return readWholeFile(file()); }
void StoreSandbox::writeFile(const std::string& text) const { writeWholeFile(file(), text); }

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void runChildren(int goFd, const std::vector<int>& pids) {
    // One byte per child, so three pids get three bytes and each reader can take its own.
    const std::string go(pids.size(), '\1');
    ASSERT_EQ(::write(goFd, go.data(), go.size()), ssize_t(go.size()));
    for (int pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child ended by a signal fails too, and the remaining children are still waited for.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

void writeWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace kstest
