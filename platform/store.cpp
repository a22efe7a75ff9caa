// The persistent settings store (see store.h for the file format and location).
#include "platform/store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/instance.h"
#include "platform/plat.h"

namespace plat {

namespace {

constexpr const char* kFileName = "settings.ini";
// Each writer's temporary file: the store's name, this suffix and the process id.
constexpr const char* kTempSuffix = ".tmp-";
// The file that serialises the writers of one folder (flock).
constexpr const char* kLockName = "settings.lock";
constexpr const char* kAppFolder = "kirelan-surge-3030";
// A real store is a few kilobytes; anything past this is not ours.
constexpr size_t kMaxFileBytes = 1u << 20;
// How long a call waits for another program's lock: the first time, and once
// a wait has run out (until the lock is had again).
constexpr int kLockWaitMs = 1000;
constexpr int kLockRetryMs = 50;
// The copies of damaged files kept beside the file: the newest few.
constexpr size_t kAsideKept = 3;

struct Value {
    std::string name;
    StoreType type = StoreType::None;
    std::string data;  // raw bytes; strings without their NUL
};

struct Key {
    std::string path;  // as created
    std::vector<Value> values;
};

// Keys by folded path, so sections come out sorted and lookups ignore case.
using Tree = std::map<std::string, Key>;

enum { kOpCount = 6 };

struct State {
    std::mutex m;
    bool loaded = false;
    Tree tree;
    std::string dirOverride;
    bool failArmed[kOpCount] = {};
    int failSkip[kOpCount] = {};
    bool writeErrorReported = false;
    // The file is there but cannot be read: it is not overwritten this session.
    bool keepFile = false;
    // The tree as each open batch found it (outermost first), and the changes
    // counted when the outermost one began (a batch without changes writes nothing).
    std::vector<Tree> batch;
    unsigned long changes = 0;
    unsigned long changesAtBatch = 0;
    StoreFiles* files = nullptr;  // null: the real disk
    unsigned writeCount = 0;
    // The tree was read from a file that was there (not a first start, not a
    // file moved aside or left alone).
    bool fileRead = false;
    // What storeReport printed since the file was read: each text once.
    std::set<std::string> reported;
    // The tree as this copy last read or wrote the file: what it changed since
    // is what its next write lays over the file as it then stands.
    Tree base;
    // Merge rules by folded key path and value name.
    std::map<std::string, StoreMergeRule> rules;
    // The key each registered value name belongs to, by folded name ("": to
    // more than one).
    std::map<std::string, std::string> homes;
    // A write of the tree waits for the folder's lock; the last wait for it ran
    // out (later calls wait less until it is had again).
    bool pending = false;
    bool lockBusy = false;
    bool exitHookSet = false;
    // What was said of the lock: each text once while the store uses one
    // folder, but that another copy holds it, once each time it is found so.
    std::set<std::string> lockSaid;
    bool busySaid = false;
};

State& st() {
    static State s;
    return s;
}

bool injected(StoreOp op) {
    State& s = st();
    int i = static_cast<int>(op);
    if (!s.failArmed[i]) return false;
    if (s.failSkip[i] > 0) {
        --s.failSkip[i];
        return false;
    }
    s.failArmed[i] = false;
    return true;
}

char foldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string fold(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = foldChar(c);
    return out;
}

bool sameName(const std::string& a, const std::string& b) { return a.size() == b.size() && fold(a) == fold(b); }

// "a\\b\\\\c\\" -> "a\b\c": empty components are dropped.
std::string normalizePath(const char* path) {
    std::string out, comp;
    auto flush = [&] {
        if (comp.empty()) return;
        if (!out.empty()) out.push_back('\\');
        out += comp;
        comp.clear();
    };
    for (const char* p = path; *p; ++p) {
        if (*p == '\\') {
            flush();
        } else {
            comp.push_back(*p);
        }
    }
    flush();
    return out;
}

bool hasDescendants(const Tree& tree, const std::string& folded) {
    std::string prefix = folded.empty() ? std::string() : folded + "\\";
    auto it = tree.lower_bound(prefix);
    if (folded.empty()) {
        for (; it != tree.end(); ++it) {
            if (!it->first.empty()) return true;
        }
        return false;
    }
    return it != tree.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

// Adds a key and every missing parent.
void addKey(Tree& tree, const std::string& path) {
    size_t pos = 0;
    for (;;) {
        size_t next = path.find('\\', pos);
        std::string part = path.substr(0, next);
        std::string f = fold(part);
        if (tree.find(f) == tree.end()) tree[f].path = part;
        if (next == std::string::npos) break;
        pos = next + 1;
    }
}

// ---- text encoding ----------------------------------------------------------------

// Length of a valid UTF-8 sequence of two or more bytes starting at p, else 0.
size_t utf8Len(const unsigned char* p, size_t n) {
    unsigned c = p[0];
    size_t len;
    unsigned min;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (n < len) return 0;
    unsigned cp = c & (0xFF >> (len + 1));
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

const char kHex[] = "0123456789abcdef";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c >= 0x80) {
            size_t len = utf8Len(p + i, n - i);
            if (len) {
                out.append(s, i, len);
                i += len;
                continue;
            }
        }
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    out += "\\x";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out.push_back('"');
    return out;
}

std::string encodeSection(const std::string& path) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(path.data());
    size_t n = path.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c >= 0x80) {
            size_t len = utf8Len(p + i, n - i);
            if (len) {
                out.append(path, i, len);
                i += len;
                continue;
            }
        }
        if (c < 0x20 || c >= 0x7F || c == '%' || c == '[' || c == ']') {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
        ++i;
    }
    return out;
}

std::string serialize(const Tree& tree) {
    std::string out =
        "# Kirelan Surge 3030 settings (format 1).\n"
        "# One [section] per key; values are \"name\" = dword N | string \"text\" | binary HEX.\n";
    for (const auto& [folded, key] : tree) {
        if (key.values.empty() && hasDescendants(tree, folded)) continue;
        out += "\n[" + encodeSection(key.path) + "]\n";
        for (const Value& v : key.values) {
            out += quote(v.name);
            switch (v.type) {
                case StoreType::Dword: {
                    uint32_t d = 0;
                    for (int i = 3; i >= 0; --i) d = (d << 8) | static_cast<unsigned char>(v.data[i]);
                    char buf[32];
                    if (d < 0x10000) {
                        std::snprintf(buf, sizeof buf, " = dword %u\n", d);
                    } else {
                        std::snprintf(buf, sizeof buf, " = dword 0x%08X\n", d);
                    }
                    out += buf;
                    break;
                }
                case StoreType::String:
                    out += " = string " + quote(v.data) + "\n";
                    break;
                default: {
                    out += " = binary";
                    // Groups of eight bytes, so records of that size (a ranking place) line up.
                    for (size_t i = 0; i < v.data.size(); ++i) {
                        if (i % 8 == 0) out.push_back(' ');
                        unsigned char c = static_cast<unsigned char>(v.data[i]);
                        out.push_back(kHex[c >> 4]);
                        out.push_back(kHex[c & 15]);
                    }
                    out += "\n";
                }
            }
        }
    }
    return out;
}

// ---- parsing ------------------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void skipBlanks(const std::string& s, size_t* pos) {
    while (*pos < s.size() && isBlank(s[*pos])) ++*pos;
}

bool parseQuoted(const std::string& s, size_t* pos, std::string* out, std::string* err) {
    size_t i = *pos;
    if (i >= s.size() || s[i] != '"') {
        *err = "expected '\"'";
        return false;
    }
    ++i;
    out->clear();
    while (i < s.size()) {
        char c = s[i];
        if (c == '"') {
            *pos = i + 1;
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= s.size()) break;
            char e = s[i + 1];
            i += 2;
            switch (e) {
                case '\\': out->push_back('\\'); break;
                case '"': out->push_back('"'); break;
                case 'n': out->push_back('\n'); break;
                case 'r': out->push_back('\r'); break;
                case 't': out->push_back('\t'); break;
                case 'x': {
                    int hi = i < s.size() ? hexDigit(s[i]) : -1;
                    int lo = i + 1 < s.size() ? hexDigit(s[i + 1]) : -1;
                    if (hi < 0 || lo < 0) {
                        *err = "bad \\x escape";
                        return false;
                    }
                    out->push_back(static_cast<char>(hi * 16 + lo));
                    i += 2;
                    break;
                }
                default:
                    *err = "unknown escape";
                    return false;
            }
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            *err = "control character in a string";
            return false;
        }
        out->push_back(c);
        ++i;
    }
    *err = "unterminated string";
    return false;
}

// A section name as the writer writes it: printable ASCII but '%', '[' and ']',
// whole UTF-8 sequences, and %HH escapes for everything else. Anything else in
// it (a stray control byte, half a UTF-8 sequence) is damage, not a name.
bool parseSection(const std::string& inner, std::string* path, std::string* err) {
    std::string raw;
    const auto* p = reinterpret_cast<const unsigned char*>(inner.data());
    const size_t n = inner.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c == '%') {
            int hi = i + 1 < n ? hexDigit(inner[i + 1]) : -1;
            int lo = i + 2 < n ? hexDigit(inner[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                *err = "bad %HH escape in a section name";
                return false;
            }
            raw.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (c >= 0x80) {
            const size_t len = utf8Len(p + i, n - i);
            if (!len) {
                *err = "a byte that is no UTF-8 in a section name";
                return false;
            }
            raw.append(inner, i, len);
            i += len - 1;
        } else if (c < 0x20 || c == 0x7F) {
            *err = "a control byte in a section name";
            return false;
        } else if (c == '[' || c == ']') {
            *err = "a bracket inside a section name";
            return false;
        } else {
            raw.push_back(static_cast<char>(c));
        }
    }
    if (raw.find('\0') != std::string::npos) {
        *err = "NUL in a section name";
        return false;
    }
    *path = normalizePath(raw.c_str());
    return true;
}

// Reads a value line. A binary value damaged part-way (a byte that is no hex
// digit, half a byte at its end) keeps the bytes before the damage: true, with
// *err saying what stopped it and *shortened set.
bool parseValue(const std::string& line, Value* v, std::string* err, bool* shortened) {
    *shortened = false;
    size_t pos = 0;
    if (!parseQuoted(line, &pos, &v->name, err)) return false;
    skipBlanks(line, &pos);
    if (pos >= line.size() || line[pos] != '=') {
        *err = "expected '=' after the value name";
        return false;
    }
    ++pos;
    skipBlanks(line, &pos);
    size_t wordStart = pos;
    while (pos < line.size() && line[pos] >= 'a' && line[pos] <= 'z') ++pos;
    std::string type = line.substr(wordStart, pos - wordStart);
    skipBlanks(line, &pos);
    if (type == "dword") {
        uint64_t d = 0;
        bool hex = line.compare(pos, 2, "0x") == 0 || line.compare(pos, 2, "0X") == 0;
        if (hex) pos += 2;
        size_t digits = 0;
        while (pos < line.size()) {
            int dv = hex ? hexDigit(line[pos]) : (line[pos] >= '0' && line[pos] <= '9' ? line[pos] - '0' : -1);
            if (dv < 0) break;
            d = d * (hex ? 16 : 10) + static_cast<uint64_t>(dv);
            if (d > 0xFFFFFFFFull) {
                *err = "dword out of range";
                return false;
            }
            ++pos;
            ++digits;
        }
        if (digits == 0) {
            *err = "bad dword";
            return false;
        }
        v->type = StoreType::Dword;
        v->data.resize(4);
        for (int i = 0; i < 4; ++i) v->data[i] = static_cast<char>((d >> (8 * i)) & 0xFF);
    } else if (type == "string") {
        if (!parseQuoted(line, &pos, &v->data, err)) return false;
        v->type = StoreType::String;
    } else if (type == "binary") {
        v->type = StoreType::Binary;
        v->data.clear();
        int hi = -1;
        for (; pos < line.size(); ++pos) {
            if (isBlank(line[pos])) continue;
            int dv = hexDigit(line[pos]);
            if (dv < 0) {
                *err = line[pos] == '\0' ? "a NUL byte" : "a byte that is no hex digit";
                *shortened = true;
                return true;
            }
            if (hi < 0) {
                hi = dv;
            } else {
                v->data.push_back(static_cast<char>(hi * 16 + dv));
                hi = -1;
            }
        }
        if (hi >= 0) {
            *err = "half a byte";
            *shortened = true;
        }
        return true;
    } else {
        *err = "unknown value type '" + type + "'";
        return false;
    }
    skipBlanks(line, &pos);
    if (pos != line.size()) {
        *err = "unexpected text after the value";
        return false;
    }
    return true;
}

void putValue(Key& key, Value v) {
    for (Value& old : key.values) {
        if (sameName(old.name, v.name)) {
            v.name = old.name;  // the name keeps the case it was first written with
            old = std::move(v);
            return;
        }
    }
    key.values.push_back(std::move(v));
}

// What parsing a whole file noticed: "line N: text".
using Notes = std::vector<std::string>;

// Damaged lines that are said one by one; past them, one line says how many more.
constexpr int kLeftOutSaid = 20;

// The key a value name belongs to alone ("" for none).
std::string homeOf(const std::string& name) {
    const auto& homes = st().homes;
    auto it = homes.find(fold(name));
    return it == homes.end() ? std::string() : it->second;
}

// Reads a file into a tree, line by line, each line on its own: a line that
// does not read whole is left out (said with its number), a binary value
// damaged part-way keeps its bytes before the damage, and the values under a
// section line that does not read go to the key each belongs to alone, or are
// left out. A section given again adds its values to the first; a value given
// again (in the same or a repeated section) keeps the first. Returns the number
// of lines whose content a rewrite of the file would lose or change.
class Parser {
public:
    Parser(Tree* out, Notes* notes) : out_(*out), notes_(*notes) {}

    void line(std::string text, int n, bool cut) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        size_t a = 0;
        skipBlanks(text, &a);
        size_t b = text.size();
        while (b > a && isBlank(text[b - 1])) --b;
        text = text.substr(a, b - a);
        if (text.empty() || text[0] == '#' || text[0] == ';') return;
        const std::string cutSays = cut ? "the file ends inside this line: " : "";
        if (text[0] == '"') {
            value(text, n, cutSays);
        } else if (text.find('[') != std::string::npos || text.back() == ']') {
            section(text, n, cutSays);
        } else {
            damage(n, cutSays + "not a section, value or comment; the line is left out");
        }
    }

    // Ends the file: returns the lines damaged.
    int finish(int lastLine) {
        endBadSection();
        if (said_ > kLeftOutSaid)
            note(lastLine, "and " + std::to_string(said_ - kLeftOutSaid) + " more damaged lines are left out");
        return damaged_;
    }

private:
    Tree& out_;
    Notes& notes_;
    Key* cur_ = nullptr;
    std::string curFolded_;
    std::map<std::string, int> sectionLine_, valueLine_;  // first line of each section and value
    int damaged_ = 0, said_ = 0;
    // A section line that did not read, and what became of the values under it.
    int badLine_ = 0;
    std::string badWhy_;
    std::map<std::string, std::string> rehomed_;  // key path -> the names that went there
    int orphans_ = 0;

    void note(int n, const std::string& what) { notes_.push_back("line " + std::to_string(n) + ": " + what); }
    void damage(int n, const std::string& what) {
        ++damaged_;
        if (++said_ <= kLeftOutSaid) note(n, what);
    }

    void section(const std::string& text, int n, const std::string& cutSays) {
        endBadSection();
        cur_ = nullptr;
        std::string path, why;
        if (text[0] != '[') {
            why = text.find('[') != std::string::npos ? "text before the section name"
                                                       : "a section name without its opening bracket";
        } else if (text.back() != ']' || text.size() < 2) {
            why = "unterminated section name";
        } else if (parseSection(text.substr(1, text.size() - 2), &path, &why)) {
            if (!path.empty()) addKey(out_, path);
            curFolded_ = fold(path);
            Key& k = out_[curFolded_];
            if (path.empty()) k.path.clear();
            cur_ = &k;
            if (auto [it, first] = sectionLine_.emplace(curFolded_, n); !first) {
                note(n, "the section [" + encodeSection(k.path) + "] is given again (first at line " +
                            std::to_string(it->second) + "); its values join the first's");
            }
            return;
        }
        badLine_ = n;
        badWhy_ = cutSays + why;
    }

    // Says what became of a section line that did not read and the values under it.
    void endBadSection() {
        if (!badLine_) return;
        std::string what = badWhy_ + "; the section line is left out";
        if (!rehomed_.empty()) {
            std::string where;
            for (const auto& [path, names] : rehomed_)
                where += (where.empty() ? "" : "; ") + names + " to [" + encodeSection(path) + "]";
            what += ", and the values under it go to the one section each belongs in (" + where + ")";
        }
        if (orphans_)
            what += orphans_ == 1 ? "; the value under it that belongs to no one section is left out"
                                  : "; the " + std::to_string(orphans_) +
                                        " values under it that belong to no one section are left out";
        damage(badLine_, what);
        damaged_ += orphans_;
        badLine_ = 0;
        rehomed_.clear();
        orphans_ = 0;
    }

    // Puts a value read at line n into `key`, unless the key has it already.
    bool put(Key& key, const std::string& folded, Value v, int n) {
        if (auto [it, first] = valueLine_.emplace(folded + '\n' + fold(v.name), n); !first) {
            damage(n, quote(v.name) + " is given again (first at line " + std::to_string(it->second) +
                          "); the first is kept");
            return false;
        }
        putValue(key, std::move(v));
        return true;
    }

    void value(const std::string& text, int n, const std::string& cutSays) {
        Value v;
        std::string why;
        bool shortened = false;
        if (!parseValue(text, &v, &why, &shortened)) {
            damage(n, cutSays + why + "; the line is left out");
            return;
        }
        if (shortened) {
            const size_t kept = v.data.size();
            const std::string bytes = std::to_string(kept);
            damage(n, cutSays + quote(v.name) + " holds " + why +
                          (kept == 0   ? " at its start; the value is kept empty"
                           : kept == 1 ? " after its first byte; that byte is kept"
                                       : " after its first " + bytes + " bytes; those " + bytes + " bytes are kept"));
        }
        if (cur_) {
            put(*cur_, curFolded_, std::move(v), n);
            return;
        }
        const std::string home = homeOf(v.name);
        if (home.empty()) {
            if (badLine_) {
                ++orphans_;
            } else {
                damage(n, "value outside of a section; the line is left out");
            }
            return;
        }
        addKey(out_, home);
        const std::string folded = fold(home);
        const std::string name = quote(v.name);
        if (!put(out_[folded], folded, std::move(v), n)) return;
        if (badLine_) {
            std::string& names = rehomed_[out_[folded].path];
            names += (names.empty() ? "" : ", ") + name;
        } else {
            note(n, name + " stands outside of a section; it goes to [" + encodeSection(out_[folded].path) +
                        "], the one section it belongs in");
        }
    }
};

int parse(const std::string& text, Tree* tree, Notes* notes) {
    Tree out;
    Parser parser(&out, notes);
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        const bool cut = end == std::string::npos;
        if (cut) end = text.size();
        parser.line(text.substr(pos, end - pos), ++lineNo, cut);
        pos = end + 1;
    }
    const int damaged = parser.finish(lineNo);
    *tree = std::move(out);
    return damaged;
}

// ---- files -------------------------------------------------------------------------

std::string configDir() {
    State& s = st();
    if (!s.dirOverride.empty()) return s.dirOverride;
    if (const char* d = std::getenv("KS_CONFIG_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && x[0] == '/') return std::string(x) + "/" + kAppFolder;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return home + "/.config/" + kAppFolder;
}

std::string filePath() { return configDir() + "/" + kFileName; }

// ---- the real disk ---------------------------------------------------------------------

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

class SystemFiles final : public StoreFiles {
public:
    int read(const std::string& path, size_t limit, std::string* text) override {
        text->clear();
        // Opened without waiting, so a named pipe in the file's place cannot hold
        // the start; anything but a regular file is refused before a byte is read.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return errno;
        struct stat sb;
        const int statErr = ::fstat(fd, &sb) == 0 ? 0 : errno;
        if (statErr || !S_ISREG(sb.st_mode)) {
            const int err = statErr ? statErr : S_ISDIR(sb.st_mode) ? EISDIR : STORE_NOT_REGULAR;
            ::close(fd);
            return err;
        }
        char buf[8192];
        int err = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            if (n == 0) break;
            text->append(buf, static_cast<size_t>(n));
            if (text->size() > limit) break;
        }
        ::close(fd);
        return err;
    }

    int makeDirs(const std::string& dir) override {
        std::string cur;
        size_t pos = 0;
        while (pos <= dir.size()) {
            size_t next = dir.find('/', pos);
            if (next == std::string::npos) next = dir.size();
            cur = dir.substr(0, next);
            pos = next + 1;
            if (cur.empty() || cur == "." || cur == "..") continue;
            if (::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        }
        struct stat sb;
        if (::stat(dir.c_str(), &sb) != 0) return errno;
        return S_ISDIR(sb.st_mode) ? 0 : ENOTDIR;
    }

    int writeFile(const std::string& path, const std::string& text) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        if (!writeAll(fd, text) || ::fsync(fd) != 0) {
            int err = errno;
            ::close(fd);
            return err;
        }
        return ::close(fd) == 0 ? 0 : errno;
    }

    int rename(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) return errno;
        // The new name must survive a power cut too: sync the folder.
        const size_t slash = to.rfind('/');
        const std::string dir = slash == std::string::npos ? std::string(".") : to.substr(0, slash ? slash : 1);
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return 0;
    }

    int remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

    bool exists(const std::string& path) override {
        struct stat sb;
        return ::stat(path.c_str(), &sb) == 0;
    }

    int list(const std::string& dir, std::vector<std::string>* names) override {
        names->clear();
        DIR* d = ::opendir(dir.c_str());
        if (!d) return errno;
        while (const struct dirent* e = ::readdir(d)) names->emplace_back(e->d_name);
        ::closedir(d);
        return 0;
    }

    int lock(const std::string& path, int waitMs, int* handle) override {
        *handle = -1;
        // Opened without waiting (a named pipe in its place must not hold the
        // start), and refused unless it is a regular file.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
        if (fd < 0) return errno;
        struct stat sb;
        if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
            ::close(fd);
            return STORE_NOT_REGULAR;
        }
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(waitMs);
        int pauseMs = 1;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                *handle = fd;
                return 0;
            }
            if (errno == EINTR) continue;
            const int err = errno;
            const Clock::time_point now = Clock::now();
            if (err != EWOULDBLOCK || now >= until) {
                ::close(fd);
                return err;
            }
            std::this_thread::sleep_for(
                std::min<Clock::duration>(std::chrono::milliseconds(pauseMs), until - now));
            pauseMs = std::min(pauseMs * 2, 16);
        }
    }

    std::string resolve(const std::string& path) override {
        std::string p = path;
        for (int hop = 0; hop < 40; ++hop) {
            struct stat sb;
            if (::lstat(p.c_str(), &sb) != 0 || !S_ISLNK(sb.st_mode)) return p;
            char target[PATH_MAX];
            const ssize_t n = ::readlink(p.c_str(), target, sizeof target - 1);
            if (n <= 0) return p;
            std::string next(target, static_cast<size_t>(n));
            if (next[0] != '/') {
                const size_t slash = p.rfind('/');
                if (slash != std::string::npos) next = p.substr(0, slash + 1) + next;
            }
            p = next;
        }
        return path;  // a loop of links: the link itself is replaced
    }

    void unlock(int handle) override {
        if (handle >= 0) ::close(handle);  // closing lets the lock go
    }
};

StoreFiles& files() {
    State& s = st();
    return s.files ? *s.files : storeSystemFiles();
}

std::string describe(int err) { return err == STORE_NOT_REGULAR ? "not a regular file" : std::strerror(err); }

// Says a text of the lock or of a waiting write once while the store uses its folder.
void sayOnce(const std::string& text) {
    if (st().lockSaid.insert(text).second) debugf("settings store: %s\n", text.c_str());
}

// The lock in the runtime folder that serves a folder whose settings.lock
// cannot: named after the folder, so every copy on it finds the same one.
std::string runtimeLockFor(const std::string& dir) {
    std::string key = dir;
    if (char* real = ::realpath(dir.c_str(), nullptr)) {
        key = real;
        std::free(real);
    }
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : key) h = (h ^ c) * 0x100000001b3ull;
    char name[64];
    std::snprintf(name, sizeof name, "%s-settings-%016llx", kAppFolder, static_cast<unsigned long long>(h));
    return runtimeLockFile(name);
}

// The folder's readers and writers one at a time: held while the file is read,
// merged and written, never longer. Waits for another program up to
// kLockWaitMs (kLockRetryMs once a wait has run out, `waitMs` when given),
// then gives up: Busy. A settings.lock that cannot be a lock gives way to one
// in the runtime folder. A folder that is not there (nothing to read yet, and a
// write makes it first) or no lock anywhere: None, and the store goes on without.
class FolderLock {
public:
    enum Hold { Held, Busy, None };

    FolderLock(StoreFiles& fs, const std::string& dir, int waitMs = -1) : fs_(fs) {
        State& s = st();
        if (waitMs < 0) waitMs = s.lockBusy ? kLockRetryMs : kLockWaitMs;
        std::string path = dir + "/" + kLockName;
        int err = fs_.lock(path, waitMs, &handle_);
        if (err == ENOENT || err == ENOTDIR) return;  // no folder yet
        if (err != 0 && err != EWOULDBLOCK) {
            const std::string other = runtimeLockFor(dir);
            sayOnce(path + " cannot serve as the lock of the settings folder (" + describe(err) + "); " + other +
                    " serves instead");
            path = other;
            err = fs_.lock(path, waitMs, &handle_);
            if (err != 0 && err != EWOULDBLOCK) {
                sayOnce(other + " cannot serve either (" + describe(err) +
                        "); the settings are read and written without a lock");
                return;
            }
        }
        path_ = path;
        if (err == EWOULDBLOCK) {
            handle_ = -1;
            hold_ = Busy;
            s.lockBusy = true;
            if (!s.busySaid)
                debugf("settings store: another copy of the game holds %s (one that is stopped?); going on "
                       "without waiting for it\n",
                       path.c_str());
            s.busySaid = true;
            return;
        }
        hold_ = Held;
        s.lockBusy = false;
    }
    ~FolderLock() {
        if (hold_ == Held) fs_.unlock(handle_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Hold hold() const { return hold_; }
    const std::string& path() const { return path_; }

private:
    StoreFiles& fs_;
    int handle_ = -1;
    Hold hold_ = None;
    std::string path_;
};

void reportWriteError(const std::string& what, const std::string& path, int err) {
    State& s = st();
    if (s.writeErrorReported) return;
    s.writeErrorReported = true;
    debugf("settings store: cannot %s %s (%s); settings are kept for this session only\n", what.c_str(),
           path.c_str(), describe(err).c_str());
}

// Prints "<file>: text" once while the tree read from the file lives.
void reportOnce(const std::string& text) {
    State& s = st();
    if (!s.reported.insert(text).second) return;
    debugf("%s: %s\n", filePath().c_str(), text.c_str());
}

std::string timeStamp() {
    char stamp[32] = "unknown";
    std::time_t now = std::time(nullptr);
    struct tm tmv;
    if (::localtime_r(&now, &tmv)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tmv);
    return stamp;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The copies of damaged files beside `path` (names, oldest first).
std::vector<std::string> asideCopies(const std::string& path) {
    const std::string prefix = nameOf(path) + ".corrupt-";
    std::vector<std::string> names, out;
    if (files().list(folderOf(path), &names) != 0) return out;
    for (const std::string& name : names)
        if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

// A name beside the file for a copy of it that is not there yet.
std::string asideName(const std::string& path) {
    StoreFiles& fs = files();
    const std::string stamp = timeStamp();
    std::string aside = path + ".corrupt-" + stamp;
    for (int n = 1; fs.exists(aside) && n < 1000; ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    return aside;
}

// Keeps the newest kAsideKept copies beside `path`, `kept` among them.
void pruneAside(const std::string& path, const std::string& kept) {
    std::vector<std::string> older;
    for (const std::string& name : asideCopies(path))
        if (name != nameOf(kept)) older.push_back(name);
    for (size_t i = 0; i + kAsideKept < older.size() + 1; ++i) files().remove(folderOf(path) + "/" + older[i]);
}

void moveAside(const std::string& path, const std::string& why) {
    const std::string aside = asideName(path);
    if (int err = files().rename(path, aside); err == 0) {
        debugf("settings store: %s cannot be read (%s); moved aside to %s; starting with default settings\n",
               path.c_str(), why.c_str(), aside.c_str());
        pruneAside(path, aside);
    } else {
        debugf("settings store: %s cannot be read (%s) and cannot be moved aside (%s); starting with default "
               "settings\n",
               path.c_str(), why.c_str(), std::strerror(err));
    }
}

// The damaged file a write is about to replace, kept beside it: once for each
// content (a copy that holds it already stands), the newest few.
void keepAside(const std::string& path, const std::string& text) {
    StoreFiles& fs = files();
    for (const std::string& name : asideCopies(path)) {
        std::string held;
        const std::string copy = folderOf(path) + "/" + name;
        if (fs.read(copy, text.size(), &held) == 0 && held == text) {
            reportOnce("the file as it was before its damaged lines were left out is kept in " + copy);
            return;
        }
    }
    const std::string aside = asideName(path);
    if (int err = fs.writeFile(aside, text); err == 0) {
        reportOnce("the file as it was before its damaged lines were left out is kept in " + aside);
        pruneAside(path, aside);
    } else {
        fs.remove(aside);
        reportOnce("the file as it was cannot be kept in " + aside + " (" + std::strerror(err) + ")");
    }
}

// What a read of the file found.
struct Stored {
    int err = 0;       // ENOENT when there is none; another errno when it cannot be read (said by the caller)
    int damaged = 0;   // lines a rewrite loses or changes (each said once)
    std::string text;  // the file as it stands, when damaged
};

// The file as it stands on disk. What is damaged in it is said once.
Stored readStored(Tree* tree) {
    const std::string path = filePath();
    Stored out;
    std::string text;
    const int err = files().read(path, kMaxFileBytes, &text);
    if (err != 0) {
        out.err = err == ENOTDIR ? ENOENT : err;
        return out;
    }
    if (text.size() > kMaxFileBytes) {
        out.err = EFBIG;
        return out;
    }
    Notes notes;
    out.damaged = parse(text, tree, &notes);
    for (const std::string& n : notes) reportOnce(n);
    if (out.damaged) out.text = std::move(text);
    return out;
}

bool sameValue(const Value& a, const Value& b) { return a.type == b.type && a.data == b.data; }

const Value* findValue(const Key& key, const std::string& name) {
    for (const Value& v : key.values) {
        if (sameName(v.name, name)) return &v;
    }
    return nullptr;
}

void eraseValue(Key& key, const std::string& name) {
    for (auto it = key.values.begin(); it != key.values.end(); ++it) {
        if (sameName(it->name, name)) {
            key.values.erase(it);
            return;
        }
    }
}

StoreMergeRule findRule(const std::string& path, const std::string& name) {
    const auto& rules = st().rules;
    auto it = rules.find(fold(path) + '\n' + fold(name));
    return it == rules.end() ? nullptr : it->second;
}

// What this copy changed since it last read or wrote the file (`base` to
// `ours`), laid over what the file holds now (`theirs`): keys and values it
// removed go, values it set replace theirs, everything it left alone stays as
// the file has it. A value both changed is merged by its rule where it has one
// (the ranking, the unlocks), else this copy's wins.
Tree merge(const Tree& base, const Tree& ours, const Tree& theirs) {
    Tree m = theirs;
    for (const auto& [folded, key] : base)
        if (!ours.count(folded)) m.erase(folded);
    for (const auto& [folded, key] : ours) {
        auto b = base.find(folded);
        const Key* bk = b == base.end() ? nullptr : &b->second;
        Key& mk = m[folded];
        if (mk.path.empty()) mk.path = key.path;
        if (bk) {
            for (const Value& v : bk->values)
                if (!findValue(key, v.name)) eraseValue(mk, v.name);
        }
        for (const Value& v : key.values) {
            const Value* bv = bk ? findValue(*bk, v.name) : nullptr;
            if (bv && sameValue(*bv, v)) continue;  // not changed here: the file's stands
            const Value* tv = findValue(mk, v.name);
            Value out = v;
            const bool theirsChanged = tv && !(bv && sameValue(*tv, *bv)) && !sameValue(*tv, v);
            if (theirsChanged && tv->type == v.type) {
                if (StoreMergeRule rule = findRule(key.path, v.name))
                    out.data = rule(bv && bv->type == v.type ? &bv->data : nullptr, v.data, tv->data);
            }
            putValue(mk, std::move(out));
        }
    }
    return m;
}

// Writes `tree` over the file (the end of its links) as one atomic
// replacement; the caller holds the folder's lock.
bool writeLocked(const Tree& tree) {
    State& s = st();
    StoreFiles& fs = files();
    const std::string path = fs.resolve(filePath());
    const std::string tmp = path + kTempSuffix + std::to_string(::getpid());
    if (int err = fs.writeFile(tmp, serialize(tree))) {
        fs.remove(tmp);
        reportWriteError("write", tmp, err);
        return false;
    }
    ++s.writeCount;
    if (injected(StoreOp::InterruptWrite)) return false;  // the temp file stays, as after a crash
    if (int err = fs.rename(tmp, path)) {
        fs.remove(tmp);
        reportWriteError("replace", path, err);
        return false;
    }
    s.writeErrorReported = false;
    return true;
}

void flushAtExit();

enum class Wrote { Done, Pending, Failed };

// Reads the file again and writes this program's changes over it (merge). The
// tree in memory stays this program's own view, which becomes the new base: what
// another program wrote is in the file, and the records this program keeps in
// memory were never loaded from it, so a later save of theirs must not count the
// other's values as changes of its own. While another program holds the lock
// the write waits (Pending) for a later call; `waitMs` as FolderLock's.
Wrote writeTree(const Tree& tree, int waitMs = -1) {
    State& s = st();
    const std::string dir = configDir();
    if (injected(StoreOp::Write)) return Wrote::Failed;
    if (s.keepFile) return Wrote::Failed;  // reported when it was found unreadable
    StoreFiles& fs = files();
    if (int err = fs.makeDirs(dir)) {
        reportWriteError("create the folder", dir, err);
        return Wrote::Failed;
    }
    FolderLock lock(fs, dir, waitMs);
    if (lock.hold() == FolderLock::Busy) {
        if (!s.pending)
            debugf("settings store: the settings changed now are saved to %s once %s is free\n",
                   filePath().c_str(), lock.path().c_str());
        s.pending = true;
        if (!s.exitHookSet) {
            s.exitHookSet = true;
            std::atexit(flushAtExit);
        }
        return Wrote::Pending;
    }
    Tree theirs;
    const Stored stored = readStored(&theirs);
    if (stored.err == ENOENT) {
        theirs.clear();
    } else if (stored.err != 0) {
        theirs = s.base;  // nothing of another copy can be seen: this copy's view stands
    } else if (stored.damaged) {
        keepAside(fs.resolve(filePath()), stored.text);
    }
    if (!writeLocked(merge(s.base, tree, theirs))) return Wrote::Failed;
    s.base = tree;
    if (s.pending) {
        s.pending = false;
        s.busySaid = false;  // a later wait is said again
        debugf("settings store: the lock is free again; the settings waiting for it are saved to %s\n",
               filePath().c_str());
    }
    return Wrote::Done;
}

// The write waiting for the lock, made now if the lock is free (no wait).
void retryPending() {
    State& s = st();
    if (!s.pending || !s.batch.empty()) return;
    if (writeTree(s.tree, 0) == Wrote::Failed) s.pending = false;  // said by the write
}

// At the end of the program: a write still waiting gets one more wait.
void flushAtExit() {
    std::lock_guard<std::mutex> lock(st().m);
    State& s = st();
    if (!s.pending || !s.loaded) return;
    if (writeTree(s.tree, kLockWaitMs) == Wrote::Pending) {
        debugf("settings store: another copy of the game still holds the lock; the settings changed since "
               "cannot be saved to %s\n",
               filePath().c_str());
    }
    s.pending = false;
}

// Whether the temporary file `name` is what a write that was cut short left: a
// write of an older version (no process id), of this program, or of a program
// no longer running. Another program's write under way keeps its file.
bool leftBehind(const std::string& name, const std::string& prefix) {
    if (name == prefix) return true;
    if (name.compare(0, prefix.size() + 1, prefix + "-") != 0) return false;
    const std::string digits = name.substr(prefix.size() + 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long pid = std::strtol(digits.c_str(), nullptr, 10);
    if (pid <= 0) return false;
    return pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// Removes what writes cut short left beside the file (and beside the end of
// its links): their temporary files (the file each was to replace is whole).
void removeLeftovers() {
    StoreFiles& fs = files();
    std::vector<std::string> spots = {filePath()};
    if (const std::string end = fs.resolve(spots[0]); end != spots[0]) spots.push_back(end);
    for (const std::string& file : spots) {
        const std::string dir = folderOf(file), prefix = nameOf(file) + ".tmp";
        std::vector<std::string> names;
        if (fs.list(dir, &names) != 0) names = {prefix};
        for (const std::string& name : names) {
            if (!leftBehind(name, prefix)) continue;
            const std::string tmp = dir + "/" + name;
            if (fs.exists(tmp) && fs.remove(tmp) == 0)
                debugf("settings store: removed %s, left by a write that did not finish\n", tmp.c_str());
        }
    }
}

// Reads the file into the tree. Reading writes nothing: what is damaged costs
// only itself and is said; the first write over the file keeps a copy of it.
void loadTree() {
    State& s = st();
    s.tree.clear();
    s.base.clear();
    s.loaded = true;
    s.batch.clear();
    s.pending = false;
    s.fileRead = false;
    s.reported.clear();
    s.keepFile = false;
    const std::string dir = configDir();
    const std::string path = filePath();
    FolderLock lock(files(), dir);
    // Without the lock a write of another copy may be under way: its file stays.
    if (lock.hold() != FolderLock::Busy) removeLeftovers();
    Tree tree;
    const Stored stored = readStored(&tree);
    if (stored.err == ENOENT) return;
    if (stored.err == EFBIG) {
        moveAside(files().resolve(path), "larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return;
    }
    if (stored.err != 0) {
        s.keepFile = true;
        debugf("settings store: cannot read %s (%s); using default settings and leaving the file alone\n",
               path.c_str(), describe(stored.err).c_str());
        return;
    }
    s.tree = tree;
    s.base = std::move(tree);
    s.fileRead = true;
}

void ensureLoaded() {
    if (!st().loaded) {
        loadTree();
    } else {
        retryPending();
    }
}

// Drops the tree in memory and a write waiting for the lock; a new folder or
// file layer starts the lock's story anew too.
void dropTree(bool newFolder) {
    State& s = st();
    s.loaded = false;
    s.tree.clear();
    s.batch.clear();
    s.base.clear();
    s.pending = false;
    if (!newFolder) return;
    s.writeErrorReported = false;
    s.lockBusy = false;
    s.busySaid = false;
    s.lockSaid.clear();
}

Key* findKey(Tree& tree, const std::string& path) {
    auto it = tree.find(fold(path));
    return it == tree.end() ? nullptr : &it->second;
}

// Applies `change` to a copy of the tree and keeps it only when the file was
// written (or the write waits for the lock); inside a batch the file is
// written when the batch ends.
template <class F>
int commit(F&& change) {
    State& s = st();
    Tree copy = s.tree;
    int rc = change(copy);
    if (rc != STORE_OK) return rc;
    if (s.batch.empty() && writeTree(copy) == Wrote::Failed) return STORE_WRITE_FAILED;
    s.tree = std::move(copy);
    ++s.changes;
    return STORE_OK;
}

}  // namespace

int storeOpenKey(const char* path, StoreKey* key) {
    if (!path || !key) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    key->open = false;
    if (injected(StoreOp::Open)) return STORE_FAILED;
    ensureLoaded();
    std::string p = normalizePath(path);
    if (!p.empty() && !findKey(st().tree, p)) return STORE_NOT_FOUND;
    key->path = p;
    key->open = true;
    return STORE_OK;
}

int storeCreateKey(const char* path, StoreKey* key, bool* created) {
    if (!path || !key) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    key->open = false;
    if (created) *created = false;
    if (injected(StoreOp::Create)) return STORE_FAILED;
    ensureLoaded();
    std::string p = normalizePath(path);
    if (p.empty() || findKey(st().tree, p)) {
        key->path = p;
        key->open = true;
        return STORE_OK;
    }
    int rc = commit([&](Tree& t) {
        addKey(t, p);
        return STORE_OK;
    });
    if (rc != STORE_OK) return rc;
    key->path = p;
    key->open = true;
    if (created) *created = true;
    return STORE_OK;
}

void storeCloseKey(StoreKey* key) {
    if (!key) return;
    key->open = false;
    key->path.clear();
}

int storeDeleteKey(const char* path) {
    if (!path) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    std::string p = normalizePath(path);
    if (p.empty()) return STORE_INVALID;
    if (injected(StoreOp::Delete)) return STORE_FAILED;
    ensureLoaded();
    if (!findKey(st().tree, p)) return STORE_NOT_FOUND;
    return commit([&](Tree& t) {
        std::string f = fold(p);
        std::string prefix = f + "\\";
        t.erase(f);
        for (auto it = t.lower_bound(prefix); it != t.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
            it = t.erase(it);
        }
        return STORE_OK;
    });
}

int storeQueryValue(const StoreKey& key, const char* name, StoreType* type, void* data, uint32_t* size) {
    if (!key.open || !name || (data && !size)) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    Key* k = findKey(st().tree, key.path);
    if (!k) return STORE_NOT_FOUND;
    const Value* v = findValue(*k, name);
    if (!v) return STORE_NOT_FOUND;
    size_t need = v->data.size() + (v->type == StoreType::String ? 1 : 0);
    if (need > 0xFFFFFFFFu) return STORE_INVALID;
    if (type) *type = v->type;
    if (!data) {
        if (size) *size = static_cast<uint32_t>(need);
        return STORE_OK;
    }
    if (need > *size) {
        *size = static_cast<uint32_t>(need);
        return STORE_MORE_DATA;
    }
    if (!v->data.empty()) std::memcpy(data, v->data.data(), v->data.size());
    if (v->type == StoreType::String) static_cast<char*>(data)[v->data.size()] = '\0';
    *size = static_cast<uint32_t>(need);
    return STORE_OK;
}

int storeSetValue(const StoreKey& key, const char* name, StoreType type, const void* data, uint32_t size) {
    if (!key.open || !name || (size && !data)) return STORE_INVALID;
    if (type != StoreType::Dword && type != StoreType::String && type != StoreType::Binary) return STORE_INVALID;
    if (type == StoreType::Dword && size != 4) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    if (injected(StoreOp::Set)) return STORE_FAILED;
    ensureLoaded();
    if (!findKey(st().tree, key.path)) return STORE_NOT_FOUND;
    Value v;
    v.name = name;
    v.type = type;
    if (size) v.data.assign(static_cast<const char*>(data), size);
    if (type == StoreType::String && !v.data.empty() && v.data.back() == '\0') v.data.pop_back();
    return commit([&](Tree& t) {
        putValue(*findKey(t, key.path), std::move(v));
        return STORE_OK;
    });
}

int storeDeleteValue(const StoreKey& key, const char* name) {
    if (!key.open || !name) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    Key* k = findKey(st().tree, key.path);
    if (!k || !findValue(*k, name)) return STORE_NOT_FOUND;
    return commit([&](Tree& t) {
        auto& vals = findKey(t, key.path)->values;
        for (auto it = vals.begin(); it != vals.end(); ++it) {
            if (sameName(it->name, name)) {
                vals.erase(it);
                break;
            }
        }
        return STORE_OK;
    });
}

int storeSetDword(const StoreKey& key, const char* name, uint32_t value) {
    unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                          static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return storeSetValue(key, name, StoreType::Dword, b, 4);
}

int storeSetString(const StoreKey& key, const char* name, const std::string& value) {
    if (value.size() > 0xFFFFFFFEu) return STORE_INVALID;
    return storeSetValue(key, name, StoreType::String, value.data(), static_cast<uint32_t>(value.size()));
}

int storeSetBinary(const StoreKey& key, const char* name, const void* data, uint32_t size) {
    return storeSetValue(key, name, StoreType::Binary, data, size);
}

int storeQueryDword(const StoreKey& key, const char* name, uint32_t* value) {
    if (!value) return STORE_INVALID;
    StoreType type = StoreType::None;
    unsigned char b[4];
    uint32_t size = sizeof b;
    int rc = storeQueryValue(key, name, &type, b, &size);
    if (rc == STORE_MORE_DATA) return STORE_NOT_FOUND;
    if (rc != STORE_OK) return rc;
    if (type != StoreType::Dword || size != 4) return STORE_NOT_FOUND;
    *value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
             static_cast<uint32_t>(b[3]) << 24;
    return STORE_OK;
}

bool storeFileRead() {
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    return st().fileRead;
}

void storeReport(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    reportOnce(buf);
}

void storeSetDirectory(const std::string& dir) {
    std::lock_guard<std::mutex> lock(st().m);
    st().dirOverride = dir;
    dropTree(true);
}

std::string storeDirectory() {
    std::lock_guard<std::mutex> lock(st().m);
    return configDir();
}

std::string storeFilePath() {
    std::lock_guard<std::mutex> lock(st().m);
    return filePath();
}

void storeReload() {
    std::lock_guard<std::mutex> lock(st().m);
    dropTree(false);
}

void storeBeginBatch() {
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    if (st().batch.empty()) st().changesAtBatch = st().changes;
    st().batch.push_back(st().tree);
}

int storeEndBatch(bool keep) {
    std::lock_guard<std::mutex> lock(st().m);
    State& s = st();
    if (s.batch.empty()) return STORE_INVALID;
    Tree before = std::move(s.batch.back());
    s.batch.pop_back();
    if (!keep) {
        s.tree = std::move(before);
        return STORE_OK;
    }
    if (!s.batch.empty()) return STORE_OK;  // the outermost batch writes
    if (s.changes == s.changesAtBatch) return STORE_OK;  // nothing to write
    if (writeTree(s.tree) == Wrote::Failed) {
        s.tree = std::move(before);
        return STORE_WRITE_FAILED;
    }
    return STORE_OK;
}

bool storeInBatch() {
    std::lock_guard<std::mutex> lock(st().m);
    return !st().batch.empty();
}

void storeSetMergeRule(const char* path, const char* name, StoreMergeRule rule) {
    if (!path || !name) return;
    std::lock_guard<std::mutex> lock(st().m);
    const std::string k = fold(normalizePath(path)) + '\n' + fold(name);
    if (rule) {
        st().rules[k] = rule;
    } else {
        st().rules.erase(k);
    }
}

void storeSetValueHome(const char* path, const char* name) {
    if (!path || !name) return;
    std::lock_guard<std::mutex> lock(st().m);
    const std::string home = normalizePath(path);
    auto [it, first] = st().homes.emplace(fold(name), home);
    if (!first && fold(it->second) != fold(home)) it->second.clear();  // two keys: neither
}

bool storePending() {
    std::lock_guard<std::mutex> lock(st().m);
    return st().pending;
}

StoreFiles& storeSystemFiles() {
    static SystemFiles sys;
    return sys;
}

void storeSetFiles(StoreFiles* layer) {
    std::lock_guard<std::mutex> lock(st().m);
    st().files = layer;
    dropTree(true);
}

unsigned storeWriteCount() {
    std::lock_guard<std::mutex> lock(st().m);
    return st().writeCount;
}

void storeFailNext(StoreOp op, int skip) {
    std::lock_guard<std::mutex> lock(st().m);
    int i = static_cast<int>(op);
    if (i < 0 || i >= kOpCount) return;
    st().failArmed[i] = true;
    st().failSkip[i] = skip < 0 ? 0 : skip;
}

void storeClearFailures() {
    std::lock_guard<std::mutex> lock(st().m);
    for (int i = 0; i < kOpCount; ++i) {
        st().failArmed[i] = false;
        st().failSkip[i] = 0;
    }
}

}  // namespace plat
