// The pad script reader. The file is untrusted: its size, every line's length and
// every number are bounded, and anything that is not the format is refused.
#include "runtime/PadScript.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/files.h"

namespace {

// Turns script text into a list sorted by frame and looks up the pad words in force at a given
// frame. padScriptLoad reads a file into memory and passes it to padScriptParse, which fills a
// local list and replaces the shared one only after every line has passed. padScriptWords searches
// that shared list and depends on the rising frame order the parser enforces.
struct Entry {
    uint32_t frame;
    uint16_t p1, p2;
};

std::vector<Entry> g_entries;
// Kept apart from the list because a script with only comments or blank lines is accepted: it is
// active with no entries, and every frame then reads as 0 and 0.
bool g_active = false;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line (comment removed) into at most `max` blank-separated tokens;
// false when there are more.
bool tokens(const std::string& line, std::vector<std::string>* out, size_t max) {
    out->clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && !isBlank(line[j])) ++j;
        // Tested before the push, so a fourth field is refused while trailing blanks are not
        // counted.
        if (out->size() == max) return false;
        out->push_back(line.substr(i, j - i));
        i = j;
    }
    return true;
}

bool parseFrame(const std::string& s, uint32_t* v) {
    // Ten digits cannot overflow the 64-bit sum, so the range test after the loop sees the true
    // value. Leading zeros count towards the ten.
    if (s.empty() || s.size() > 10) return false;
    uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    if (n > 0x7FFFFFFF) return false;
    *v = static_cast<uint32_t>(n);
    return true;
}

bool parseWord(const std::string& s, uint16_t* v) {
    size_t i = 0;
    // The prefix is skipped only when something follows it: "0x10" gives 16, while a bare "0x"
    // fails at the 'x'.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) i = 2;
    const size_t digits = s.size() - i;
    // Four hex digits reach at most 0xFFFF, so the final cast to 16 bits loses nothing.
    if (digits < 1 || digits > 4) return false;
    uint32_t n = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        uint32_t d;
        if (c >= '0' && c <= '9') {
            d = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
        n = n * 16 + d;
    }
    *v = static_cast<uint16_t>(n);
    return true;
}

}  // namespace

bool padScriptParse(const std::string& text, const char* name, std::string* err) {
    const std::string file = name ? name : "pad script";
    auto fail = [&](size_t lineNo, const std::string& what) {
        if (err) *err = file + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    if (text.size() > PAD_SCRIPT_MAX_BYTES) return fail(0, "file too large");
    std::vector<Entry> entries;
    size_t pos = 0, lineNo = 0;
    std::vector<std::string> tok;
    while (pos < text.size()) {
        ++lineNo;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Measured before the comment is cut off, so comment text counts towards the limit.
        if (line.size() > PAD_SCRIPT_MAX_LINE) return fail(lineNo, "line too long");
        if (line.find('\0') != std::string::npos) return fail(lineNo, "NUL byte in the line");
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        if (!tokens(line, &tok, 3)) return fail(lineNo, "more than three fields");
        if (tok.empty()) continue;
        if (tok.size() != 3) return fail(lineNo, "expected FRAME P1WORD P2WORD");
        Entry e{};
        if (!parseFrame(tok[0], &e.frame)) return fail(lineNo, "bad frame number '" + tok[0] + "'");
        if (!parseWord(tok[1], &e.p1)) return fail(lineNo, "bad pad word '" + tok[1] + "'");
        if (!parseWord(tok[2], &e.p2)) return fail(lineNo, "bad pad word '" + tok[2] + "'");
        // Equal frames are refused too, since the lookup's binary search needs one entry per frame
        // in rising order.
        if (!entries.empty() && e.frame <= entries.back().frame)
            return fail(lineNo, "frame numbers must increase");
        entries.push_back(e);
    }
    g_entries = std::move(entries);
    g_active = true;
    return true;
}

bool padScriptLoad(const char* hostPath, std::string* err) {
    const std::string file = hostPath ? hostPath : "";
    FILE* f = plat::openHostFile(file.c_str(), "rb");
    if (f == nullptr) {
        if (err) *err = file + ": cannot be opened";
        return false;
    }
    std::string text;
    char buf[65536];
    size_t got;
    bool tooLarge = false;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        // Checked before appending, so the text never grows past the limit; a file of exactly that
        // size is accepted.
        if (text.size() + got > PAD_SCRIPT_MAX_BYTES) {
            tooLarge = true;
            break;
        }
        text.append(buf, got);
    }
    // fread returns 0 both at the end and on an error, so the stream's error flag must be read
    // before fclose.
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) {
        if (err) *err = file + ": read error";
        return false;
    }
    if (tooLarge) {
        if (err) *err = file + ": file too large";
        return false;
    }
    return padScriptParse(text, file.c_str(), err);
}

bool padScriptActive() { return g_active; }

void padScriptWords(uint32_t frame, uint32_t* p1, uint32_t* p2) {
    uint32_t w1 = 0, w2 = 0;
    // The last entry at or before the frame.
    auto it = std::upper_bound(g_entries.begin(), g_entries.end(), frame,
                               [](uint32_t f, const Entry& e) { return f < e.frame; });
    // With entries at 0, 60 and 90, frame 75 finds 90 and steps back to 60. If the search stops at
    // the first entry, or the list is empty, both words stay 0.
    if (it != g_entries.begin()) {
        --it;
        w1 = it->p1;
        w2 = it->p2;
    }
    if (p1) *p1 = w1;
    if (p2) *p2 = w2;
}

void padScriptClear() {
    g_entries.clear();
    g_active = false;
}
