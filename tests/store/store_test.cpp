// The persistent store: values, keys, the text file, atomic writes and the
// handling of files that are damaged or cannot be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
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

// A line that cannot be read costs that line alone: it is reported once with
// its number and the file, every other line is kept, and reading writes
// nothing. A binary value damaged part-way keeps its bytes before the damage;
// the values under a section line that does not read go to the one key each
// belongs to, where it belongs to one, and are left out otherwise. The first
// write over the file keeps the file as it was beside it.
TEST_F(StoreTest, EachBadLineCostsOnlyThatLine) {
    plat::storeSetValueHome(kSetting, "VS_CPU");
    const std::string head = "[Software\\QUELT\\KS3030\\Setting]\n\"Difficulty\" = dword 6\n";
    const std::string tail = "[Software\\QUELT\\KS3030\\SpFlags]\n\"Zhal\" = dword 1\n";
    const std::string goesHome = "the values under it go to the one section each belongs in (\"VS_CPU\" to "
                                 "[Software\\QUELT\\KS3030\\Setting])";
    struct Case {
        std::string bad;   // the damaged lines between head and tail
        std::string says;  // what the report says of line 3
        std::string bin;   // the binary value "bin" read ("-" none)
    } cases[] = {
        {"this is not a store\n", "line 3: not a section, value or comment; the line is left out", "-"},
        {std::string("\"a\" = dword 1\0\n", 15), "line 3: unexpected text after the value; the line is left out",
         "-"},
        {"\"a\" = dword\n", "line 3: bad dword; the line is left out", "-"},
        {"\"a\" = dword 4294967296\n", "line 3: dword out of range; the line is left out", "-"},
        {"\"a\" = dword 12abc\n", "line 3: unexpected text after the value; the line is left out", "-"},
        {"\"a\" = float 1.5\n", "line 3: unknown value type 'float'; the line is left out", "-"},
        {"\"a\" = string \"unterminated\n", "line 3: unterminated string; the line is left out", "-"},
        {"\"a\" = string \"bad \\q escape\"\n", "line 3: unknown escape; the line is left out", "-"},
        {"\"a\" = string \"\x01\"\n", "line 3: control character in a string; the line is left out", "-"},
        {"\"bin\" = binary 0a0b 0g\n",
         "line 3: \"bin\" holds a byte that is no hex digit after its first 2 bytes; those 2 bytes are kept",
         "\x0a\x0b"},
        {std::string("\"bin\" = binary 0a\0 0b\n", 22),
         "line 3: \"bin\" holds a NUL byte after its first byte; that byte is kept", "\x0a"},
        {"\"bin\" = binary 123\n",
         "line 3: \"bin\" holds half a byte after its first byte; that byte is kept", "\x12"},
        {"[Setting\n\"b\" = dword 1\n",
         "line 3: unterminated section name; the section line is left out, and " + goesHome +
             "; the value under it that belongs to no one section is left out",
         "-"},
        {"[Set%zzting]\n", "line 3: bad %HH escape in a section name; the section line is left out, and " + goesHome,
         "-"},
        {"[Set%00ting]\n\"b\" = dword 1\n\"c\" = dword 2\n",
         "line 3: NUL in a section name; the section line is left out, and " + goesHome +
             "; the 2 values under it that belong to no one section are left out",
         "-"},
        {"\x01[Software\\QUELT\\KS3030\\Other]\n",
         "line 3: text before the section name; the section line is left out, and " + goesHome, "-"},
        {"[Software\\QUELT\x01\\KS3030\\Other]\n",
         "line 3: a control byte in a section name; the section line is left out, and " + goesHome, "-"},
        {"Software\\QUELT\\KS3030\\Other]\n",
         "line 3: a section name without its opening bracket; the section line is left out, and " + goesHome, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        plat::storeReload();
        for (const auto& f : filesInDir()) fs::remove(box.dir() + "/" + f);
        const std::string text = head + c.bad + "\"VS_CPU\" = dword 3\n" + tail;
        box.writeFile(text);

        testing::internal::CaptureStderr();
        const unsigned writes = plat::storeWriteCount();
        StoreKey k;
        ASSERT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
        uint32_t v = 0;
        EXPECT_EQ(plat::storeQueryDword(k, "Difficulty", &v), plat::STORE_OK);
        EXPECT_EQ(v, 6u);
        EXPECT_EQ(plat::storeQueryDword(k, "VS_CPU", &v), plat::STORE_OK);
        EXPECT_EQ(v, 3u);
        EXPECT_EQ(queryBinary(k, "bin"), c.bin == "-" ? "<missing>" : c.bin);
        ASSERT_EQ(plat::storeOpenKey("Software\\QUELT\\KS3030\\SpFlags", &k), plat::STORE_OK);
        EXPECT_EQ(plat::storeQueryDword(k, "Zhal", &v), plat::STORE_OK);
        EXPECT_EQ(v, 1u);
        EXPECT_TRUE(plat::storeFileRead());
        std::string err = testing::internal::GetCapturedStderr();
        // Said once, naming the file and the line; reading wrote nothing.
        EXPECT_EQ(err, box.file() + ": " + c.says + "\n");
        EXPECT_EQ(plat::storeWriteCount(), writes);
        EXPECT_EQ(box.readFile(), text);
        EXPECT_EQ(filesInDir().size(), 2u) << "the file and its lock";

        // The first write keeps the file as it was beside the one it writes.
        testing::internal::CaptureStderr();
        ASSERT_EQ(plat::storeSetDword(k, "Ravo", 1), plat::STORE_OK);
        err = testing::internal::GetCapturedStderr();
        std::string aside;
        for (const auto& f : filesInDir())
            if (f.rfind("settings.ini.corrupt-", 0) == 0) aside = f;
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(kstest::readWholeFile(box.dir() + "/" + aside), text);
        EXPECT_NE(err.find("kept in " + box.dir() + "/" + aside), std::string::npos) << err;
        const std::string written = box.readFile();
        EXPECT_NE(written.find("\"Difficulty\" = dword 6"), std::string::npos) << written;
        EXPECT_NE(written.find("\"Zhal\" = dword 1"), std::string::npos) << written;
        EXPECT_NE(written.find("\"Ravo\" = dword 1"), std::string::npos) << written;
        // The next start finds a clean file and says nothing.
        plat::storeReload();
        testing::internal::CaptureStderr();
        ASSERT_EQ(plat::storeOpenKey(kSetting, &k), plat::STORE_OK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// A copy of a damaged file is kept once for each content, and the newest few
// only, however often a start meets the same damage again.
TEST_F(StoreTest, DamagedFileCopiesAreKeptOnceEachAndFewAtMost) {
    StoreKey k;
    auto saveOver = [&](const std::string& text) {
        box.writeFile(text);
        plat::storeReload();
        testing::internal::CaptureStderr();
        k = create(kSetting);
        EXPECT_EQ(plat::storeSetDword(k, "a", 1), plat::STORE_OK);
        return testing::internal::GetCapturedStderr();
    };
    auto copies = [&] {
        std::vector<std::string> out;
        for (const auto& f : filesInDir())
            if (f.rfind("settings.ini.corrupt-", 0) == 0) out.push_back(kstest::readWholeFile(box.dir() + "/" + f));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::string damaged = "[Software\\QUELT\\KS3030\\Setting]\ngarbage\n";
    saveOver(damaged);
    const std::string again = saveOver(damaged);  // the same damage after a restart
    EXPECT_EQ(copies(), std::vector<std::string>{damaged});
    EXPECT_NE(again.find("is kept in " + box.dir() + "/settings.ini.corrupt-"), std::string::npos) << again;
    std::vector<std::string> kinds;
    for (int i = 0; i < 5; ++i) {
        kinds.push_back(damaged + "more garbage " + std::to_string(i) + "\n");
        saveOver(kinds.back());
    }
    const std::vector<std::string> kept = copies();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_TRUE(std::find(kept.begin(), kept.end(), kinds.back()) != kept.end()) << "the newest is kept";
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
    EXPECT_NE(err.find("and 30 more damaged lines are left out"), std::string::npos) << err;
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
    } cases[] = {
        {head + "\"VS_CPU\" = dwo", "line 3: the file ends inside this line: unknown value type 'dwo'; the line is left out", 4,
         false},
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
        EXPECT_EQ(filesInDir().size(), 2u) << "the file and its lock: reading writes nothing";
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

// The process id of a program that has ended.
std::string endedPid() {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::to_string(pid);
}

// Stray temporary files (writes cut short, this program's or an ended one's,
// and the single name of older versions) are removed when the store is read,
// whether or not the file they were to replace is there; that of a program
// still running stays (its write may be under way).
TEST_F(StoreTest, StrayTemporaryFileIsClearedOnStart) {
    const std::string own = ".tmp-" + std::to_string(::getpid()), running = ".tmp-" + std::to_string(::getppid());
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile);
        fs::remove(box.file());
        if (withFile) box.writeFile("[A]\n\"v\" = dword 3\n");
        const std::vector<std::string> stray = {".tmp", own, ".tmp-" + endedPid(), ".tmp-" + endedPid()};
        for (const std::string& suffix : stray) kstest::writeWholeFile(box.file() + suffix, "[A]\n\"v\" = dwo");
        kstest::writeWholeFile(box.file() + running, "under way");
        kstest::writeWholeFile(box.dir() + "/settings.ini.other", "kept");
        plat::storeReload();
        StoreKey k;
        EXPECT_EQ(plat::storeOpenKey("A", &k), withFile ? plat::STORE_OK : plat::STORE_NOT_FOUND);
        for (const std::string& suffix : stray) EXPECT_FALSE(fs::exists(box.file() + suffix)) << suffix;
        EXPECT_TRUE(fs::exists(box.file() + running));
        EXPECT_TRUE(fs::exists(box.dir() + "/settings.ini.other"));
        EXPECT_EQ(fs::exists(box.file()), withFile);
        fs::remove(box.file() + running);
    }
}

// The name a writer gives its file as it goes into the file's place: what it
// holds and what it replaces, each by the 64-bit FNV-1a hash of its text.
std::string swapName(const std::string& file, const std::string& pid, const std::string& holds,
                     const std::string& replaces) {
    auto hash = [](const std::string& text) {
        uint64_t h = 0xcbf29ce484222325ull;
        for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        return std::string(hex);
    };
    return file + ".tmp-" + pid + "-1-" + hash(holds) + "-" + hash(replaces);
}

// What a start finds beside the file, left by copies that ended in the middle
// of a save, against what it does and says: a file a write did not finish is
// removed, said; the file a finished write replaced goes without a word; a
// save of another copy that the ended copy had taken out of the file's place
// is merged into the file, said with whose it is, and where the file holds one
// of its values otherwise that save is kept beside the file, said; one that
// cannot be read, and the files of a copy still running, stay.
TEST_F(StoreTest, WhatAStartFindsBesideTheFileIsSaidAsItIs) {
    const std::string file = "[A]\n\"v\" = dword 1\n";
    const std::string another = "[A]\n\"v\" = dword 1\n[B]\n\"w\" = dword 2\n";
    const std::string anotherApart = "[A]\n\"v\" = dword 5\n[B]\n\"w\" = dword 2\n";
    const std::string mine = "[A]\n\"v\" = dword 9\n";
    std::string user = "uid " + std::to_string(::geteuid());
    if (const struct passwd* pw = ::getpwuid(::geteuid())) user = pw->pw_name;
    enum Left { Plain, Swapped, Folder };
    struct Case {
        const char* what;
        Left left;
        bool running;      // the copy that left it still runs
        std::string text;  // what the leftover holds
        std::string said;  // ({left}: the leftover, {pid}: its copy, {file}: the settings file)
        bool stays;
        std::string fileHas;  // a line the file holds after the start
    } cases[] = {
        {"its own file, not yet given its name in place", Plain, false, mine,
         "settings store: removed {left}, left by a write that did not finish\n", false, "\"v\" = dword 1"},
        {"its own file under its name in place, not put in", Swapped, false, mine,
         "settings store: removed {left}, left by a write that did not finish\n", false, "\"v\" = dword 1"},
        {"the file its finished write replaced", Swapped, false, file, "", false, "\"v\" = dword 1"},
        {"another copy's save, all of it in the file already", Swapped, false, file + "\n", "", false,
         "\"v\" = dword 1"},
        {"another copy's save", Swapped, false, another,
         "settings store: {left} holds a save of another copy of the game (user " + user +
             "'s) that a copy which ended in the middle of its own save (process {pid}) had taken out of "
             "{file}'s place; it is merged into the file\n",
         false, "\"w\" = dword 2"},
        {"another copy's save with a value the file holds otherwise", Swapped, false, anotherApart,
         "settings store: {left} holds a save of another copy of the game (user " + user +
             "'s) that a copy which ended in the middle of its own save (process {pid}) had taken out of "
             "{file}'s place; it is merged into the file but for A\\v: that save is kept as {file}.kept-",
         false, "\"w\" = dword 2"},
        {"one that cannot be read", Folder, false, "",
         "settings store: cannot read {left} (" + std::string(std::strerror(EISDIR)) +
             "), left by a copy of the game that ended in the middle of its save; it is left as it is\n",
         true, "\"v\" = dword 1"},
        {"another copy's save held by a copy still running", Swapped, true, another, "", true, "\"v\" = dword 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : filesInDir()) fs::remove_all(box.dir() + "/" + name);
        box.writeFile(file);
        const std::string pid = c.running ? std::to_string(::getppid()) : endedPid();
        const std::string left = c.left == Plain ? box.file() + ".tmp-" + pid
                                                 : swapName(box.file(), pid, mine, file);
        if (c.left == Folder) {
            fs::create_directory(left);
        } else {
            kstest::writeWholeFile(left, c.text);
        }
        plat::storeReload();
        testing::internal::CaptureStderr();
        plat::storeFileRead();
        const std::string said = testing::internal::GetCapturedStderr();
        std::string says = c.said;
        for (auto [from, to] : {std::pair<std::string, std::string>{"{left}", left}, {"{pid}", pid},
                                {"{file}", box.file()}})
            for (size_t at; (at = says.find(from)) != std::string::npos;) says.replace(at, from.size(), to);
        if (says.back() == '\n') {
            EXPECT_EQ(said, says);
        } else {
            EXPECT_EQ(said.rfind(says, 0), 0u) << said;
        }
        EXPECT_EQ(fs::exists(left), c.stays);
        EXPECT_NE(box.readFile().find(c.fileHas), std::string::npos) << box.readFile();
        int kept = 0;
        for (const std::string& name : filesInDir()) {
            if (name.find(".kept-") == std::string::npos) continue;
            ++kept;
            EXPECT_EQ(kstest::readWholeFile(box.dir() + "/" + name), c.text) << "the save kept whole";
        }
        EXPECT_EQ(kept, c.text == anotherApart ? 1 : 0);
        fs::remove_all(left);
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
        int lock(const std::string& path, int, int* handle) override {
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
    // Each write reads the file again under the folder's lock, writes its own
    // temporary file and gives it the name it goes into place under; a layer
    // that cannot swap two names has the file read once more just before the
    // rename.
    const std::string tmp = "settings.ini.tmp-" + std::to_string(::getpid());
    for (std::string& op : mem.ops)
        if (op.rfind("rename " + tmp + "-", 0) == 0) op = "rename <its name in place>";
    EXPECT_EQ(mem.ops, (std::vector<std::string>{"lock settings.lock", "read settings.ini", "unlock",
                                                 "lock settings.lock", "read settings.ini", "write " + tmp,
                                                 "rename " + tmp, "read settings.ini", "rename <its name in place>",
                                                 "unlock", "lock settings.lock", "read settings.ini", "write " + tmp,
                                                 "rename " + tmp, "read settings.ini", "rename <its name in place>",
                                                 "unlock"}));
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

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Another program holding the folder's lock (one stopped while it saved, say)
// holds no call of the store much more than a second: the read goes on without
// the lock, a save waits in memory and is made by the first call once the lock
// is free; each step is said once. The lock is held here in an open file
// description of the test's own, which flock counts as another holder. The
// test waits out the second it checks, asleep: little CPU.
TEST_F(StoreTest, ALockHeldElsewhereHoldsNoCallLong) {
    const std::string before = "[A]\n\"v\" = dword 3\n", lock = box.dir() + "/settings.lock";
    box.writeFile(before);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    plat::storeReload();
    testing::internal::CaptureStderr();
    const auto t0 = std::chrono::steady_clock::now();
    StoreKey k;
    ASSERT_EQ(plat::storeOpenKey("A", &k), plat::STORE_OK);
    uint32_t v = 0;
    EXPECT_EQ(plat::storeQueryDword(k, "v", &v), plat::STORE_OK);
    EXPECT_EQ(v, 3u);
    EXPECT_EQ(plat::storeSetDword(k, "v", 4), plat::STORE_OK);
    EXPECT_EQ(plat::storeSetDword(k, "w", 5), plat::STORE_OK);
    const double took = secondsSince(t0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_GT(took, 0.9);
    EXPECT_LT(took, 1.5);
    EXPECT_TRUE(plat::storePending());
    EXPECT_EQ(box.readFile(), before);
    EXPECT_EQ(err, "settings store: another copy of the game kept " + lock +
                       " through a wait of 1000 ms; going on without waiting for it\n"
                       "settings store: the settings changed now are saved to " + box.file() + " once " + lock +
                       " is free\n");
    EXPECT_EQ(plat::storeQueryDword(k, "w", &v), plat::STORE_OK) << "the program goes on with its changes";

    ::close(fd);
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat::storeQueryDword(k, "v", &v), plat::STORE_OK);
    err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(plat::storePending());
    EXPECT_EQ(err, "settings store: the lock is free again; the settings waiting for it are saved to " + box.file() +
                       "\n");
    plat::storeReload();
    ASSERT_EQ(plat::storeOpenKey("A", &k), plat::STORE_OK);
    EXPECT_EQ(plat::storeQueryDword(k, "w", &v), plat::STORE_OK);
    EXPECT_EQ(v, 5u);
}

// A save still waiting for the lock when the program ends gets one more wait,
// and is said to be lost when the lock stays held. A program of its own: it
// ends through exit(). Its two waits of a second are spent asleep.
TEST_F(StoreTest, ASaveStillWaitingAtTheEndIsSaidLost) {
    const std::string lock = box.dir() + "/settings.lock", said = box.dir() + "/said";
    int ready[2], held[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(held), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 2);
        StoreKey k;
        char byte = 1;
        if (plat::storeCreateKey("A", &k, nullptr) != plat::STORE_OK || ::write(ready[1], &byte, 1) != 1 ||
            ::read(held[0], &byte, 1) != 1)
            _exit(2);
        plat::storeSetDword(k, "v", 9);
        std::exit(plat::storePending() ? 0 : 3);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    ASSERT_EQ(::write(held[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fd);
    for (int p : {ready[0], ready[1], held[0], held[1]}) ::close(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string text = kstest::readWholeFile(said);
    EXPECT_NE(text.find("settings store: another copy of the game still holds the lock; the settings changed since "
                        "cannot be saved to " + box.file() + "\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(box.readFile().find("\"v\""), std::string::npos);
}

// A settings.lock that cannot be a lock (a folder, a named pipe) is said once,
// and a lock file in the runtime folder serves instead: every copy on the
// folder finds the same one, and the copies take turns on it (a wait of a
// second, asleep, shows it).
TEST_F(StoreTest, ALockFileThatCannotBeALockGivesWayToOneInTheRuntimeFolder) {
    kstest::TempDir runtime;
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string keepRuntime = oldRuntime ? oldRuntime : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    const std::string lock = box.dir() + "/settings.lock";
    for (bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "a folder" : "a named pipe");
        for (const auto& f : filesInDir()) fs::remove_all(box.dir() + "/" + f);
        if (folder) {
            fs::create_directory(lock);
        } else {
            ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
        }
        plat::storeSetDirectory(box.dir());
        testing::internal::CaptureStderr();
        StoreKey k = create("A");
        ASSERT_EQ(plat::storeSetDword(k, "v", 7), plat::STORE_OK);
        const std::string err = testing::internal::GetCapturedStderr();
        std::vector<std::string> locks;
        for (const auto& e : fs::directory_iterator(runtime.path())) locks.push_back(e.path().string());
        ASSERT_EQ(locks.size(), 1u);
        EXPECT_EQ(err, "settings store: " + lock + " cannot serve as the lock of the settings folder (" +
                           (folder ? std::string(std::strerror(EISDIR)) : std::string("not a regular file")) +
                           "); " + locks[0] + " serves instead\n");
        EXPECT_NE(box.readFile().find("\"v\" = dword 7"), std::string::npos);
        EXPECT_EQ(folder, fs::is_directory(lock));
        if (folder) continue;
        // Held by another copy, the runtime folder's lock makes a save wait.
        const int fd = ::open(locks[0].c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(plat::storeSetDword(k, "v", 8), plat::STORE_OK);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(plat::storePending());
        ::close(fd);
        uint32_t v = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(plat::storeQueryDword(k, "v", &v), plat::STORE_OK);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("the lock is free again"), std::string::npos);
        EXPECT_FALSE(plat::storePending());
        EXPECT_NE(box.readFile().find("\"v\" = dword 8"), std::string::npos);
    }
    if (oldRuntime) {
        ::setenv("XDG_RUNTIME_DIR", keepRuntime.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

// A settings.ini that is a symbolic link (into a folder of dotfiles, say) stays
// one: the write goes to its target, through a temporary file beside the target.
TEST_F(StoreTest, ALinkedFileStaysALinkAndItsTargetIsWritten) {
    kstest::TempDir dots;
    const std::string target = dots.path() + "/ks-settings.ini";
    kstest::writeWholeFile(target, "[A]\n\"v\" = dword 3\n");
    for (bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "a relative link" : "an absolute link");
        fs::remove(box.file());
        fs::create_symlink(relative ? fs::relative(target, box.dir()).string() : target, box.file());
        plat::storeReload();
        StoreKey k;
        ASSERT_EQ(plat::storeOpenKey("A", &k), plat::STORE_OK);
        const uint32_t value = relative ? 5 : 4;
        ASSERT_EQ(plat::storeSetDword(k, "v", value), plat::STORE_OK);
        EXPECT_TRUE(fs::is_symlink(box.file()));
        EXPECT_NE(kstest::readWholeFile(target).find("\"v\" = dword " + std::to_string(value)), std::string::npos);
        for (const std::string& dir : {dots.path(), box.dir()})
            for (const auto& e : fs::directory_iterator(dir))
                EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

// A save keeps the permissions of the file it replaces (through a link, its
// target's): a file made readable to a group, or a target other programs read,
// stays so; a new file gets the mode any program's new file gets, 0666 less
// the umask. Where the test may give files away (as root), the owner and the
// group stay too.
TEST_F(StoreTest, ASaveKeepsThePermissionsOfTheFileItReplaces) {
    auto modeOf = [](const std::string& path) {
        struct stat sb;
        return ::stat(path.c_str(), &sb) == 0 ? sb.st_mode & 07777 : 01000000;
    };
    const mode_t mask = ::umask(077);  // a mask that would show any file made anew
    kstest::TempDir dots;
    const std::string target = dots.path() + "/ks-settings.ini";
    struct Case {
        const char* what;
        mode_t mode;
        bool linked;
    } cases[] = {{"a file readable to all", 0644, false}, {"a link to a file its group reads", 0640, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(box.file());
        const std::string file = c.linked ? target : box.file();
        kstest::writeWholeFile(file, "[A]\n\"v\" = dword 3\n");
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (c.linked) fs::create_symlink(target, box.file());
        const bool giveAway = ::geteuid() == 0;
        if (giveAway) {
            ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
        }
        plat::storeReload();
        StoreKey k;
        ASSERT_EQ(plat::storeOpenKey("A", &k), plat::STORE_OK);
        for (uint32_t v : {4u, 5u}) ASSERT_EQ(plat::storeSetDword(k, "v", v), plat::STORE_OK);
        EXPECT_NE(kstest::readWholeFile(file).find("\"v\" = dword 5"), std::string::npos);
        EXPECT_EQ(fs::is_symlink(box.file()), c.linked);
        EXPECT_EQ(modeOf(file), c.mode);
        struct stat sb;
        ASSERT_EQ(::stat(file.c_str(), &sb), 0);
        if (giveAway) {
            EXPECT_EQ(sb.st_uid, 4242u);
            EXPECT_EQ(sb.st_gid, 4343u);
        }
    }
    for (mode_t m : {mode_t(022), mode_t(027)}) {
        SCOPED_TRACE("a new file under the umask " + std::to_string(m));
        ::umask(m);
        fs::remove(box.file());
        plat::storeReload();
        StoreKey k = create("A");
        ASSERT_EQ(plat::storeSetDword(k, "v", 6), plat::STORE_OK);
        EXPECT_EQ(modeOf(box.file()), 0666 & ~m);
    }
    ::umask(mask);
}

// settings.lock is made as a settings file is made, 0666 less the umask, in
// the folder's group, so that another user of a shared folder takes it too
// (one who may only read it, under the umask 022, opens it to read). As root
// the folder is given to a group the test is not in, and another user of that
// group saves there; elsewhere the mode alone is checked.
TEST_F(StoreTest, TheLockFileIsMadeForEveryUserOfTheFolder) {
    const bool root = ::geteuid() == 0;
    constexpr uid_t kOther = 4322;
    constexpr gid_t kGroup = 4320;
    const mode_t mask = ::umask(022);
    for (mode_t m : {mode_t(002), mode_t(022)}) {
        SCOPED_TRACE("the umask " + std::to_string(m));
        ::umask(m);
        // In the temp folder, which every user reaches.
        std::string shared = (fs::temp_directory_path() / "ks-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(shared.data()), nullptr);
        struct Remove {
            std::string dir;
            ~Remove() { fs::remove_all(dir); }
        } remove{shared};
        if (root) {
            ASSERT_EQ(::chown(shared.c_str(), 0, kGroup), 0);
            ASSERT_EQ(::chmod(shared.c_str(), 0770), 0);
        }
        plat::storeSetDirectory(shared);
        StoreKey k = create("A");
        ASSERT_EQ(plat::storeSetDword(k, "v", 1), plat::STORE_OK);
        struct stat lock, folder;
        ASSERT_EQ(::stat((shared + "/settings.lock").c_str(), &lock), 0);
        ASSERT_EQ(::stat(shared.c_str(), &folder), 0);
        EXPECT_EQ(lock.st_mode & 07777, 0666 & ~m);
        EXPECT_EQ(lock.st_gid, folder.st_gid);
        if (!root) continue;
        const std::string said = box.dir() + "/said";
        std::fflush(nullptr);
        const pid_t other = ::fork();
        if (other == 0) {
            const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (out < 0 || ::dup2(out, 2) < 0 || ::setgid(kGroup) != 0 || ::setuid(kOther) != 0) _exit(2);
            plat::storeReload();
            StoreKey mine;
            _exit(plat::storeOpenKey("A", &mine) == plat::STORE_OK && plat::storeSetDword(mine, "w", 2) == plat::STORE_OK
                      ? 0
                      : 3);
        }
        ASSERT_GT(other, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(kstest::readWholeFile(said), "") << "the other user's copy takes both locks without a word";
        const std::string text = kstest::readWholeFile(shared + "/settings.ini");
        EXPECT_NE(text.find("\"w\" = dword 2"), std::string::npos) << text;
    }
    ::umask(mask);
    plat::storeSetDirectory(box.dir());
}

// The copies of two users on one settings folder keep each other out, though
// neither may open its settings.lock (an earlier version's, of a third user):
// each saves many times, and every save of both is in the file. Becoming two
// other users takes root; elsewhere the test is skipped with a message. Its
// saves take turns, each syncing the disk: about a second of waiting, little
// work.
TEST_F(StoreTest, TwoUsersOnOneFolderLoseNoSave) {
    if (::geteuid() != 0) GTEST_SKIP() << "two users' copies need a test that may become them (root)";
    std::string shared = (fs::temp_directory_path() / "ks-users-XXXXXX").string();
    ASSERT_NE(::mkdtemp(shared.data()), nullptr);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);  // both users write it; a sticky bit would keep their renames out
    kstest::writeWholeFile(shared + "/settings.lock", "");
    ASSERT_EQ(::chmod((shared + "/settings.lock").c_str(), 0600), 0);
    const std::string runtime = shared + ".run";  // where each takes its lock instead
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(runtime.c_str(), 01777), 0);
    constexpr int kSaves = 40;
    const uid_t users[2] = {4201, 4202};
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t pids[2];
    for (int c = 0; c < 2; ++c) {
        pids[c] = ::fork();
        if (pids[c] == 0) {
            ::umask(0);  // the settings file readable and writable by both
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            char byte = 0;
            if (::setgid(users[c]) != 0 || ::setuid(users[c]) != 0 || ::read(go[0], &byte, 1) != 1) _exit(2);
            plat::storeSetDirectory(shared);
            StoreKey k;
            const std::string key = "User" + std::to_string(c);
            if (plat::storeCreateKey(key.c_str(), &k, nullptr) != plat::STORE_OK) _exit(3);
            for (int i = 0; i < kSaves; ++i) {
                if (plat::storeSetDword(k, ("v" + std::to_string(i)).c_str(), uint32_t(i)) != plat::STORE_OK) _exit(4);
                ::usleep(1000);  // a game saves now and then, not in a tight loop
            }
            // A save still waiting for the lock is made by a later call, as by the end of the program.
            for (int t = 0; t < 400 && plat::storePending(); ++t) {
                ::usleep(5000);
                plat::storeFileRead();
            }
            _exit(plat::storePending() ? 5 : 0);
        }
    }
    kstest::runChildren(go[1], {pids[0], pids[1]});
    ::close(go[0]);
    ::close(go[1]);
    plat::storeSetDirectory(shared);
    int lost = 0;
    for (int c = 0; c < 2; ++c) {
        StoreKey k;
        const bool there = plat::storeOpenKey(("User" + std::to_string(c)).c_str(), &k) == plat::STORE_OK;
        for (int i = 0; i < kSaves; ++i) {
            uint32_t v = 0;
            lost += !there || plat::storeQueryDword(k, ("v" + std::to_string(i)).c_str(), &v) != plat::STORE_OK;
        }
    }
    EXPECT_EQ(lost, 0) << "saves lost of " << 2 * kSaves;
    plat::storeSetDirectory(box.dir());
    fs::remove_all(shared);
    fs::remove_all(runtime);
}

// Where the folder itself cannot be locked and settings.lock is open to its
// owner alone, no lock keeps other users' copies out: that is said once, and a
// save waits while another copy's write is under way (the temporary file of a
// program that runs), and is made once it is done.
TEST_F(StoreTest, WithoutASharedLockASaveWaitsForAWriteUnderWay) {
    struct Unlockable final : plat::StoreFiles {
        plat::StoreFiles& disk = plat::storeSystemFiles();
        int read(const std::string& p, size_t n, std::string* t) override { return disk.read(p, n, t); }
        int makeDirs(const std::string& d) override { return disk.makeDirs(d); }
        int writeFile(const std::string& p, const std::string& t) override { return disk.writeFile(p, t); }
        int rename(const std::string& a, const std::string& b) override { return disk.rename(a, b); }
        std::string resolve(const std::string& p) override { return disk.resolve(p); }
        int remove(const std::string& p) override { return disk.remove(p); }
        bool exists(const std::string& p) override { return disk.exists(p); }
        int list(const std::string& d, std::vector<std::string>* n) override { return disk.list(d, n); }
        int lock(const std::string& p, int w, int* h) override { return disk.lock(p, w, h); }
        int lockFolder(const std::string&, int, int*) override { return EACCES; }
        void unlock(int h) override { disk.unlock(h); }
        bool lockShared(int) override { return false; }  // settings.lock as umask 077 makes it
    } layer;
    plat::storeSetFiles(&layer);
    testing::internal::CaptureStderr();
    StoreKey k = create("A");
    ASSERT_EQ(plat::storeSetDword(k, "v", 1), plat::STORE_OK);
    const std::string under = box.file() + ".tmp-" + std::to_string(::getppid());  // a program that runs
    kstest::writeWholeFile(under, "half a write");
    ASSERT_EQ(plat::storeSetDword(k, "v", 2), plat::STORE_OK);
    EXPECT_TRUE(plat::storePending());
    EXPECT_NE(box.readFile().find("\"v\" = dword 1"), std::string::npos) << "the other's write is not overtaken";
    fs::remove(under);
    plat::storeFileRead();  // any later call makes the save
    EXPECT_FALSE(plat::storePending());
    EXPECT_NE(box.readFile().find("\"v\" = dword 2"), std::string::npos);
    const std::string said = testing::internal::GetCapturedStderr();
    plat::storeSetFiles(nullptr);
    EXPECT_EQ(said, "settings store: " + box.dir() + " cannot be locked (" + std::strerror(EACCES) +
                        ") and only its owner may open " + box.dir() +
                        "/settings.lock, so the copies of the game of other users on it are not kept out; a save "
                        "waits while another copy's write is under way\n"
                        "settings store: the settings changed now are saved to " + box.file() +
                        " once the write under way in " + under + " is done\n"
                        "settings store: the lock is free again; the settings waiting for it are saved to " +
                        box.file() + "\n");
}

// Another copy that shares no lock with this one saves between this copy's
// read of the file and its rename: this copy's save never puts back the file
// it read. The layer below is the real disk, and the other copy's save is
// made at the moment each case names. Swapped into place, the file that comes
// out is merged again; a layer that cannot swap has the file read just
// before the rename. A save of the other that cannot be read, or one at every
// turn, is kept, and this copy says its change is not saved.
TEST_F(StoreTest, ASaveNeverPutsBackAFileOlderThanAnotherCopysSave) {
    struct OtherCopy final : plat::StoreFiles {
        plat::StoreFiles& disk = plat::storeSystemFiles();
        bool canSwap = true, everyTurn = false, unreadable = false, armed = false;
        int saves = 0;
        std::string file, written;
        // The other copy's save: the file as it stands with its own value.
        void save() {
            if (!armed) return;
            armed = everyTurn;
            ++saves;
            kstest::writeWholeFile(file, kstest::readWholeFile(file) + "[Other]\n\"w" + std::to_string(saves) +
                                             "\" = dword " + std::to_string(saves) + "\n");
        }
        static bool temporary(const std::string& p) { return p.find(".tmp-") != std::string::npos; }
        // The other's file, out of its place, cannot be read; this copy's can.
        int read(const std::string& p, size_t n, std::string* t) override {
            if (unreadable && temporary(p) && kstest::readWholeFile(p) != written) return EACCES;
            return disk.read(p, n, t);
        }
        int makeDirs(const std::string& d) override { return disk.makeDirs(d); }
        int writeFile(const std::string& p, const std::string& t) override {
            const int err = disk.writeFile(p, t);
            written = t;
            if (!canSwap && temporary(p)) save();
            return err;
        }
        int rename(const std::string& a, const std::string& b) override { return disk.rename(a, b); }
        int swap(const std::string& a, const std::string& b, bool* displaced) override {
            *displaced = false;
            if (!canSwap) return ENOSYS;
            // As this copy's file goes in (not as the other's goes back).
            if (kstest::readWholeFile(a) == written) save();
            return disk.swap(a, b, displaced);
        }
        std::string resolve(const std::string& p) override { return disk.resolve(p); }
        int remove(const std::string& p) override { return disk.remove(p); }
        bool exists(const std::string& p) override { return disk.exists(p); }
        int list(const std::string& d, std::vector<std::string>* n) override { return disk.list(d, n); }
        void unlock(int) override {}
    };
    struct Case {
        const char* what;
        bool canSwap, everyTurn, unreadable;
        bool saved;  // this copy's change reaches the file
    } cases[] = {
        {"swapped in: the other's save comes out and is merged", true, false, false, true},
        {"a layer that cannot swap: read again before the rename", false, false, false, true},
        {"a layer that cannot swap, a save at every turn", false, true, false, false},
        {"the other's save comes out unreadable", true, false, true, false},
        {"a save of the other at every turn", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OtherCopy other;
        other.canSwap = c.canSwap;
        other.everyTurn = c.everyTurn;
        other.unreadable = c.unreadable;
        other.file = box.file();
        box.writeFile("[Mine]\n\"v\" = dword 1\n");
        plat::storeSetFiles(&other);
        StoreKey k;
        ASSERT_EQ(plat::storeOpenKey("Mine", &k), plat::STORE_OK);
        other.armed = true;
        testing::internal::CaptureStderr();
        const int rc = plat::storeSetDword(k, "v", 2);
        const std::string said = testing::internal::GetCapturedStderr();
        plat::storeSetFiles(nullptr);
        const std::string text = box.readFile();
        SCOPED_TRACE(text);
        EXPECT_GE(other.saves, 1);
        const std::string last = "\"w" + std::to_string(other.saves) + "\" = dword " + std::to_string(other.saves);
        EXPECT_NE(text.find(last), std::string::npos) << "the other's last save is in the file";
        EXPECT_EQ(rc, c.saved ? plat::STORE_OK : plat::STORE_WRITE_FAILED);
        // Given way, the file is the other's (which holds this change only
        // where the other saved over this copy's file).
        if (c.saved || c.unreadable || !c.canSwap) {
            EXPECT_EQ(text.find("\"v\" = dword 2") != std::string::npos, c.saved);
        }
        if (c.saved) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find("settings store: another copy of the game saved " + box.file() +
                                " while this one did, and "),
                      std::string::npos)
                << said;
            EXPECT_NE(said.find("; its save is kept and the settings changed now are not saved\n"),
                      std::string::npos)
                << said;
        }
        for (const auto& name : filesInDir()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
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
