// The persistent store: values, keys, the text file, atomic writes and the
// handling of files that are damaged or cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store.h"
#include "support/store_sandbox.h"

namespace store_test {

namespace {

namespace fs = std::filesystem;
using plat::StoreKey;
using plat::StoreType;

constexpr const char* kSetting = "Software\\QUELT\\KS3030\\Setting";

class StoreTest : public ::testing::Test {
protected:
    kstest::StoreSandbox box;

    StoreKey create(const char* path, bool* created = nullptr) {
        StoreKey k;
        EXPECT_EQ(plat::storeCreateKey(path, &k, created), plat::STORE_OK) << path;
        return k;
    }

    std::vector<std::string> filesInDir() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(box.dir())) out.push_back(e.path().filename().string());
        return out;
    }
};

std::string queryString(const StoreKey& k, const char* name) {
    uint32_t size = 0;
    StoreType type = StoreType::None;
    if (plat::storeQueryValue(k, name, &type, nullptr, &size) != plat::STORE_OK) return "<missing>";
    EXPECT_EQ(type, StoreType::String);
    std::string buf(size, '?');
    EXPECT_EQ(plat::storeQueryValue(k, name, &type, buf.data(), &size), plat::STORE_OK);
    EXPECT_EQ(buf.back(), '\0');
    buf.pop_back();
    return buf;
}

std::string queryBinary(const StoreKey& k, const char* name) {
    uint32_t size = 0;
    StoreType type = StoreType::None;
    if (plat::storeQueryValue(k, name, &type, nullptr, &size) != plat::STORE_OK) return "<missing>";
    EXPECT_EQ(type, StoreType::Binary);
    std::string buf(size, '?');
    EXPECT_EQ(plat::storeQueryValue(k, name, &type, buf.data(), &size), plat::STORE_OK);
    return buf;
}

TEST_F(StoreTest, EveryValueTypeSurvivesTheFile) {
    std::string allBytes;
    for (int i = 0; i < 256; ++i) allBytes.push_back(static_cast<char>(i));
    const std::vector<std::string> strings = {
        "",
        "plain",
        "line one\nline two\r\n\ttabbed",
        "key = value == \"quoted\" [section] \\back\\slash # not a comment ; nor this",
        "ﾌﾟﾗｲﾏﾘ ﾃﾞｨｽﾌﾟﾚｲ ﾄﾞﾗｲﾊﾞ (display)",
        std::string("nul\0inside", 10),
        "\x80\xff\xc3 broken utf-8 \xe3\x81",
        allBytes.substr(1),  // every byte but the NUL that ends a string
    };
    const std::vector<uint32_t> dwords = {0, 1, 4, 100, 0xFFFF, 0x10000, 0xC8CBD0CD, 0xFFFFFFFFu};
    {
        StoreKey k = create(kSetting);
        for (size_t i = 0; i < strings.size(); ++i) {
            ASSERT_EQ(plat::storeSetString(k, ("s" + std::to_string(i)).c_str(), strings[i]), plat::STORE_OK);
        }
        for (size_t i = 0; i < dwords.size(); ++i) {
            ASSERT_EQ(plat::storeSetDword(k, ("d" + std::to_string(i)).c_str(), dwords[i]), plat::STORE_OK);
        }
        ASSERT_EQ(plat::storeSetBinary(k, "all bytes", allBytes.data(), 256), plat::STORE_OK);
        ASSERT_EQ(plat::storeSetBinary(k, "empty", nullptr, 0), plat::STORE_OK);
        ASSERT_EQ(plat::storeSetDword(k, "name with = and \"quotes\"\n", 7), plat::STORE_OK);
    }
    plat::storeReload();  // from the file from here on
    StoreKey k;
    ASSERT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(queryString(k, ("s" + std::to_string(i)).c_str()), strings[i]) << "string " << i;
    }
    for (size_t i = 0; i < dwords.size(); ++i) {
        uint32_t v = 0;
        ASSERT_EQ(plat::storeQueryDword(k, ("d" + std::to_string(i)).c_str(), &v), plat::STORE_OK);
        EXPECT_EQ(v, dwords[i]);
    }
    EXPECT_EQ(queryBinary(k, "all bytes"), allBytes);
    EXPECT_EQ(queryBinary(k, "empty"), "");
    uint32_t v = 0;
    EXPECT_EQ(plat::storeQueryDword(k, "name with = and \"quotes\"\n", &v), plat::STORE_OK);
    EXPECT_EQ(v, 7u);

    // The file is readable text: UTF-8 kept as it is, small numbers in decimal.
    std::string text = box.readFile();
    EXPECT_NE(text.find("[Software\\QUELT\\KS3030\\Setting]\n"), std::string::npos);
    EXPECT_NE(text.find("\"d2\" = dword 4\n"), std::string::npos);
    EXPECT_NE(text.find("\"d6\" = dword 0xC8CBD0CD\n"), std::string::npos);
    EXPECT_NE(text.find("\"s4\" = string \"ﾌﾟﾗｲﾏﾘ ﾃﾞｨｽﾌﾟﾚｲ ﾄﾞﾗｲﾊﾞ (display)\"\n"), std::string::npos);
    EXPECT_NE(text.find("\"s2\" = string \"line one\\nline two\\r\\n\\ttabbed\"\n"), std::string::npos);
    // Keys that only hold subkeys are not written as sections of their own.
    EXPECT_EQ(text.find("[Software]"), std::string::npos);
}

TEST_F(StoreTest, QueryReportsSizeFirstAndReadsOnlyWhatFits) {
    StoreKey k = create(kSetting);
    const unsigned char bytes[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(plat::storeSetBinary(k, "bin", bytes, 5), plat::STORE_OK);
    ASSERT_EQ(plat::storeSetString(k, "str", "abc"), plat::STORE_OK);

    StoreType type = StoreType::None;
    uint32_t size = 0;
    ASSERT_EQ(plat::storeQueryValue(k, "bin", &type, nullptr, &size), plat::STORE_OK);
    EXPECT_EQ(type, StoreType::Binary);
    EXPECT_EQ(size, 5u);
    ASSERT_EQ(plat::storeQueryValue(k, "str", &type, nullptr, &size), plat::STORE_OK);
    EXPECT_EQ(type, StoreType::String);
    EXPECT_EQ(size, 4u);  // with its NUL

    // A larger buffer: the value lands in its first bytes, the rest stays.
    unsigned char big[8];
    std::memset(big, 0xEE, sizeof big);
    size = sizeof big;
    ASSERT_EQ(plat::storeQueryValue(k, "bin", &type, big, &size), plat::STORE_OK);
    EXPECT_EQ(size, 5u);
    const unsigned char expectBig[8] = {1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(std::memcmp(big, expectBig, 8), 0);

    // A smaller buffer: nothing is written and the needed size comes back.
    unsigned char small[4];
    std::memset(small, 0xEE, sizeof small);
    size = sizeof small;
    EXPECT_EQ(plat::storeQueryValue(k, "bin", &type, small, &size), plat::STORE_MORE_DATA);
    EXPECT_EQ(size, 5u);
    for (unsigned char c : small) EXPECT_EQ(c, 0xEE);
    char str3[3] = {'x', 'x', 'x'};
    size = 3;
    EXPECT_EQ(plat::storeQueryValue(k, "str", &type, str3, &size), plat::STORE_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(str3[0], 'x');

    // A DWORD read of a value of another type or size finds nothing.
    uint32_t v = 123;
    EXPECT_EQ(plat::storeQueryDword(k, "bin", &v), plat::STORE_NOT_FOUND);
    EXPECT_EQ(plat::storeQueryDword(k, "missing", &v), plat::STORE_NOT_FOUND);
    EXPECT_EQ(v, 123u);
}

TEST_F(StoreTest, CreateTellsNewFromExistingAndIgnoresCase) {
    bool created = false;
    create(kSetting, &created);
    EXPECT_TRUE(created);
    create(kSetting, &created);
    EXPECT_FALSE(created);
    create("software\\quelt\\ks3030\\SETTING", &created);
    EXPECT_FALSE(created);
    // The parents came into being with it.
    StoreKey k;
    EXPECT_EQ(plat::storeOpenKey("Software\\QUELT\\KS3030", &k), plat::STORE_OK);
    EXPECT_EQ(plat::storeOpenKey("Software\\QUELT\\KS3030\\Ranking", &k), plat::STORE_NOT_FOUND);
    EXPECT_FALSE(k.open);
    // Creating an existing key writes nothing: a failing write is not noticed.
    plat::storeFailNext(plat::StoreOp::Write);
    EXPECT_EQ(plat::storeCreateKey(kSetting, &k, &created), plat::STORE_OK);
    EXPECT_FALSE(created);
    plat::storeClearFailures();
    // Value names ignore case too, and keep the case first written.
    ASSERT_EQ(plat::storeSetDword(k, "Difficulty", 3), plat::STORE_OK);
    ASSERT_EQ(plat::storeSetDword(k, "DIFFICULTY", 5), plat::STORE_OK);
    uint32_t v = 0;
    EXPECT_EQ(plat::storeQueryDword(k, "difficulty", &v), plat::STORE_OK);
    EXPECT_EQ(v, 5u);
    EXPECT_NE(box.readFile().find("\"Difficulty\" = dword 5"), std::string::npos);
}

TEST_F(StoreTest, DeleteTakesSubkeysButNotNeighbours) {
    create("A\\B\\C\\D");
    StoreKey b = create("A\\B");
    ASSERT_EQ(plat::storeSetDword(b, "v", 1), plat::STORE_OK);
    create("A\\B2");
    create("A\\B!x");  // sorts between "A\B" and its subkeys
    create("A\\C");

    EXPECT_EQ(plat::storeDeleteKey("a\\b"), plat::STORE_OK);
    EXPECT_EQ(plat::storeDeleteKey("A\\B"), plat::STORE_NOT_FOUND);
    plat::storeReload();
    StoreKey k;
    for (const char* gone : {"A\\B", "A\\B\\C", "A\\B\\C\\D"}) {
        EXPECT_EQ(plat::storeOpenKey(gone, &k), plat::STORE_NOT_FOUND) << gone;
    }
    for (const char* kept : {"A", "A\\B2", "A\\B!x", "A\\C"}) {
        EXPECT_EQ(plat::storeOpenKey(kept, &k), plat::STORE_OK) << kept;
    }
    // A handle to a deleted key finds nothing and writes nothing.
    uint32_t v;
    EXPECT_EQ(plat::storeQueryDword(b, "v", &v), plat::STORE_NOT_FOUND);
    EXPECT_EQ(plat::storeSetDword(b, "v", 2), plat::STORE_NOT_FOUND);
    EXPECT_EQ(plat::storeDeleteKey(""), plat::STORE_INVALID);
}

TEST_F(StoreTest, HandEditedFileIsRead) {
    box.writeFile(
        "; a comment\r\n"
        "# another\r\n"
        "\r\n"
        "  [Software\\QUELT\\KS3030\\Setting]  \r\n"
        "\"Difficulty\"=dword 0x7\r\n"
        "  \"VS_CPU\"   =   dword 3   \r\n"
        "[software\\quelt\\ks3030\\setting]\r\n"  // the same key again: merged
        "\"Name\" = string \"a\\x41\\tb\"\r\n"
        "\"Bin\" = binary 00 ff 10\r\n"
        "[Weird%5B%25%5D\\Key]\n");
    StoreKey k;
    ASSERT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
    uint32_t v = 0;
    EXPECT_EQ(plat::storeQueryDword(k, "Difficulty", &v), plat::STORE_OK);
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(plat::storeQueryDword(k, "VS_CPU", &v), plat::STORE_OK);
    EXPECT_EQ(v, 3u);
    EXPECT_EQ(queryString(k, "Name"), "aA\tb");
    EXPECT_EQ(queryBinary(k, "Bin"), std::string("\x00\xff\x10", 3));
    EXPECT_EQ(plat::storeOpenKey("Weird[%]\\Key", &k), plat::STORE_OK);
    // Written back with the section name escaped the same way.
    bool created;
    create("Other", &created);
    EXPECT_NE(box.readFile().find("[Weird%5b%25%5d\\Key]"), std::string::npos);
}

// A line that cannot be read costs that line alone (a section line takes the
// values under it along): it is reported once with its number and the file,
// every other line is kept, the file as it was is kept beside it, and what was
// kept is written back.
TEST_F(StoreTest, EachBadLineCostsOnlyThatLine) {
    const std::string head = "[Software\\QUELT\\KS3030\\Setting]\n\"Difficulty\" = dword 6\n";
    const std::string tail = "[Software\\QUELT\\KS3030\\SpFlags]\n\"Zhal\" = dword 1\n";
    struct Case {
        std::string bad;   // the damaged lines between head and tail
        const char* says;  // what the report says of line 3
        bool vsCpuKept;    // a good value after the damage (under a bad section line it goes too)
    } cases[] = {
        {"this is not a store\n", "line 3: not a section, value or comment; the line is left out", true},
        {std::string("\"a\" = dword 1\0\n", 15), "line 3: unexpected text after the value; the line is left out", true},
        {"\"a\" = dword\n", "line 3: bad dword; the line is left out", true},
        {"\"a\" = dword 4294967296\n", "line 3: dword out of range", true},
        {"\"a\" = dword 12abc\n", "line 3: unexpected text after the value", true},
        {"\"a\" = float 1.5\n", "line 3: unknown value type 'float'", true},
        {"\"ranking\" = binary 0g\n", "line 3: bad hex digit in binary data; the line is left out", true},
        {"\"a\" = binary 123\n", "line 3: odd number of hex digits", true},
        {"\"a\" = string \"unterminated\n", "line 3: unterminated string", true},
        {"\"a\" = string \"bad \\q escape\"\n", "line 3: unknown escape", true},
        {"\"a\" = string \"\x01\"\n", "line 3: control character in a string", true},
        {"[Setting\n\"b\" = dword 1\n",
         "line 3: unterminated section name; the section line and the 2 values under it are left out", false},
        {"[Set%zzting]\n", "line 3: bad %HH escape in a section name; the section line and the 1 value under it are left out", false},
        {"[Set%00ting]\n\"b\" = dword 1\n\"c\" = dword 2\n",
         "line 3: NUL in a section name; the section line and the 3 values under it are left out", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        plat::storeReload();
        for (const auto& f : filesInDir()) fs::remove(box.dir() + "/" + f);
        const std::string text = head + c.bad + "\"VS_CPU\" = dword 3\n" + tail;
        box.writeFile(text);

        testing::internal::CaptureStderr();
        StoreKey k;
        ASSERT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
        uint32_t v = 0;
        EXPECT_EQ(plat::storeQueryDword(k, "Difficulty", &v), plat::STORE_OK);
        EXPECT_EQ(v, 6u);
        EXPECT_EQ(plat::storeQueryDword(k, "VS_CPU", &v) == plat::STORE_OK, c.vsCpuKept);
        ASSERT_EQ(plat::storeOpenKey("Software\\QUELT\\KS3030\\SpFlags", &k), plat::STORE_OK);
        EXPECT_EQ(plat::storeQueryDword(k, "Zhal", &v), plat::STORE_OK);
        EXPECT_EQ(v, 1u);
        EXPECT_TRUE(plat::storeFileRead());
        const std::string err = testing::internal::GetCapturedStderr();

        // Said once, naming the file and the line.
        EXPECT_NE(err.find(box.file() + ": " + c.says), std::string::npos) << err;
        EXPECT_EQ(err.find("line 3:"), err.rfind("line 3:")) << err;
        // The file as it was is kept beside the one written back without the line.
        std::string aside;
        for (const auto& f : filesInDir())
            if (f.rfind("settings.ini.corrupt-", 0) == 0) aside = f;
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(kstest::readWholeFile(box.dir() + "/" + aside), text);
        EXPECT_NE(err.find("kept in " + box.dir() + "/" + aside), std::string::npos) << err;
        const std::string written = box.readFile();
        EXPECT_NE(written.find("\"Difficulty\" = dword 6"), std::string::npos) << written;
        EXPECT_NE(written.find("\"Zhal\" = dword 1"), std::string::npos) << written;
        // The next start finds a clean file and says nothing.
        plat::storeReload();
        testing::internal::CaptureStderr();
        ASSERT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// Garbage throughout: each line is said up to a bound, then one line counts the rest.
TEST_F(StoreTest, ManyBadLinesAreSaidUpToABound) {
    std::string text;
    for (int i = 0; i < 50; ++i) text += "garbage\n";
    box.writeFile(text + "[A]\n\"v\" = dword 3\n");
    testing::internal::CaptureStderr();
    StoreKey k;
    ASSERT_EQ(plat::storeOpenKey("A", &k), plat::STORE_OK);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 20: not a section"), std::string::npos) << err;
    EXPECT_EQ(err.find("line 21: not a section"), std::string::npos) << err;
    EXPECT_NE(err.find("and 30 more lines are left out"), std::string::npos) << err;
}

// Two faults are taken in stride, each reported once with its line and the
// file: a last line cut in two (the file ends inside it) is left out, and a
// value given twice keeps its first. A cut last line that still reads is kept.
TEST_F(StoreTest, CutLastLineAndRepeatedValuesKeepWhatCameFirst) {
    const std::string head = "[Software\\QUELT\\KS3030\\Setting]\n\"Difficulty\" = dword 4\n";
    struct Case {
        std::string text;
        const char* says;  // "" for nothing
        uint32_t difficulty;
        bool vsCpu;  // "VS_CPU" read
        bool leftOut = false;  // a line was left out: the file as it was is kept beside it
    } cases[] = {
        {head + "\"VS_CPU\" = dwo", "line 3: the file ends inside this line", 4, false, true},
        {head + "\"VS_CPU\" = dword 3", "", 4, true},
        {head + "\"difficulty\" = dword 7\n", "line 3: \"difficulty\" is given again (first at line 2); the first is kept",
         4, false},
        {head + "[software\\quelt\\ks3030\\setting]\n\"Difficulty\" = dword 7\n\"VS_CPU\" = dword 3\n",
         "line 3: the section [Software\\QUELT\\KS3030\\Setting] is given again (first at line 1); its values join "
         "the first's",
         4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        plat::storeReload();
        box.writeFile(c.text);
        testing::internal::CaptureStderr();
        StoreKey k;
        ASSERT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
        plat::storeReport("a report of the caller's");
        plat::storeReport("a report of the caller's");
        EXPECT_TRUE(plat::storeFileRead());
        const std::string err = testing::internal::GetCapturedStderr();
        uint32_t v = 0;
        EXPECT_EQ(plat::storeQueryDword(k, "Difficulty", &v), plat::STORE_OK);
        EXPECT_EQ(v, c.difficulty);
        EXPECT_EQ(plat::storeQueryDword(k, "VS_CPU", &v) == plat::STORE_OK, c.vsCpu);
        if (*c.says) {
            EXPECT_NE(err.find(box.file() + ": " + c.says), std::string::npos) << err;
            EXPECT_EQ(err.find(c.says), err.rfind(c.says)) << err;
        }
        EXPECT_NE(err.find(box.file() + ": a report of the caller's\n"), std::string::npos) << err;
        EXPECT_EQ(err.find("a report of the caller's"), err.rfind("a report of the caller's")) << err;
        EXPECT_EQ(filesInDir().size(), c.leftOut ? 3u : 2u) << "the file, its lock and a copy when a line was left out";
        for (const auto& f : filesInDir())
            if (f.rfind("settings.ini.corrupt-", 0) == 0) fs::remove(box.dir() + "/" + f);
    }
    // A first start read no file.
    plat::storeReload();
    fs::remove(box.file());
    EXPECT_FALSE(plat::storeFileRead());
}

TEST_F(StoreTest, OversizedFileIsRefused) {
    box.writeFile("[A]\n" + std::string(2u << 20, '#') + "\n");
    testing::internal::CaptureStderr();
    StoreKey k;
    EXPECT_EQ(plat::storeOpenKey("A", &k), plat::STORE_NOT_FOUND);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("larger than"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(box.file()));
}

TEST_F(StoreTest, InterruptedWriteLeavesTheOldFileWhole) {
    StoreKey k = create(kSetting);
    ASSERT_EQ(plat::storeSetDword(k, "Difficulty", 4), plat::STORE_OK);
    std::string before = box.readFile();

    plat::storeFailNext(plat::StoreOp::InterruptWrite);
    EXPECT_EQ(plat::storeSetDword(k, "Difficulty", 7), plat::STORE_WRITE_FAILED);
    // The new text reached the writer's own temporary file only.
    const std::string tmp = box.file() + ".tmp-" + std::to_string(::getpid());
    EXPECT_TRUE(fs::exists(tmp));
    EXPECT_NE(kstest::readWholeFile(tmp).find("dword 7"), std::string::npos);
    EXPECT_EQ(box.readFile(), before);

    // As after a restart: the old file loads; the leftover is cleared.
    plat::storeReload();
    uint32_t v = 0;
    ASSERT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
    EXPECT_EQ(plat::storeQueryDword(k, "Difficulty", &v), plat::STORE_OK);
    EXPECT_EQ(v, 4u);
    EXPECT_FALSE(fs::exists(tmp));
    // The next write goes through and takes the leftover's place.
    EXPECT_EQ(plat::storeSetDword(k, "Difficulty", 6), plat::STORE_OK);
    EXPECT_FALSE(fs::exists(tmp));
    plat::storeReload();
    EXPECT_EQ(plat::storeQueryDword(k, "Difficulty", &v), plat::STORE_OK);
    EXPECT_EQ(v, 6u);
}

// Stray temporary files (writes cut short, this program's or another's, and the
// single name of older versions) are removed when the store is read, whether or
// not the file they were to replace is there.
TEST_F(StoreTest, StrayTemporaryFileIsClearedOnStart) {
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile);
        fs::remove(box.file());
        if (withFile) box.writeFile("[A]\n\"v\" = dword 3\n");
        for (const char* suffix : {".tmp", ".tmp-1", ".tmp-77777"})
            kstest::writeWholeFile(box.file() + suffix, "[A]\n\"v\" = dwo");
        kstest::writeWholeFile(box.dir() + "/settings.ini.other", "kept");
        plat::storeReload();
        StoreKey k;
        EXPECT_EQ(plat::storeOpenKey("A", &k), withFile ? plat::STORE_OK : plat::STORE_NOT_FOUND);
        for (const char* suffix : {".tmp", ".tmp-1", ".tmp-77777"}) EXPECT_FALSE(fs::exists(box.file() + suffix));
        EXPECT_TRUE(fs::exists(box.dir() + "/settings.ini.other"));
        EXPECT_EQ(fs::exists(box.file()), withFile);
    }
}

// A batch is one atomic write of all its changes; undone whole when it is
// abandoned or its write fails.
TEST_F(StoreTest, BatchWritesItsChangesOnceOrNotAtAll) {
    StoreKey k = create(kSetting);
    ASSERT_EQ(plat::storeSetDword(k, "a", 1), plat::STORE_OK);
    const std::string before = box.readFile();
    const unsigned writes = plat::storeWriteCount();

    plat::storeBeginBatch();
    EXPECT_TRUE(plat::storeInBatch());
    StoreKey g;
    bool created = false;
    ASSERT_EQ(plat::storeCreateKey("Software\\QUELT\\KS3030\\Group", &g, &created), plat::STORE_OK);
    EXPECT_TRUE(created);
    for (const char* name : {"x", "y", "z"}) ASSERT_EQ(plat::storeSetDword(g, name, 9), plat::STORE_OK);
    ASSERT_EQ(plat::storeSetDword(k, "a", 2), plat::STORE_OK);
    // Seen in memory, not yet on disk.
    uint32_t v = 0;
    EXPECT_EQ(plat::storeQueryDword(g, "y", &v), plat::STORE_OK);
    EXPECT_EQ(box.readFile(), before);
    EXPECT_EQ(plat::storeWriteCount(), writes);
    EXPECT_EQ(plat::storeEndBatch(), plat::STORE_OK);
    EXPECT_FALSE(plat::storeInBatch());
    EXPECT_EQ(plat::storeWriteCount(), writes + 1);
    plat::storeReload();
    ASSERT_EQ(plat::storeOpenKey("Software\\QUELT\\KS3030\\Group", &g), plat::STORE_OK);
    EXPECT_EQ(plat::storeQueryDword(g, "z", &v), plat::STORE_OK);
    EXPECT_EQ(plat::storeQueryDword(k, "a", &v), plat::STORE_OK);
    EXPECT_EQ(v, 2u);

    // Nested: the inner batch abandoned takes back its own changes only; the
    // outer one writes once.
    const std::string after = box.readFile();
    plat::storeBeginBatch();
    ASSERT_EQ(plat::storeSetDword(k, "outer", 1), plat::STORE_OK);
    plat::storeBeginBatch();
    ASSERT_EQ(plat::storeSetDword(k, "inner", 1), plat::STORE_OK);
    EXPECT_EQ(plat::storeEndBatch(false), plat::STORE_OK);
    EXPECT_EQ(plat::storeQueryDword(k, "inner", &v), plat::STORE_NOT_FOUND);
    plat::storeBeginBatch();
    ASSERT_EQ(plat::storeSetDword(k, "kept", 1), plat::STORE_OK);
    EXPECT_EQ(plat::storeEndBatch(), plat::STORE_OK);
    EXPECT_EQ(box.readFile(), after);
    EXPECT_EQ(plat::storeEndBatch(), plat::STORE_OK);
    EXPECT_EQ(plat::storeWriteCount(), writes + 2);
    plat::storeReload();
    EXPECT_EQ(plat::storeQueryDword(k, "outer", &v), plat::STORE_OK);
    EXPECT_EQ(plat::storeQueryDword(k, "kept", &v), plat::STORE_OK);
    EXPECT_EQ(plat::storeQueryDword(k, "inner", &v), plat::STORE_NOT_FOUND);

    // A batch whose write fails leaves the store as it was before the batch.
    const std::string last = box.readFile();
    plat::storeBeginBatch();
    ASSERT_EQ(plat::storeSetDword(k, "lost", 1), plat::STORE_OK);
    ASSERT_EQ(plat::storeDeleteValue(k, "a"), plat::STORE_OK);
    plat::storeFailNext(plat::StoreOp::Write);
    EXPECT_EQ(plat::storeEndBatch(), plat::STORE_WRITE_FAILED);
    EXPECT_EQ(plat::storeQueryDword(k, "lost", &v), plat::STORE_NOT_FOUND);
    EXPECT_EQ(plat::storeQueryDword(k, "a", &v), plat::STORE_OK);
    EXPECT_EQ(box.readFile(), last);
    EXPECT_EQ(plat::storeEndBatch(), plat::STORE_INVALID);  // no batch open
}

// The store reaches the disk only through its file layer: a layer held in memory
// sees every write (and nothing lands on disk), and each write is a temporary
// file renamed over the store.
TEST_F(StoreTest, FileLayerCarriesEveryDiskOperation) {
    struct MemoryFiles final : plat::StoreFiles {
        std::map<std::string, std::string> files;
        std::vector<std::string> ops;
        int read(const std::string& path, size_t, std::string* text) override {
            ops.push_back("read " + fs::path(path).filename().string());
            auto it = files.find(path);
            if (it == files.end()) return ENOENT;
            *text = it->second;
            return 0;
        }
        int makeDirs(const std::string&) override { return 0; }
        int writeFile(const std::string& path, const std::string& text) override {
            ops.push_back("write " + fs::path(path).filename().string());
            files[path] = text;
            return 0;
        }
        int rename(const std::string& from, const std::string& to) override {
            ops.push_back("rename " + fs::path(from).filename().string());
            auto it = files.find(from);
            if (it == files.end()) return ENOENT;
            files[to] = it->second;
            files.erase(it);
            return 0;
        }
        int remove(const std::string& path) override { return files.erase(path) ? 0 : ENOENT; }
        bool exists(const std::string& path) override { return files.count(path) != 0; }
        int lock(const std::string& path, int* handle) override {
            ops.push_back("lock " + fs::path(path).filename().string());
            *handle = 1;
            return 0;
        }
        void unlock(int) override { ops.push_back("unlock"); }
    } mem;
    plat::storeSetFiles(&mem);
    StoreKey k = create(kSetting);
    ASSERT_EQ(plat::storeSetDword(k, "a", 5), plat::STORE_OK);
    plat::storeSetFiles(nullptr);
    EXPECT_FALSE(fs::exists(box.file()));
    // Each write reads the file again under the folder's lock and writes its own
    // temporary file.
    const std::string tmp = "settings.ini.tmp-" + std::to_string(::getpid());
    EXPECT_EQ(mem.ops, (std::vector<std::string>{"lock settings.lock", "read settings.ini", "unlock",
                                                 "lock settings.lock", "read settings.ini", "write " + tmp,
                                                 "rename " + tmp, "unlock", "lock settings.lock",
                                                 "read settings.ini", "write " + tmp, "rename " + tmp, "unlock"}));
    ASSERT_EQ(mem.files.count(box.file()), 1u);
    EXPECT_NE(mem.files[box.file()].find("\"a\" = dword 5"), std::string::npos);
}

TEST_F(StoreTest, FailedWriteChangesNothing) {
    StoreKey k = create(kSetting);
    ASSERT_EQ(plat::storeSetDword(k, "a", 1), plat::STORE_OK);

    plat::storeFailNext(plat::StoreOp::Write);
    EXPECT_EQ(plat::storeSetDword(k, "a", 2), plat::STORE_WRITE_FAILED);
    plat::storeFailNext(plat::StoreOp::Write);
    bool created = true;
    StoreKey r;
    EXPECT_EQ(plat::storeCreateKey("Software\\QUELT\\KS3030\\Ranking", &r, &created), plat::STORE_WRITE_FAILED);
    EXPECT_FALSE(created);
    EXPECT_FALSE(r.open);
    plat::storeFailNext(plat::StoreOp::Write);
    EXPECT_EQ(plat::storeDeleteKey(kSetting), plat::STORE_WRITE_FAILED);

    // Memory and file agree on the state before the failures.
    for (int pass = 0; pass < 2; ++pass) {
        uint32_t v = 0;
        ASSERT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
        EXPECT_EQ(plat::storeQueryDword(k, "a", &v), plat::STORE_OK);
        EXPECT_EQ(v, 1u);
        EXPECT_EQ(plat::storeOpenKey("Software\\QUELT\\KS3030\\Ranking", &r), plat::STORE_NOT_FOUND);
        plat::storeReload();
    }
}

TEST_F(StoreTest, InjectedFailuresHitTheChosenCall) {
    StoreKey k = create(kSetting);
    plat::storeFailNext(plat::StoreOp::Set, 1);  // the second write of a value fails
    EXPECT_EQ(plat::storeSetDword(k, "a", 1), plat::STORE_OK);
    EXPECT_EQ(plat::storeSetDword(k, "b", 2), plat::STORE_FAILED);
    EXPECT_EQ(plat::storeSetDword(k, "c", 3), plat::STORE_OK);

    plat::storeFailNext(plat::StoreOp::Open);
    EXPECT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_FAILED);
    EXPECT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
    plat::storeFailNext(plat::StoreOp::Create);
    EXPECT_EQ(plat::storeCreateKey("X", &k, nullptr), plat::STORE_FAILED);
    plat::storeFailNext(plat::StoreOp::Delete);
    EXPECT_EQ(plat::storeDeleteKey(kSetting), plat::STORE_FAILED);
    EXPECT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
    plat::storeFailNext(plat::StoreOp::Delete);
    plat::storeClearFailures();
    EXPECT_EQ(plat::storeDeleteKey(kSetting), plat::STORE_OK);
}

TEST_F(StoreTest, UnwritableFolderKeepsTheStoreUsable) {
    // A folder that cannot be made (its parent is a file): writes fail even for root.
    std::string blocker = box.dir() + "/blocker";
    kstest::writeWholeFile(blocker, "x");
    plat::storeSetDirectory(blocker + "/config");

    testing::internal::CaptureStderr();
    StoreKey k;
    EXPECT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_NOT_FOUND);
    bool created = true;
    EXPECT_EQ(plat::storeCreateKey(kSetting, &k, &created), plat::STORE_WRITE_FAILED);
    EXPECT_FALSE(created);
    EXPECT_EQ(plat::storeCreateKey(kSetting, &k, &created), plat::STORE_WRITE_FAILED);
    std::string err = testing::internal::GetCapturedStderr();
    // One report, not one per call.
    EXPECT_NE(err.find(blocker), std::string::npos) << err;
    EXPECT_EQ(err.find("settings store"), err.rfind("settings store")) << err;
}

TEST_F(StoreTest, UnreadableFileIsLeftAlone) {
    fs::create_directory(box.file());  // something that cannot be read as a file
    testing::internal::CaptureStderr();
    StoreKey k;
    EXPECT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_NOT_FOUND);
    EXPECT_EQ(plat::storeCreateKey(kSetting, &k, nullptr), plat::STORE_WRITE_FAILED);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("leaving the file alone"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory(box.file()));
    EXPECT_FALSE(fs::exists(box.file() + ".tmp-" + std::to_string(::getpid())));
    // Once it is readable again (here: gone), the store works as usual.
    fs::remove(box.file());
    plat::storeReload();
    EXPECT_EQ(plat::storeCreateKey(kSetting, &k, nullptr), plat::STORE_OK);
}

// A named pipe (or anything else that is not a regular file) in the file's place
// is refused at once with a message, not waited on, and left alone.
TEST_F(StoreTest, NamedPipeIsRefusedNotWaitedOn) {
    ASSERT_EQ(::mkfifo(box.file().c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    StoreKey k;
    EXPECT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_NOT_FOUND);
    EXPECT_EQ(plat::storeCreateKey(kSetting, &k, nullptr), plat::STORE_WRITE_FAILED);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "settings store: cannot read " + box.file() +
                       " (not a regular file); using default settings and leaving the file alone\n");
    EXPECT_TRUE(fs::is_fifo(box.file()));
    fs::remove(box.file());
}

TEST_F(StoreTest, LocationFollowsTheOverrideThenTheEnvironment) {
    EXPECT_EQ(plat::storeDirectory(), box.dir());
    EXPECT_EQ(plat::storeFilePath(), box.dir() + "/settings.ini");

    const char* oldHome = std::getenv("HOME");
    std::string home = oldHome ? oldHome : "";
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    std::string xdg = oldXdg ? oldXdg : "";
    plat::storeSetDirectory("");
    ::setenv("KS_CONFIG_DIR", "/some/where", 1);
    EXPECT_EQ(plat::storeDirectory(), "/some/where");
    ::unsetenv("KS_CONFIG_DIR");
    ::setenv("XDG_CONFIG_HOME", "/xdg/conf", 1);
    EXPECT_EQ(plat::storeDirectory(), "/xdg/conf/kirelan-surge-3030");
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(plat::storeDirectory(), "/home/player/.config/kirelan-surge-3030");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(plat::storeDirectory(), "/home/player/.config/kirelan-surge-3030");
    if (oldHome) {
        ::setenv("HOME", home.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    plat::storeSetDirectory(box.dir());
}

}  // namespace

}  // namespace store_test
