// The command line: the options a run takes (KS_OPTIONS), their help text, and
// the threads the software device draws with.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "program/mainx.h"
#include "state/records.h"
#include "stage/Haikei.h"
#include "tools/devScreen.h"

namespace {

// Parses a run's argument list into one KS_OPTIONS record and settles the drawing thread count
// from it afterwards. The parser starts from the record's defaults and walks the arguments once,
// left to right, handing counts and fighter names to two small helpers that signal a bad value by
// their result. Checks that involve two options wait until the walk is over, so the order in which
// options are typed does not affect them. The first problem found ends the parse.
const char* kUsage =
    "usage: ks3030 [options]\n"
    "  --headless               run without a window on the virtual clock (needs --frames)\n"
    "  --frames N               run N frames, then exit 0\n"
    "  --pad-script FILE        both players' pad words per frame from FILE\n"
    "                           (lines \"FRAME P1WORD P2WORD\", words in hex, # comments)\n"
    "  --screenshot-frame N     write frame N's presented image ...\n"
    "  --screenshot-out FILE    ... to FILE as a 24-bit BMP\n"
    "  --data-dir DIR           folder holding BIN/, wave/, music/ and opening.bmp (default .)\n"
    "  --config-dir DIR         folder of the settings file (default ~/.config/kirelan-surge-3030)\n"
    "  --fighters A,B           player 1's and player 2's fighters, by name or number 0-12\n"
    "  --moves-sheet F|all      write the moves sheet of fighter F (name or 0-12) or of all 13:\n"
    "                           every special move's frames 8, 25, 50, 90 after its command\n"
    "  --sheet-stage N          the stage of the sheet's matches (0-15, default 0)\n"
    "  --close-sheet F|all      write the close-up sheet of fighter F or of all 13: both costumes\n"
    "                           at the round start's close-up, in a throw and in the victory\n"
    "                           shot, on the night and the day stage (closeups_stage<N>.png)\n"
    "  --sheet-dir DIR          where the sheets go (default .)\n"
    "                           (ravo solen dorak tamuron vorlash lirel ondrei zhal brond\n"
    "                           ikarumi nessa fenro ylvane)\n"
    "  --dev-screen NAME        start a developer screen instead of the game:\n"
    "                           stage (the stage viewer), select (the debug select),\n"
    "                           model (the model viewer), effect (the effect viewer)\n"
    "                           emodel (the effect-model viewer), reaction (the reaction viewer)\n"
    "                           or winlose (the win/lose camera editor);\n"
    "                           in a match it starts, 't' opens the tilt menu\n"
    "  --window                 play in a window (overrides the stored setting)\n"
    "  --fullscreen             play full screen (overrides the stored setting)\n"
    "  --raster-threads N       draw with N threads, 1-16, each a band of the frame (default:\n"
    "                           2 in a window, 1 headless); the pictures are the same\n"
    "  --check-data             decode every data file in full, list each problem, and exit\n"
    "                           (0 when there is none, 4 otherwise)\n"
    "  --help                   this text\n";

// Accepts a decimal number from 0 to 2147483647 that fills the whole string, so "12x" and "-5" are
// refused. The upper limit lets callers narrow the result to int without loss. On failure *out
// keeps its old value.
bool parseCount(const char* s, long* out) {
    if (s == nullptr || *s == '\0') return false;
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // When no digits were read, strtol leaves end at the start of the text, so this one test
    // refuses both "abc" and trailing characters.
    if (*end != '\0' || v < 0 || v > 0x7FFFFFFFL) return false;
    *out = v;
    return true;
}

}  // namespace

const char* ksUsage() { return kUsage; }

namespace {

// The roster, in fighter-number order, as the command line names it.
constexpr const char* kFighterNames[FIGHTER_NUM] = {"ravo",  "solen", "dorak",   "tamuron", "vorlash",
                                                    "lirel", "ondrei", "zhal",   "brond",   "ikarumi",
                                                    "nessa", "fenro", "ylvane"};

// A fighter by number (0-12) or by name in any case; -1 when it names none.
int parseFighter(const std::string& s) {
    if (s.empty()) return -1;
    if (s.find_first_not_of("0123456789") == std::string::npos) {
        // Refusing more than two digits first keeps atoi within its range. "07" is fighter 7,
        // while "007" and "13" name none.
        if (s.size() > 2) return -1;
        const int n = std::atoi(s.c_str());
        return n < FIGHTER_NUM ? n : -1;
    }
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        const char* name = kFighterNames[f];
        // Equal lengths are required so that a prefix such as "zha" does not match, and so that
        // the loop below stays inside the name.
        if (s.size() != std::strlen(name)) continue;
        bool same = true;
        // Only the typed text is lowered, so the table's names must stay in lower case. The cast
        // is needed because tolower is undefined for negative char values.
        for (size_t i = 0; i < s.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(s[i])) == name[i];
        if (same) return f;
    }
    return -1;
}

}  // namespace

// Returns 1 as soon as help is met, without the final cross-checks; a bad option before it still
// wins. After -1 the record may be partly filled, so callers should use only the message, which is
// written only when message is not null.
int ksParseOptions(int argc, char** argv, KS_OPTIONS* opt, std::string* message) {
    *opt = KS_OPTIONS{};
    auto bad = [message](const std::string& m) {
        if (message) *message = m;
        return -1;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        bool hasValue = false;
        if (a.rfind("--", 0) == 0) {
            // Splits at the first '=', so "--data-dir=a=b" gives the option "--data-dir" and the
            // value "a=b".
            const size_t eq = a.find('=');
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                a.resize(eq);
                hasValue = true;
            }
        }
        // The value is the next argument, unless that is another option: then the
        // value is missing (a value starting with "--" is given as --name=value).
        auto needValue = [&](std::string* out) {
            // An attached value is taken even when it is empty, and the next argument is then left
            // alone. That is why the callers test for emptiness themselves.
            if (hasValue) {
                *out = value;
                return true;
            }
            // Only a double dash counts as another option: in "--frames -5" the "-5" is taken as
            // the value and then refused by parseCount. Taking the value advances i, so the loop
            // does not read it again as an option.
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) return false;
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") return 1;
        if (a == "--headless") {
            opt->headless = true;
        } else if (a == "--window") {
            opt->windowMode = 1;
        } else if (a == "--fullscreen") {
            opt->windowMode = 0;
        } else if (a == "--frames") {
            if (!needValue(&v) || !parseCount(v.c_str(), &opt->frames)) return bad("--frames needs a frame count");
        } else if (a == "--screenshot-frame") {
            if (!needValue(&v) || !parseCount(v.c_str(), &opt->screenshotFrame))
                return bad("--screenshot-frame needs a frame number");
        } else if (a == "--screenshot-out") {
            if (!needValue(&opt->screenshotOut) || opt->screenshotOut.empty())
                return bad("--screenshot-out needs a file name");
        } else if (a == "--pad-script") {
            if (!needValue(&opt->padScript) || opt->padScript.empty()) return bad("--pad-script needs a file name");
        } else if (a == "--data-dir") {
            if (!needValue(&opt->dataDir) || opt->dataDir.empty()) return bad("--data-dir needs a folder");
        } else if (a == "--fighters") {
            if (!needValue(&v)) return bad("--fighters needs two fighters, as in --fighters lirel,zhal");
            const size_t comma = v.find(',');
            // "lirel,zhal" gives 5 and 7. Without a comma both become -1; with a second comma the
            // right half, such as "2,3", names no fighter. The record changes only when both
            // halves are good.
            const int f0 = comma == std::string::npos ? -1 : parseFighter(v.substr(0, comma));
            const int f1 = comma == std::string::npos ? -1 : parseFighter(v.substr(comma + 1));
            if (f0 < 0 || f1 < 0) return bad("--fighters: \"" + v + "\" does not name two fighters");
            opt->fighters[0] = f0;
            opt->fighters[1] = f1;
        } else if (a == "--dev-screen") {
            if (!needValue(&opt->devScreen) || devScreenFind(opt->devScreen.c_str()) < 0)
                return bad("--dev-screen needs a developer screen: stage, select or model");
        } else if (a == "--moves-sheet") {
            if (!needValue(&v)) return bad("--moves-sheet needs a fighter or all");
            // FIGHTER_NUM, one past the last fighter, stands for all of them. The word "all" must
            // be in lower case, unlike the names.
            opt->movesSheet = v == "all" ? FIGHTER_NUM : parseFighter(v);
            if (opt->movesSheet < 0) return bad("--moves-sheet: \"" + v + "\" names no fighter");
        } else if (a == "--close-sheet") {
            if (!needValue(&v)) return bad("--close-sheet needs a fighter or all");
            opt->closeSheet = v == "all" ? FIGHTER_NUM : parseFighter(v);
            if (opt->closeSheet < 0) return bad("--close-sheet: \"" + v + "\" names no fighter");
        } else if (a == "--sheet-stage") {
            long n = 0;
            if (!needValue(&v) || !parseCount(v.c_str(), &n) || n >= STAGE_NUM)
                return bad("--sheet-stage needs a stage from 0 to 15");
            opt->sheetStage = static_cast<int>(n);
        } else if (a == "--sheet-dir") {
            if (!needValue(&opt->sheetDir) || opt->sheetDir.empty()) return bad("--sheet-dir needs a folder");
        } else if (a == "--raster-threads") {
            long n = 0;
            // parseCount lets 0 through, but in the record 0 means that no count was chosen, so it
            // is refused here.
            if (!needValue(&v) || !parseCount(v.c_str(), &n) || n < 1 || n > 16)
                return bad("--raster-threads needs a thread count from 1 to 16");
            opt->rasterThreads = static_cast<int>(n);
        } else if (a == "--check-data") {
            opt->checkData = true;
        } else if (a == "--config-dir") {
            if (!needValue(&opt->configDir) || opt->configDir.empty()) return bad("--config-dir needs a folder");
        } else {
            // Uses argv[i] rather than a, so the message shows the argument as typed, including
            // any "=value" cut off above.
            return bad("unknown option " + std::string(argv[i]));
        }
    }
    // True when exactly one of the two was given. Frame 0 is a valid choice, hence the test
    // against -1's side of zero.
    if ((opt->screenshotFrame >= 0) != !opt->screenshotOut.empty())
        return bad("--screenshot-frame and --screenshot-out go together");
    if (opt->headless && opt->frames < 0) return bad("--headless needs --frames N");
    // Frames count from 0, so with --frames 10 the last one that can be written is 9. Without a
    // frame limit there is nothing to compare against.
    if (opt->screenshotFrame >= 0 && opt->frames >= 0 && opt->screenshotFrame >= opt->frames)
        return bad("--screenshot-frame must be below --frames");
    return 0;
}

// An explicit count wins, even for a headless run or a machine with fewer threads. A
// hardwareThreads of 0, which the standard library reports when the number is unknown, gives 1.
int ksRasterThreads(const KS_OPTIONS& opt, unsigned hardwareThreads) {
    if (opt.rasterThreads > 0) return opt.rasterThreads;
    return opt.headless || hardwareThreads < 2 ? 1 : 2;
}
