// The settings file's text: values and section names quoted and escaped, the
// tree written as sections of values, and a file read back line by line, each
// damaged line costing only itself, and in a table of records only the records
// the damage is in (store.h describes the format).
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/store_detail.h"

namespace plat::store_detail {

namespace {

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
// A binary value is written in groups of this many bytes, a blank before each.
constexpr size_t kGroupBytes = 8;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Copies `s` to *out: whole UTF-8 sequences as they stand, every other byte
// as `escape` writes it.
template <class Escape>
void escapeBytes(const std::string& s, std::string* out, Escape escape) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c >= 0x80) {
            if (const size_t len = utf8Len(p + i, n - i)) {
                out->append(s, i, len);
                i += len;
                continue;
            }
        }
        escape(c, out);
        ++i;
    }
}

void hexByte(unsigned char c, std::string* out) {
    out->push_back(kHex[c >> 4]);
    out->push_back(kHex[c & 15]);
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    escapeBytes(s, &out, [](unsigned char c, std::string* o) {
        switch (c) {
            case '\\': *o += "\\\\"; break;
            case '"': *o += "\\\""; break;
            case '\n': *o += "\\n"; break;
            case '\r': *o += "\\r"; break;
            case '\t': *o += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    *o += "\\x";
                    hexByte(c, o);
                } else {
                    o->push_back(static_cast<char>(c));
                }
        }
    });
    out.push_back('"');
    return out;
}

std::string encodeSection(const std::string& path) {
    std::string out;
    escapeBytes(path, &out, [](unsigned char c, std::string* o) {
        if (c < 0x20 || c >= 0x7F || c == '%' || c == '[' || c == ']') {
            o->push_back('%');
            hexByte(c, o);
        } else {
            o->push_back(static_cast<char>(c));
        }
    });
    return out;
}

}  // namespace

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
                        if (i % kGroupBytes == 0) out.push_back(' ');
                        hexByte(static_cast<unsigned char>(v.data[i]), &out);
                    }
                    out += "\n";
                }
            }
        }
    }
    return out;
}

// ---- parsing ------------------------------------------------------------------------

namespace {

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
// *err saying what stopped it and *shortened set. *binaryAt is where a binary
// value's digits start.
bool parseValue(const std::string& line, Value* v, std::string* err, bool* shortened, size_t* binaryAt) {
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
        *binaryAt = pos;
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

// A binary value's digits from `at` on, read on past damage: each character
// that is no hex digit stands for the digit it replaced, unless it stands
// where the writer puts a blank (before a group, with no blank beside it, in a
// line written with blanks). Bytes whose digit was replaced read as if it were 0.
struct Salvaged {
    std::string data;
    std::map<size_t, std::string> bad;  // damaged byte -> what stood there (the first of it)
    std::vector<std::string> gaps;      // what stood where a blank belongs
    bool half = false;                  // the digits end inside a byte
};

Salvaged salvage(const std::string& line, size_t at) {
    Salvaged out;
    const bool blanks = line.find_first_of(" \t", at) != std::string::npos;
    size_t digits = 0;
    int hi = 0;
    for (size_t i = at; i < line.size(); ++i) {
        if (isBlank(line[i])) continue;
        int dv = hexDigit(line[i]);
        if (dv < 0) {
            const std::string what = line[i] == '\0' ? "a NUL byte" : "a byte that is no hex digit";
            const bool gap = blanks && digits % (2 * kGroupBytes) == 0 && i > 0 && !isBlank(line[i - 1]) &&
                             i + 1 < line.size() && hexDigit(line[i + 1]) >= 0;
            if (gap) {
                out.gaps.push_back(what);
                continue;
            }
            out.bad.emplace(digits / 2, what);
            dv = 0;
        }
        if (digits % 2 == 0) {
            hi = dv;
        } else {
            out.data.push_back(static_cast<char>(hi * 16 + dv));
        }
        ++digits;
    }
    out.half = digits % 2 != 0;
    return out;
}

}  // namespace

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

namespace {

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

    // A table of records read from a damaged line (storeSetRecords): every
    // record the damage is not in is kept, each record it is in takes its
    // default, and a record the line ends inside is left out.
    void records(const std::string& text, size_t at, const RecordRule& rule, Value* v, int n,
                 const std::string& cutSays) {
        Salvaged got = salvage(text, at);
        const std::string name = quote(v->name);
        const size_t size = rule.bytes;
        auto bytes = [&](size_t r) {
            return std::to_string(r * size) + " to " + std::to_string(r * size + size - 1);
        };
        for (const std::string& what : got.gaps)
            damage(n, cutSays + name + " holds " + what + " where a blank belongs; it is read as that blank");
        const size_t whole = got.data.size() / size;
        const bool partial = got.data.size() % size != 0;
        if (got.half || (partial && (!cutSays.empty() || got.bad.lower_bound(whole * size) != got.bad.end()))) {
            std::string record = got.data.substr(whole * size);
            damage(n, cutSays + name + " ends inside " + rule.mend(whole, &record) + " (bytes " + bytes(whole) +
                          "); what of it the line holds is left out, and every whole record before it is kept");
            got.data.resize(whole * size);
        }
        size_t last = SIZE_MAX;
        for (const auto& [byte, what] : got.bad) {
            const size_t r = byte / size;
            if (r == last || r >= whole) continue;
            last = r;
            std::string record = got.data.substr(r * size, size);
            const std::string said = rule.mend(r, &record);
            record.resize(size);
            got.data.replace(r * size, size, record);
            damage(n, cutSays + name + " holds " + what + " in " + said + " (bytes " + bytes(r) +
                          "); that record takes its default, and every other record is kept");
        }
        v->data = std::move(got.data);
    }

    // The rule of a table of records for value `name` of key `folded`, or null.
    static const RecordRule* recordRule(const std::string& folded, const std::string& name) {
        const auto& records = st().records;
        auto it = records.find(ruleName(folded, name));
        return it == records.end() ? nullptr : &it->second;
    }

    void value(const std::string& text, int n, const std::string& cutSays) {
        Value v;
        std::string why;
        bool shortened = false;
        size_t binaryAt = 0;
        if (!parseValue(text, &v, &why, &shortened, &binaryAt)) {
            damage(n, cutSays + why + "; the line is left out");
            return;
        }
        const RecordRule* rule = nullptr;
        if (v.type == StoreType::Binary && (shortened || !cutSays.empty()))
            rule = recordRule(cur_ ? curFolded_ : fold(homeOf(v.name)), v.name);
        if (rule) {
            records(text, binaryAt, *rule, &v, n, cutSays);
        } else if (shortened) {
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

}  // namespace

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

}  // namespace plat::store_detail
