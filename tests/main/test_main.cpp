// The main of every test program: the program's services are handed to the lower
// layers once (as start-up does), then the tests run.
//
// CTest runs most cases a group at a time, one process for a group of a
// program's cases (tests/test_shards.cmake). Such a run is given a folder in
// KS_TEST_RESULTS, and each case leaves there a file of its own, named after the
// case, that CTest's entry for that case reads: "PASSED", "SKIPPED" or "FAILED"
// with the failures' places and messages. A case that starts writes "RUNNING"
// first, so a case that never finished reads as not passed. The group's process
// then ends with status 0 when every failure is a case's own (the cases' entries
// report them), and with the test run's status otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "program/mainx.h"

namespace {

class CaseResultFiles : public ::testing::EmptyTestEventListener {
public:
    explicit CaseResultFiles(std::string dir) : dir_(std::move(dir)) {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
    }

    int failedCases() const { return failedCases_; }

    // The file of a case: its full name, a '/' of a parameterised name as '%'.
    std::string fileOf(const ::testing::TestInfo& info) const {
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        for (char& c : name) {
            if (c == '/') c = '%';
        }
        return dir_ + "/" + name;
    }

    void OnTestStart(const ::testing::TestInfo& info) override {
        std::ofstream(fileOf(info), std::ios::trunc) << "RUNNING\n";
    }

    void OnTestEnd(const ::testing::TestInfo& info) override {
        const ::testing::TestResult* r = info.result();
        std::ofstream out(fileOf(info), std::ios::trunc);
        if (r->Failed()) {
            ++failedCases_;
            out << "FAILED\n";
            for (int i = 0; i < r->total_part_count(); ++i) {
                const ::testing::TestPartResult& part = r->GetTestPartResult(i);
                if (!part.failed()) continue;
                out << (part.file_name() ? part.file_name() : "unknown file") << ":" << part.line_number()
                    << ": Failure\n"
                    << part.message() << "\n";
            }
        } else if (r->Skipped()) {
            out << "SKIPPED\n";
        } else {
            out << "PASSED\n";
        }
    }

private:
    std::string dir_;
    int failedCases_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ksInstallServices();
    CaseResultFiles* results = nullptr;
    if (const char* dir = std::getenv("KS_TEST_RESULTS"); dir != nullptr && *dir != '\0') {
        results = new CaseResultFiles(dir);
        ::testing::UnitTest::GetInstance()->listeners().Append(results);  // owned by GoogleTest
    }
    const int status = RUN_ALL_TESTS();
    const bool failedOutsideCases = ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
    if (results != nullptr && status != 0 && results->failedCases() > 0 && !failedOutsideCases) {
        return 0;
    }
    return status;
}
