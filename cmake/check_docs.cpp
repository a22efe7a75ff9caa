// The documents against the tree. Every Markdown document (README.md,
// HACKING.md, each folder's README.md, docs/*.md) may
// - name only source files (*.cpp, *.h) that exist;
// - name in backticks only code that the sources hold: a name that looks like
//   code (an underscore, a lower-case letter followed by a capital, a call's
//   parentheses or a "::") must be found in a source, a CMake file or a shell
//   script of the tree: as a word, as part of one (the start of a word for a
//   name that begins with a lower-case letter, the stem of a family of names
//   such as `zBuffer`; anywhere in a word for a fragment such as `_ALT` or
//   `FlyStraight`), as the name of a file or folder without its extension (a
//   unit, a fuzz target), or as such a name after the prefix of programs a
//   CMake file builds by name (`bench_${name}`); kNotCode lists the few such
//   words that are no code;
// - list in the first column of a table headed "unit" only units the tree
//   holds (a file of that name, whatever its extension);
// - not repeat a line longer than 40 characters word for word, nor a run of
//   kRunWords words of a sentence however the lines are broken (merges that
//   kept both sides leave such copies, and so does a paragraph pasted again and
//   reflowed).
// Every folder of the top level holds a README.md of its own. A folder of the
// top level that the tree's .gitignore leaves out (the build folders, the
// screenshots F12 writes into image/) is no folder of the tree: neither read
// nor asked for its map.
//
//   check_docs <source root> [<document name>]
//
// A different document name reads documents of that name instead of README.md:
// the check's own fixtures, which are no documents of the tree, are named so.
// A file name written as a path is looked up from the root, from the
// document's own folder, or as the tail of a path in the tree; a bare name
// anywhere in the tree. A name with a placeholder (<fighter>, *) must match at
// least one file or, in backticks, one word of the sources.
#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Words in backticks that look like code and are none (the names of naming
// styles); a word joins only when it is no code.
constexpr std::string_view kNotCode[] = {
    "snake_case", "lowerCamelCase", "UpperCamelCase", "PascalCase",
};

// The shortest run of words within a sentence that counts as a repeated
// passage (a sentence of a set form, such as the date and build of a
// measurement, may recur; the sentence after it then differs).
constexpr size_t kRunWords = 15;

struct Tree {
    fs::path root;
    std::vector<std::string> sources;            // "/<path>" of every *.cpp and *.h
    std::vector<std::string> texts;              // the contents the words come from
    std::unordered_set<std::string_view> words;  // every identifier-like word in them
    std::vector<std::string_view> sortedWords;   // the same, sorted (for patterns)
    std::string lowerWords;                      // the same in lower case, one a line
    std::unordered_set<std::string> stems;       // file and folder names without extension
    std::vector<std::string> programPrefixes;    // "bench_" of "bench_${name}" in a CMake file
};

bool isIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isIdent(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool isFixtureFolder(const std::string& rel) {
    return rel.rfind("tests/doc_fixtures/", 0) == 0 || rel.rfind("tests/layer_fixtures/", 0) == 0;
}

// Whether a file of the tree is one whose words code may name.
bool holdsCode(const fs::path& p) {
    const std::string name = p.filename().string();
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".c" || ext == ".S" || ext == ".cmake" ||
           ext == ".sh" || name == "CMakeLists.txt" || name == "Makefile";
}

// The patterns of the root's .gitignore that can name a folder of the top
// level: "/name/", "/name", "name/" or "name", without a slash inside (a
// pattern with one names something deeper); "!" lines are left as they are.
std::vector<std::string> ignoredPatterns(const fs::path& root) {
    std::vector<std::string> out;
    std::ifstream in(root / ".gitignore");
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty() || line[0] == '#' || line[0] == '!') continue;
        if (line[0] == '/') line.erase(0, 1);
        if (!line.empty() && line.back() == '/') line.pop_back();
        if (!line.empty() && line.find('/') == std::string::npos) out.push_back(line);
    }
    return out;
}

std::vector<std::string> topFolders(const fs::path& root) {
    const std::vector<std::string> ignored = ignoredPatterns(root);
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        if (!e.is_directory() || name.rfind("build", 0) == 0 || name[0] == '.') continue;
        if (std::any_of(ignored.begin(), ignored.end(),
                        [&](const std::string& p) { return ::fnmatch(p.c_str(), name.c_str(), 0) == 0; }))
            continue;
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void gatherTree(Tree& t) {
    for (const char* top : {"CMakeLists.txt", "Makefile"}) {
        if (fs::is_regular_file(t.root / top)) t.texts.push_back(readFile(t.root / top));
    }
    for (const fs::directory_entry& e : fs::directory_iterator(t.root)) {
        if (e.is_regular_file()) t.stems.insert(e.path().stem().string());
    }
    for (const std::string& d : topFolders(t.root)) {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(t.root / d)) {
            t.stems.insert(e.path().stem().string());
            if (!e.is_regular_file()) continue;
            const std::string rel = fs::relative(e.path(), t.root).generic_string();
            const std::string ext = e.path().extension().string();
            if (ext == ".cpp" || ext == ".h") t.sources.push_back("/" + rel);
            // A fixture's names are no names of the tree.
            if (holdsCode(e.path()) && !isFixtureFolder(rel)) t.texts.push_back(readFile(e.path()));
        }
    }
    for (const std::string& text : t.texts) {
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            if (!isIdentStart(*p)) {
                // Skip a number whole, so that its digits and suffix make no word.
                if (*p >= '0' && *p <= '9')
                    while (p < end && isIdent(*p)) ++p;
                else
                    ++p;
                continue;
            }
            const char* b = p;
            while (p < end && isIdent(*p)) ++p;
            t.words.insert(std::string_view(b, size_t(p - b)));
        }
    }
    t.sortedWords.assign(t.words.begin(), t.words.end());
    std::sort(t.sortedWords.begin(), t.sortedWords.end());
    for (const std::string_view w : t.sortedWords) {
        for (const char c : w) t.lowerWords += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        t.lowerWords += '\n';
    }
    for (const std::string& text : t.texts) {
        for (size_t at = text.find("_${"); at != std::string::npos; at = text.find("_${", at + 1)) {
            size_t b = at;
            while (b > 0 && isIdent(text[b - 1])) --b;
            if (b < at) t.programPrefixes.push_back(text.substr(b, at + 1 - b));
        }
    }
    std::sort(t.programPrefixes.begin(), t.programPrefixes.end());
    t.programPrefixes.erase(std::unique(t.programPrefixes.begin(), t.programPrefixes.end()),
                            t.programPrefixes.end());
}

// Whether `text` matches `pattern`, where "*" and each "<...>" stand for any run
// of characters but `stop`.
bool globMatch(std::string_view pattern, std::string_view text, char stop) {
    if (pattern.empty()) return text.empty();
    const bool star = pattern[0] == '*';
    const size_t close = pattern[0] == '<' ? pattern.find('>') : std::string_view::npos;
    if (star || close != std::string_view::npos) {
        const std::string_view rest = pattern.substr(star ? 1 : close + 1);
        for (size_t n = 0; n <= text.size(); ++n) {
            if (globMatch(rest, text.substr(n), stop)) return true;
            if (n < text.size() && text[n] == stop) break;
        }
        return false;
    }
    return !text.empty() && text[0] == pattern[0] && globMatch(pattern.substr(1), text.substr(1), stop);
}

bool fileNameExists(const Tree& t, const std::string& name, const fs::path& docDir) {
    if (name.find_first_of("*<") != std::string::npos) {
        for (const std::string& s : t.sources) {
            for (size_t at = 0; at < s.size(); ++at) {
                if (s[at] == '/' && globMatch(name, std::string_view(s).substr(at + 1), '/')) return true;
            }
        }
        return false;
    }
    if (name.find('/') != std::string::npos) {
        std::error_code ec;
        if (fs::exists(t.root / name, ec) || fs::exists(t.root / docDir / name, ec)) return true;
    }
    const std::string tail = "/" + name;
    for (const std::string& s : t.sources) {
        if (endsWith(s, tail)) return true;
    }
    return false;
}

bool wordExists(const Tree& t, std::string_view word) {
    if (word.find_first_of("*<") == std::string_view::npos) {
        if (t.words.count(word) != 0 || t.stems.count(std::string(word)) != 0) return true;
        for (const std::string& prefix : t.programPrefixes) {
            if (word.substr(0, prefix.size()) == prefix && t.stems.count(std::string(word.substr(prefix.size()))))
                return true;
        }
        // A name that begins as a whole name does (a lower-case letter) is the
        // start of a word at least (the stem of a family); only a fragment may
        // sit inside a word, in any case. So a name the code has since put a
        // prefix before (`shotStart` become `ravoShotStart`) is stale.
        if (word[0] >= 'a' && word[0] <= 'z') {
            const auto it = std::lower_bound(t.sortedWords.begin(), t.sortedWords.end(), word);
            return it != t.sortedWords.end() && it->substr(0, word.size()) == word;
        }
        std::string lower;
        for (const char c : word) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return t.lowerWords.find(lower) != std::string::npos;
    }
    // A pattern: its literal start narrows the sorted words to look through.
    const std::string_view lead = word.substr(0, word.find_first_of("*<"));
    auto it = std::lower_bound(t.sortedWords.begin(), t.sortedWords.end(), lead);
    for (; it != t.sortedWords.end() && it->substr(0, lead.size()) == lead; ++it) {
        if (globMatch(word, *it, '\0')) return true;
    }
    return false;
}

// Whether a word (its placeholders read as plain letters) looks like code.
bool looksLikeCode(std::string_view word) {
    std::string plain;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '<') {
            i = word.find('>', i);
            if (i == std::string_view::npos) return false;
            plain += 'x';
        } else if (word[i] != '*') {
            plain += word[i];
        }
    }
    if (plain.find('_') != std::string::npos) return true;
    for (size_t i = 1; i < plain.size(); ++i) {
        if (plain[i - 1] >= 'a' && plain[i - 1] <= 'z' && plain[i] >= 'A' && plain[i] <= 'Z') return true;
    }
    return false;
}

// The words a backticked span names as code, or none when it is no code name:
// `name`, `name()`, `name(args)`, `a::b`, `a.b`, `a->b`, each word an
// identifier (placeholders <...> and * allowed).
std::vector<std::string> codeWords(std::string_view span) {
    const size_t paren = span.find('(');
    const bool call = paren != std::string_view::npos && span.back() == ')';
    std::string_view name = call ? span.substr(0, paren) : span;
    std::vector<std::string> parts;
    std::string cur;
    bool qualified = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (isIdent(c) || c == '*') {
            cur += c;
        } else if (c == '<') {
            const size_t close = name.find('>', i);
            if (close == std::string_view::npos) return {};
            cur += name.substr(i, close - i + 1);
            i = close;
        } else if ((c == ':' || c == '-') && i + 1 < name.size() && name[i + 1] == (c == ':' ? ':' : '>')) {
            if (cur.empty()) return {};
            parts.push_back(cur);
            cur.clear();
            qualified = qualified || c == ':';
            ++i;
        } else if (c == '.') {
            if (cur.empty()) return {};
            parts.push_back(cur);
            cur.clear();
        } else {
            return {};
        }
    }
    if (cur.empty()) return {};
    parts.push_back(cur);
    for (const std::string& p : parts) {
        if (!isIdentStart(p[0]) && p[0] != '<' && p[0] != '*') return {};
        if (p.find_first_not_of('*') == std::string::npos) return {};
    }
    // A dotted name is code only when each of its words looks so (else it is a
    // file name such as "se.arc").
    const bool dotted = name.find('.') != std::string_view::npos;
    bool code = call || qualified;
    for (const std::string& p : parts) {
        if (looksLikeCode(p)) code = true;
        else if (dotted) return {};
    }
    if (!code) return {};
    std::vector<std::string> out;
    for (const std::string& p : parts) {
        if (std::find(std::begin(kNotCode), std::end(kNotCode), p) == std::end(kNotCode)) out.push_back(p);
    }
    return out;
}

struct Word {
    std::string_view text;
    int line;
    int sentence;  // the sentence's number in the document
};

// Whether a word ends a sentence: "done." or "(done)." but not "e.g." or "1.5".
bool endsSentence(std::string_view w) {
    while (!w.empty() && (w.back() == ')' || w.back() == '"' || w.back() == '\'')) w.remove_suffix(1);
    if (w.empty() || (w.back() != '.' && w.back() != '?' && w.back() != '!')) return false;
    return w.size() < 3 || w[w.size() - 3] != '.';
}

class Checker {
public:
    explicit Checker(const Tree& t) : tree_(t) {}

    void check(const std::string& doc) {
        const std::string text = readFile(tree_.root / doc);
        const fs::path docDir = fs::path(doc).parent_path();
        std::vector<std::string_view> lines;
        for (size_t at = 0; at <= text.size();) {
            size_t nl = text.find('\n', at);
            if (nl == std::string::npos) nl = text.size();
            lines.push_back(std::string_view(text).substr(at, nl - at));
            at = nl + 1;
        }
        if (!text.empty() && text.back() == '\n') lines.pop_back();
        fileNames(doc, docDir, lines);
        repeatedLines(doc, lines);
        repeatedRuns(doc, lines);
        backticks(doc, lines);
        unitTables(doc, lines);
    }

    int failures() const { return failures_; }

private:
    void fail(const std::string& doc, int line, const std::string& what) {
        std::printf("%s:%d: %s\n", doc.c_str(), line, what.c_str());
        ++failures_;
    }

    void fileNames(const std::string& doc, const fs::path& docDir, const std::vector<std::string_view>& lines) {
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string_view l = lines[n];
            for (const std::string_view ext : {std::string_view(".cpp"), std::string_view(".h")}) {
                for (size_t at = l.find(ext); at != std::string_view::npos; at = l.find(ext, at + 1)) {
                    const size_t after = at + ext.size();
                    if (after < l.size() && isIdent(l[after])) continue;
                    if (at == 0) continue;
                    const char last = l[at - 1];
                    if (!isIdent(last) && last != '>' && last != '*') continue;
                    size_t b = at;
                    while (b > 0) {
                        const char c = l[b - 1];
                        if (isIdent(c) || c == '.' || c == '/' || c == '*' || c == '<' || c == '>' || c == '-') --b;
                        else break;
                    }
                    std::string name(l.substr(b, after - b));
                    name.erase(0, name.find_first_not_of("./"));
                    if (!fileNameExists(tree_, name, docDir))
                        fail(doc, int(n + 1), "names " + name + ", which is not in the tree");
                }
            }
        }
    }

    void repeatedLines(const std::string& doc, const std::vector<std::string_view>& lines) {
        std::unordered_map<std::string_view, size_t> seen;
        for (size_t n = 0; n < lines.size(); ++n) {
            std::string_view l = lines[n];
            const size_t b = l.find_first_not_of(" \t\r");
            if (b == std::string_view::npos) continue;
            l = l.substr(b, l.find_last_not_of(" \t\r") - b + 1);
            if (l.size() <= 40 || l.find_first_not_of("-|: =*_") == std::string_view::npos) continue;
            const auto [it, fresh] = seen.emplace(l, n + 1);
            if (!fresh) fail(doc, int(n + 1), "repeats line " + std::to_string(it->second) + ": " + std::string(l));
        }
    }

    // A run of kRunWords words of one sentence met before in the document,
    // whatever the line breaks; one report for each repeated passage.
    void repeatedRuns(const std::string& doc, const std::vector<std::string_view>& lines) {
        std::vector<Word> words;
        int sentence = 0;
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string_view l = lines[n];
            // A blank line, a table row, a heading and a list item end the
            // sentence before them. Table rows repeat their neighbours' cells by
            // nature and hold no words here (a copied row is a repeated line).
            const size_t first = l.find_first_not_of(" \t\r");
            if (first == std::string_view::npos || l[first] == '|') {
                ++sentence;
                continue;
            }
            if (l[first] == '#' || l.substr(first, 2) == "- " || l.substr(first, 2) == "* ") ++sentence;
            for (size_t at = 0; at < l.size();) {
                while (at < l.size() && (l[at] == ' ' || l[at] == '\t' || l[at] == '\r')) ++at;
                size_t e = at;
                while (e < l.size() && l[e] != ' ' && l[e] != '\t' && l[e] != '\r') ++e;
                const std::string_view w = l.substr(at, e - at);
                // List marks, table bars and heading marks are layout, not words.
                if (!w.empty() && w.find_first_not_of("-|#*>") != std::string_view::npos) {
                    words.push_back({w, int(n + 1), sentence});
                    if (endsSentence(w)) ++sentence;
                }
                at = e;
            }
            if (l[first] == '#') ++sentence;
        }
        if (words.size() < kRunWords) return;
        std::unordered_map<std::string, size_t> seen;  // a run's words -> its first word
        size_t reportedUntil = 0;
        for (size_t i = 0; i + kRunWords <= words.size(); ++i) {
            if (words[i].sentence != words[i + kRunWords - 1].sentence) continue;
            std::string key;
            for (size_t k = i; k < i + kRunWords; ++k) {
                key += words[k].text;
                key += ' ';
            }
            const auto [it, fresh] = seen.emplace(key, i);
            if (fresh || i < reportedUntil) continue;
            // Runs that overlap their first occurrence are a repeated word, not a passage.
            if (it->second + kRunWords > i) continue;
            fail(doc, words[i].line,
                 "repeats the words of line " + std::to_string(words[it->second].line) + ": " + key);
            reportedUntil = i + kRunWords;
        }
    }

    // The first column of a table headed "| unit |": every backticked name in it
    // is a file of the tree (its name, or its name without the extension).
    void unitTables(const std::string& doc, const std::vector<std::string_view>& lines) {
        bool inTable = false;
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string_view l = lines[n];
            if (l.rfind("| unit |", 0) == 0) {
                inTable = true;
                continue;
            }
            if (!inTable) continue;
            if (l.empty() || l[0] != '|') {
                inTable = false;
                continue;
            }
            const std::string_view cell = l.substr(1, l.find('|', 1) - 1);
            for (size_t at = cell.find('`'); at != std::string_view::npos;) {
                const size_t close = cell.find('`', at + 1);
                if (close == std::string_view::npos) break;
                const std::string name(cell.substr(at + 1, close - at - 1));
                const std::string stem = fs::path(name).stem().string();
                if (!isUnit(name) && !isUnit(stem))
                    fail(doc, int(n + 1), "lists the unit `" + name + "`, which is not in the tree");
                at = cell.find('`', close + 1);
            }
        }
    }

    bool isUnit(const std::string& name) const {
        if (name.find_first_of("*<") == std::string::npos) return tree_.stems.count(name) != 0;
        for (const std::string& stem : tree_.stems) {
            if (globMatch(name, stem, '/')) return true;
        }
        return false;
    }

    // Backticked spans, which may run over a line break but not over a paragraph.
    void backticks(const std::string& doc, const std::vector<std::string_view>& lines) {
        std::string span;
        int spanLine = 0;
        bool open = false;
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string_view l = lines[n];
            if (l.find_first_not_of(" \t\r") == std::string_view::npos) {
                open = false;  // an unclosed backtick ends with its paragraph
                continue;
            }
            if (open) span += ' ';
            for (const char c : l) {
                if (c != '`') {
                    if (open) span += c;
                    continue;
                }
                if (!open) {
                    open = true;
                    span.clear();
                    spanLine = int(n + 1);
                    continue;
                }
                open = false;
                for (const std::string& w : codeWords(span)) {
                    if (!wordExists(tree_, w))
                        fail(doc, spanLine, "names `" + span + "`, but no source holds " + w);
                }
            }
        }
    }

    const Tree& tree_;
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_docs <source root> [<document name>]\n");
        return 2;
    }
    Tree tree;
    tree.root = argv[1];
    const std::string docName = argc > 2 ? argv[2] : "README.md";
    std::error_code ec;
    if (!fs::is_directory(tree.root, ec)) {
        std::fprintf(stderr, "check_docs: no folder %s\n", argv[1]);
        return 2;
    }
    gatherTree(tree);

    std::vector<std::string> docs;
    for (const std::string& top : {docName, std::string("HACKING.md")}) {
        if (fs::is_regular_file(tree.root / top)) docs.push_back(top);
    }
    for (const std::string& d : topFolders(tree.root)) {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(tree.root / d)) {
            const std::string rel = fs::relative(e.path(), tree.root).generic_string();
            if (e.is_regular_file() && e.path().filename() == docName && !isFixtureFolder(rel))
                docs.push_back(rel);
        }
    }
    if (fs::is_directory(tree.root / "docs")) {
        for (const fs::directory_entry& e : fs::directory_iterator(tree.root / "docs")) {
            if (e.is_regular_file() && e.path().extension() == ".md")
                docs.push_back(fs::relative(e.path(), tree.root).generic_string());
        }
    }
    std::sort(docs.begin(), docs.end());
    docs.erase(std::unique(docs.begin(), docs.end()), docs.end());

    Checker checker(tree);
    for (const std::string& doc : docs) checker.check(doc);
    // Every folder of the top level has its map.
    int unmapped = 0;
    for (const std::string& d : topFolders(tree.root)) {
        if (fs::is_regular_file(tree.root / d / docName)) continue;
        std::printf("%s/: no %s\n", d.c_str(), docName.c_str());
        ++unmapped;
    }
    if (checker.failures() + unmapped > 0) {
        std::printf("check_docs: %d problem(s) in %zu document(s)\n", checker.failures() + unmapped, docs.size());
        return 1;
    }
    std::printf("check_docs: %zu document(s) agree with the tree\n", docs.size());
    return 0;
}
