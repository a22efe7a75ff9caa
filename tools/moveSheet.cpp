// The moves sheet.
#include "tools/moveSheet.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <utility>

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "effect/Draw.h"
#include "runtime/PadScript.h"
#include "runtime/di.h"
#include "state/actions/brondActions.h"
#include "state/actions/dorakActions.h"
#include "state/actions/fenroActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/solenActions.h"
#include "state/actions/tamuronActions.h"
#include "state/actions/vorlashActions.h"
#include "state/actions/ylvaneActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

const int moveSheetShots[MOVE_SHEET_SHOTS] = {8, 25, 50, 90};

namespace {

constexpr uint16_t W = PAD_WEAK, S = PAD_STRONG;

using Moves = std::vector<MOVE_SHEET_MOVE>;

// One list per fighter. A move that needs another first names it as its set-up.
const Moves kMoves[FIGHTER_NUM] = {
    // Ravo
    {{"NOVA STANCE", RAVO_NOVA_STANCE, MSC_466, W, -1, 0, nullptr},
     {"BURNING TRAIL", RAVO_BURNING_TRAIL, MSC_66, W, -1, 0, nullptr},
     {"BURST END", RAVO_BURST_END, MSC_236, W, -1, 0, nullptr},
     {"SPARK RAIN", RAVO_SPARK_RAIN, MSC_46, W, -1, 0, nullptr},
     {"GOD PHOENIX", RAVO_GOD_PHOENIX, MSC_466, S, -1, 0, nullptr},
     {"NOVA SHOT", RAVO_NOVA_SHOT, MSC_66, S, 0, 75, nullptr},
     {"TRIANGLE HEAT", RAVO_TRIANGLE_HEAT, MSC_236, S, -1, 0, nullptr}},
    // Solen
    {{"FREEZIT SHELL", SOLEN_FREEZIT_SHELL, MSC_466, W, -1, 0, nullptr},
     {"FREEZIT PRISON", SOLEN_FREEZIT_PRISON, MSC_236, W, -1, 0, nullptr},
     {"FREEZIT SPEAR", SOLEN_FREEZIT_SPEAR, MSC_46, W, -1, 0, nullptr},
     {"BLIZZARD TOOTH", SOLEN_BLIZZARD_TOOTH, MSC_466, S, -1, 0, nullptr},
     {"FREEZIT SPINE", SOLEN_FREEZIT_SPINE, MSC_46, S, -1, 0, nullptr}},
    // Dorak
    {{"THUNDER BREAK", DORAK_THUNDER_BREAK, MSC_466, W, -1, 0, nullptr},
     {"MAGNET ANCHOR", DORAK_MAGNET_ANCHOR, MSC_236, W, -1, 0, nullptr},
     {"LIGHTNING LANCER", DORAK_LIGHTNING_LANCER, MSC_46, W, -1, 0, nullptr},
     {"EXECUTION", DORAK_EXECUTION, MSC_466, S, -1, 0, nullptr},
     {"LIGHTNING SWORD", DORAK_LIGHTNING_SWORD, MSC_236, S, -1, 0, nullptr}},
    // Tamuron
    {{"RENENFU", TAMURON_RENENFU, MSC_46, W, -1, 0, nullptr},
     {"GOHOUJIN", TAMURON_GOHOUJIN, MSC_66, W, 0, 90, nullptr},
     {"KOURAIJYU", TAMURON_KOURAIJYU, MSC_236, W, -1, 0, nullptr},
     {"JUBAKUSATSU", TAMURON_JUBAKUSATSU, MSC_466, S, -1, 0, nullptr},
     {"KONGOURIN", TAMURON_KONGOURIN, MSC_46, S, -1, 0, nullptr}},
    // Vorlash
    {{"WALL GRAB", VORLASH_WALL_GRAB, MSC_466, W, -1, 0, nullptr},
     {"BUTCHER GRAB", VORLASH_BUTCHER_GRAB, MSC_236X8, W, -1, 0,
      "a grab: nothing of its own before the catch (the rocks come with the hold); at range it misses, "
      "and shows his wide lunge"},
     {"METEO HAMMER", VORLASH_METEO_HAMMER, MSC_46, W, -1, 0, nullptr},
     {"GRAVITY FIELD", VORLASH_GRAVITY_FIELD, MSC_466, S, -1, 0, nullptr},
     {"ASTEROID FIELD", VORLASH_ASTEROID_FIELD, MSC_236, S, -1, 0, nullptr},
     {"SEND ROCK", VORLASH_SEND_ROCK, MSC_236, S, 4, 120, nullptr},
     {"SEND ROCKS", VORLASH_SEND_ROCKS, MSC_236, uint16_t(W | S), 4, 120, nullptr}},
    // Lirel
    {{"SYLPHEED DANCE", LIREL_SYLPHEED_DANCE, MSC_466, W, -1, 0, nullptr},
     {"VORTEX STREAM", LIREL_VORTEX_STREAM, MSC_66, W, -1, 0, nullptr},
     {"SUPER DASH", LIREL_SUPER_DASH, MSC_236, W, -1, 0, nullptr},
     {"SYLPHEED SLASH", LIREL_SYLPHEED_SLASH, MSC_46, W, -1, 0, nullptr},
     {"EARTH GALE", LIREL_EARTH_GALE, MSC_466, S, -1, 0, nullptr},
     {"TRI CRESCENT", LIREL_TRI_CRESCENT, MSC_236, S, -1, 0, nullptr},
     {"TRI CRESCENT 2", LIREL_TRI_CRESCENT2, MSC_236, S, 5, 45, nullptr}},
    // Ondrei
    {{"TRINITY", ONDREI_TRINITY, MSC_466, W, -1, 0, nullptr},
     {"REFLECTER DASH", ONDREI_REFLECTER_DASH, MSC_66, W, -1, 0, nullptr},
     {"SEEKER RAY", ONDREI_SEEKER_RAY, MSC_236, W, -1, 0, nullptr},
     {"PRISM REFLECTER", ONDREI_PRISM_REFLECTER, MSC_46, W, -1, 0, nullptr},
     {"ARC ANGEL", ONDREI_ARC_ANGEL, MSC_466, S, -1, 0, nullptr},
     {"PRISM SEAL", ONDREI_SEAL, MSC_236, S, -1, 0, nullptr},
     {"RING", ONDREI_RING, MSC_46, S, -1, 0, nullptr}},
    // Zhal
    {{"TWILIGHT", ZHAL_TWILIGHT, MSC_236X8, W, -1, 0, nullptr},
     {"CHAIN SWORD", ZHAL_CHAIN_SWORD, MSC_66, W, -1, 0, nullptr},
     {"DESTINY W", ZHAL_DESTINY, MSC_236, W, -1, 0, nullptr},
     {"DIMENSION W", ZHAL_DIMENSION, MSC_46, W, -1, 0, nullptr},
     {"SHUDDER", ZHAL_SHUDDER, MSC_466, S, -1, 0, nullptr},
     {"TIME STOP", ZHAL_TIME_STOP, MSC_236X8, S, -1, 0, nullptr},
     {"DESTINY S", ZHAL_DESTINY, MSC_236, S, -1, 0, nullptr},
     {"DIMENSION S", ZHAL_DIMENSION, MSC_46, S, -1, 0, nullptr}},
    // Brond
    {{"CRACKER", BROND_CRACKER, MSC_66, W, -1, 0, nullptr},
     {"PLASMA CANNON", BROND_PLASMA_CANNON, MSC_236, W, -1, 0, nullptr},
     {"STAN CHOREDER", BROND_STAN_CHOREDER, MSC_46, W, -1, 0, nullptr},
     {"ALL RANGE MISSILE", BROND_ALL_RANGE_MISSILE, MSC_466, S, -1, 0, nullptr},
     {"BOOST ARM", BROND_BOOST_ARM, MSC_236, S, -1, 0, nullptr}},
    // Ikarumi
    {{"SHADY CLOUD", IKARUMI_SHADY_CLOUD, MSC_466, W, -1, 0, nullptr},
     {"NEGATIVE GRAB", IKARUMI_NEGATIVE_GRAB, MSC_66, W, -1, 0,
      "a grab: nothing of its own before the catch (the drain comes with the hold); at range it misses, "
      "and shows her long reach"},
     {"DAGGERS SHADOW", IKARUMI_DAGGERS_SHADOW, MSC_236, W, -1, 0, nullptr},
     {"DARK WEDGE", IKARUMI_DARK_WEDGE, MSC_46, W, -1, 0, nullptr},
     {"DARKNESS", IKARUMI_DARKNESS, MSC_466, S, -1, 0, nullptr},
     {"BLACK SUN", IKARUMI_BLACK_SUN, MSC_236, S, -1, 0, nullptr},
     {"MIRRORS COFFIN", IKARUMI_MIRRORS_COFFIN, MSC_46, S, -1, 0, nullptr}},
    // Nessa
    {{"PRELUDE KEY", NESSA_PRELUDE_KEY, MSC_46, W, -1, 0, nullptr},
     {"BELL RING", NESSA_BELL_RING, MSC_236, W, -1, 0, nullptr},
     // fired as the fairy flies back into the fight view, before it is within 250 of her
     {"BELL FOLLOW", NESSA_BELL_FOLLOW, MSC_236, W, 1, 175, nullptr},
     {"BRUTAL HARP", NESSA_BRUTAL_HARP, MSC_466, W, 0, 60, nullptr},
     {"HOLY PURGE", NESSA_HOLY_PURGE, MSC_66, W, -1, 0, nullptr},
     {"SAINT REQUIEM", NESSA_SAINT_REQUIEM, MSC_466, S, -1, 0, nullptr},
     {"RABIDLY CODE", NESSA_RABIDLY_CODE, MSC_236, S, -1, 0, nullptr},
     {"TYRANT NOISE", NESSA_TYRANT_NOISE, MSC_46, S, -1, 0, nullptr}},
    // Fenro
    {{"BUBBLE MINE", FENRO_BUBBLE_MINE, MSC_466, W, -1, 0, nullptr},
     {"LIQUID TEETH", FENRO_LIQUID_TEETH, MSC_236, W, -1, 0, nullptr},
     {"AQUA SPLASH", FENRO_AQUA_SPLASH, MSC_46, W, -1, 0, nullptr},
     {"SERPENT PRESS", FENRO_SERPENT_PRESS, MSC_466, S, -1, 0, nullptr},
     {"AQUA GIMLET", FENRO_AQUA_GIMLET, MSC_236, S, -1, 0, nullptr},
     {"HYDRO BLADE", FENRO_HYDRO_BLADE, MSC_46, S, -1, 0, nullptr}},
    // Ylvane
    {{"FLAME CHASER", YLVANE_FLAME_CHASER, MSC_466, W, -1, 0, nullptr},
     {"BOMBER", YLVANE_BOMBER, MSC_236, W, -1, 0, nullptr},
     {"SPARK RAIN", YLVANE_SPARK_RAIN, MSC_46, W, -1, 0, nullptr},
     {"ATOMIC BURNER", YLVANE_ATOMIC_BURNER, MSC_466, S, -1, 0, nullptr},
     {"HYPER NAPALM", YLVANE_HYPER_NAPALM, MSC_236, S, -1, 0, nullptr},
     {"FLARE BLAST", YLVANE_FLARE_BLAST, MSC_46, S, -1, 0, nullptr}},
};

const char* const kFileNames[FIGHTER_NUM] = {"ravo",  "solen",  "dorak", "tamuron", "vorlash", "lirel", "ondrei",
                                             "zhal",  "brond",  "ikarumi", "nessa", "fenro",  "ylvane"};

void line(std::string* s, uint32_t frame, uint32_t p1, uint32_t p2) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%u %04x %04x\n", frame, p1, p2);
    *s += buf;
}

// ---- the picture ----------------------------------------------------------------------

// A 3 x 5 font of the labels: each glyph five rows of three bits, the top row first.
struct Glyph {
    char c;
    uint16_t rows[5];
};
constexpr Glyph kFont[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}}, {':', {0, 2, 0, 2, 0}}, {'.', {0, 0, 0, 0, 2}},
};

class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), px_(size_t(w) * h, 0x202020) {}
    void put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[size_t(y) * w_ + x] = c;
    }
    // Text of the font at scale `k`, top left at (x, y).
    void text(int x, int y, const std::string& s, int k, uint32_t c) {
        for (char ch : s) {
            for (const Glyph& g : kFont) {
                if (g.c != ch) continue;
                for (int r = 0; r < 5; ++r)
                    for (int b = 0; b < 3; ++b)
                        if (g.rows[r] & (4 >> b))
                            for (int dy = 0; dy < k; ++dy)
                                for (int dx = 0; dx < k; ++dx) put(x + b * k + dx, y + r * k + dy, c);
            }
            x += 4 * k;
        }
    }
    // A 640 x 480 RGB565 frame at half size, top left at (x, y).
    void frame(int x, int y, const std::vector<uint16_t>& f, int fw, int fh) {
        for (int j = 0; j + 1 < fh; j += 2)
            for (int i = 0; i + 1 < fw; i += 2) {
                uint32_t r = 0, g = 0, b = 0;
                for (int d = 0; d < 4; ++d) {
                    const uint16_t p = f[size_t(j + d / 2) * fw + i + d % 2];
                    r += ((p >> 11) & 31) * 255 / 31;
                    g += ((p >> 5) & 63) * 255 / 63;
                    b += (p & 31) * 255 / 31;
                }
                put(x + i / 2, y + j / 2, ((r / 4) << 16) | ((g / 4) << 8) | (b / 4));
            }
    }
    // A PNG of 8-bit RGB, its image data in stored (uncompressed) deflate blocks.
    bool save(const std::string& path) const {
        std::vector<uint8_t> raw;
        raw.reserve((size_t(w_) * 3 + 1) * h_);
        for (int y = 0; y < h_; ++y) {
            raw.push_back(0);  // no filter
            for (int x = 0; x < w_; ++x) {
                const uint32_t c = px_[size_t(y) * w_ + x];
                raw.push_back(uint8_t(c >> 16));
                raw.push_back(uint8_t(c >> 8));
                raw.push_back(uint8_t(c));
            }
        }
        std::vector<uint8_t> z = {0x78, 0x01};
        for (size_t at = 0; at < raw.size() || at == 0;) {
            const size_t n = std::min<size_t>(65535, raw.size() - at);
            const bool last = at + n >= raw.size();
            z.push_back(last ? 1 : 0);
            z.push_back(uint8_t(n));
            z.push_back(uint8_t(n >> 8));
            z.push_back(uint8_t(~n));
            z.push_back(uint8_t(~n >> 8));
            z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
            at += n;
            if (last) break;
        }
        uint32_t s1 = 1, s2 = 0;
        for (uint8_t v : raw) {
            s1 = (s1 + v) % 65521;
            s2 = (s2 + s1) % 65521;
        }
        for (int i = 3; i >= 0; --i) z.push_back(uint8_t(((s2 << 16) | s1) >> (8 * i)));

        std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        auto be32 = [](std::vector<uint8_t>& v, uint32_t x) {
            for (int i = 3; i >= 0; --i) v.push_back(uint8_t(x >> (8 * i)));
        };
        auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
            be32(out, uint32_t(data.size()));
            const size_t from = out.size();
            out.insert(out.end(), type, type + 4);
            out.insert(out.end(), data.begin(), data.end());
            uint32_t crc = 0xffffffffu;
            for (size_t i = from; i < out.size(); ++i) {
                crc ^= out[i];
                for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
            }
            be32(out, ~crc);
        };
        std::vector<uint8_t> ihdr;
        be32(ihdr, uint32_t(w_));
        be32(ihdr, uint32_t(h_));
        ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
        chunk("IHDR", ihdr);
        chunk("IDAT", z);
        chunk("IEND", {});
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
        return bool(f);
    }

private:
    int w_, h_;
    std::vector<uint32_t> px_;
};

constexpr int kTileW = 320, kTileH = 240, kLabelH = 16, kGap = 4;

// The frames of the move drawn in pairs for its share: the frame `kPairAt` + 10 i
// after the command with the move's draws, the next one without them.
constexpr int kPairAt = 3, kPairEvery = 10, kPairs = 9;
// A pair drawn just before the command, for the share already on screen.
constexpr int kPairBefore = 4;

// Plays one move and keeps the frames of moveSheetShots (empty frames when the game
// could not be played that far) and the share its draws are seen on.
bool playMove(int fighter, int stage, const MOVE_SHEET_MOVE& m, const MOVE_SHEET_RUNNER& run,
              std::vector<std::vector<uint16_t>>* shots, double* share, bool* started, std::string* err) {
    const Moves& list = moveSheetMoves(fighter);
    uint32_t drawNow = UINT32_MAX;  // the frame number of the device (NgrSetDrawnFrames) of the frame about to be built, when it is drawn
    if (!run.start([&drawNow](uint32_t frame) { return frame == drawNow; })) {
        *err = "the game cannot be started";
        return false;
    }
    const int opponent = fighter == FT_FENRO ? FT_RAVO : FT_FENRO;
    std::string script = moveSheetSelect(20, fighter, opponent, stage);
    std::string perr;
    if (!padScriptParse(script, "moves sheet", &perr)) {
        *err = perr;
        run.stop();
        return false;
    }
    // Up to the fight.
    uint32_t frame = 0;
    for (int i = 0; i < 3000 && playFlag != 1; ++i)
        if ((frame = run.step()) == 0) break;
    if (playFlag != 1) {
        *err = "the match of the debug select did not start";
        run.stop();
        return false;
    }
    for (int i = 0; i < 10; ++i) frame = run.step();
    uint32_t at = frame + 1;
    script.clear();
    line(&script, 0, 0, 0);
    uint32_t cmdFrame = at;
    if (m.setup >= 0 && size_t(m.setup) < list.size()) {
        const MOVE_SHEET_MOVE& s = list[size_t(m.setup)];
        script += moveSheetCommand(at, s.cmd, s.button);
        cmdFrame = at + uint32_t(m.setupFrames);
    }
    uint32_t end = 0;
    script += moveSheetCommand(cmdFrame, m.cmd, m.button, &end);
    if (!padScriptParse(script, "moves sheet", &perr)) {
        *err = perr;
        run.stop();
        return false;
    }
    shots->assign(MOVE_SHEET_SHOTS, {});
    moveCoverStart();
    *share = 0.0;
    *started = false;
    std::vector<uint16_t> with;
    // What a built frame is drawn for. The frame's draws are replayed at its end,
    // on the picture the present at the start of that replay chose to draw or not
    // (NgrSetDrawnFrames); it is presented, and read, at the next frame's replay.
    struct Role {
        bool first = false, second = false;
        int shot = -1;
        int after = 0;
        bool drawn() const { return first || second || shot >= 0; }
    };
    auto roleOf = [&](uint32_t built) {
        Role r;
        r.after = int(built) - int(end);
        const int p = r.after - kPairAt;
        r.first = r.after == -kPairBefore || (p >= 0 && p % kPairEvery == 0 && p / kPairEvery < kPairs);
        r.second = r.after == -kPairBefore + 1 || (p >= 1 && (p - 1) % kPairEvery == 0 && (p - 1) / kPairEvery < kPairs);
        for (int k = 0; k < MOVE_SHEET_SHOTS; ++k)
            if (r.after == moveSheetShots[k]) r.shot = k;
        return r;
    };
    Role shown;  // the frame built last, replayed in the next
    for (uint32_t now = frame; now != 0 && now <= end + 91;) {
        const Role built = roleOf(now + 1);
        drawNow = built.drawn() ? _ngr_PresentCount + 1 : UINT32_MAX;
        // The gauge stays full, as the tilt menu's switch keeps it.
        pl1data.gauge = pl1data.gaugeCap = 1000;
        moveCoverClear();
        moveCoverErase(built.second);
        now = run.step();
        if (now >= cmdFrame && pl1data.action == m.action) *started = true;
        if (built.first) moveCoverKeep();
        const Role r = shown;
        shown = built;
        if (now == 0 || !r.drawn() || !_ngr_d3dDevice || !_ngr_d3dDevice->frontBuffer()) continue;
        const uint16_t* fb = _ngr_d3dDevice->frontBuffer();
        const std::vector<uint16_t> picture(fb, fb + size_t(_ngr_d3dDevice->width()) * _ngr_d3dDevice->height());
        if (r.shot >= 0) (*shots)[size_t(r.shot)] = picture;
        if (r.first) {
            with = picture;
        } else if (r.second && !with.empty()) {
            const double seen =
                moveCoverSeen(with, picture, _ngr_d3dDevice->width(), _ngr_d3dDevice->height(), r.after < 0);
            if (r.after >= 0) *share = std::max(*share, seen);
            with.clear();
            if (run.enough > 0.0 && *share >= run.enough) break;
        }
    }
    moveCoverStop();
    run.stop();
    return true;
}

// ---- the share of the screen ------------------------------------------------------------

constexpr int kCell = 4, kCellsX = 640 / kCell, kCellsY = 480 / kCell;
constexpr uint32_t kVertexDwords = sizeof(plat::TLVertex) / 4, kPrimHead = 6;

// A cell of the move's draws is seen when its mean colour with them and without
// them (the next frame) differs by this much in one channel (0..255).
constexpr int kContrast = 24;

struct Cover {
    std::vector<uint8_t> cell = std::vector<uint8_t>(size_t(kCellsX) * kCellsY, 0);
    std::vector<uint8_t> kept;  // the cells of the frame drawn with the move's draws
    std::vector<uint8_t> prior;  // the cells seen before the command
    int marked = 0;
    bool erase = false;     // the frame drawn without them: their vertices moved off the screen
    bool counting = false;  // between a counted node's before and after
    uint32_t* stack0 = nullptr;
    uint32_t* prim0 = nullptr;
    uint32_t n0 = 0;

    void mark(int cx, int cy) {
        if (cx < 0 || cy < 0 || cx >= kCellsX || cy >= kCellsY) return;
        uint8_t& c = cell[size_t(cy) * kCellsX + cx];
        if (!c) ++marked;
        c = 1;
    }
    static bool seen(const plat::TLVertex* const* v, int n) {
        uint32_t a = 0, rgb = 0;
        for (int i = 0; i < n; ++i) {
            a = std::max(a, v[i]->color >> 24);
            rgb = std::max({rgb, (v[i]->color >> 16) & 255, (v[i]->color >> 8) & 255, v[i]->color & 255});
        }
        return a >= 16 && rgb >= 16;
    }
    void triangle(const plat::TLVertex& a, const plat::TLVertex& b, const plat::TLVertex& c) {
        const plat::TLVertex* v[3] = {&a, &b, &c};
        if (!seen(v, 3)) return;
        const float x0 = std::min({a.sx, b.sx, c.sx}), x1 = std::max({a.sx, b.sx, c.sx});
        const float y0 = std::min({a.sy, b.sy, c.sy}), y1 = std::max({a.sy, b.sy, c.sy});
        if (!(x1 >= 0.0f && y1 >= 0.0f && x0 < 640.0f && y0 < 480.0f)) return;
        const float area = (b.sx - a.sx) * (c.sy - a.sy) - (b.sy - a.sy) * (c.sx - a.sx);
        if (area == 0.0f) return;
        const int cx0 = std::max(0, int(x0) / kCell), cx1 = std::min(kCellsX - 1, int(x1) / kCell);
        const int cy0 = std::max(0, int(y0) / kCell), cy1 = std::min(kCellsY - 1, int(y1) / kCell);
        auto edge = [](const plat::TLVertex& p, const plat::TLVertex& q, float x, float y) {
            return (q.sx - p.sx) * (y - p.sy) - (q.sy - p.sy) * (x - p.sx);
        };
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx) {
                const float x = (float(cx) + 0.5f) * kCell, y = (float(cy) + 0.5f) * kCell;
                const float e0 = edge(a, b, x, y), e1 = edge(b, c, x, y), e2 = edge(c, a, x, y);
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) mark(cx, cy);
            }
        // A sliver narrower than a cell still marks the cell of its corners.
        for (const plat::TLVertex* p : v) mark(int(p->sx) / kCell, int(p->sy) / kCell);
    }
    void segment(const plat::TLVertex& a, const plat::TLVertex& b) {
        const plat::TLVertex* v[2] = {&a, &b};
        if (!seen(v, 2)) return;
        const float len = std::max(std::fabs(b.sx - a.sx), std::fabs(b.sy - a.sy));
        const int steps = std::min(2048, int(len / kCell) + 1);
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            const float x = a.sx + (b.sx - a.sx) * t, y = a.sy + (b.sy - a.sy) * t;
            if (x >= 0.0f && y >= 0.0f) mark(int(x) / kCell, int(y) / kCell);
        }
    }
    void vertices(uint32_t type, uint32_t* first, uint32_t from, uint32_t n) {
        auto at = [first](uint32_t i) -> plat::TLVertex& {
            return *reinterpret_cast<plat::TLVertex*>(first + i * kVertexDwords);
        };
        if (erase) {
            for (uint32_t i = from; i < n; ++i) at(i).sx = at(i).sy = -4096.0f;
            return;
        }
        switch (type) {
        case plat::PT_TRIANGLELIST:
            for (uint32_t i = from - from % 3; i + 2 < n; i += 3) triangle(at(i), at(i + 1), at(i + 2));
            break;
        case plat::PT_TRIANGLESTRIP:
            for (uint32_t i = 0; i + 2 < n; ++i) triangle(at(i), at(i + 1), at(i + 2));
            break;
        case plat::PT_TRIANGLEFAN:
            for (uint32_t i = 1; i + 1 < n; ++i) triangle(at(0), at(i), at(i + 1));
            break;
        case plat::PT_LINELIST:
            for (uint32_t i = from - from % 2; i + 1 < n; i += 2) segment(at(i), at(i + 1));
            break;
        case plat::PT_LINESTRIP:
            for (uint32_t i = 0; i + 1 < n; ++i) segment(at(i), at(i + 1));
            break;
        default:
            break;
        }
    }
    // The records a node added: the vertices it joined to the record before it,
    // then every record after.
    void recorded() {
        uint32_t* p = stack0;
        if (prim0 && primitive_base == prim0 && prim0[4] > n0 && prim0 < stack0) {
            vertices(prim0[2], prim0 + kPrimHead, n0, prim0[4]);
            p = prim0 + prim0[1];
        }
        while (p && p < buffer_stack) {
            const uint32_t len = p[1];
            if (len < 2) break;
            if (p[0] == NGR_OP_DRAWPRIMITIVE && len >= kPrimHead) {
                const uint32_t n = std::min(p[4], (len - kPrimHead) / kVertexDwords);
                vertices(p[2], p + kPrimHead, 0, n);
            }
            p += len;
        }
    }
};

Cover* gCover = nullptr;

// The mean of one colour channel of RGB565 pixels over the cell at (cx, cy).
int cellMean(const std::vector<uint16_t>& f, int w, int cx, int cy, int channel) {
    int sum = 0;
    for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
        for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) {
            const uint16_t p = f[size_t(y) * size_t(w) + size_t(x)];
            sum += channel == 0 ? ((p >> 11) & 31) * 255 / 31 : channel == 1 ? ((p >> 5) & 63) * 255 / 63 : (p & 31) * 255 / 31;
        }
    return sum / (kCell * kCell);
}

void coverWatch(const DRAW_LIST*, uint32_t kind, bool stage, bool after) {
    Cover* c = gCover;
    if (!c || kind == DRAW_KIND_MODEL_PART || stage) return;
    if (!after) {
        c->stack0 = buffer_stack;
        c->prim0 = primitive_base;
        c->n0 = primitive_base ? primitive_base[4] : 0;
        c->counting = true;
    } else if (c->counting) {
        c->recorded();
        c->counting = false;
    }
}

}  // namespace

void moveCoverStart() {
    delete gCover;
    gCover = new Cover;
    drawNodeWatch = coverWatch;
}

double moveCoverShare() { return gCover ? double(gCover->marked) / double(kCellsX * kCellsY) : 0.0; }

void moveCoverErase(bool on) {
    if (gCover) gCover->erase = on;
}

void moveCoverKeep() {
    if (gCover) gCover->kept = gCover->cell;
}

double moveCoverSeen(const std::vector<uint16_t>& with, const std::vector<uint16_t>& without, int w, int h,
                     bool prior) {
    if (!gCover || gCover->kept.empty() || w < kCellsX * kCell || h < kCellsY * kCell ||
        with.size() < size_t(w) * size_t(h) || without.size() < size_t(w) * size_t(h))
        return 0.0;
    if (prior) gCover->prior.assign(size_t(kCellsX) * kCellsY, 0);
    int seen = 0;
    for (int cy = 0; cy < kCellsY; ++cy)
        for (int cx = 0; cx < kCellsX; ++cx) {
            const size_t at = size_t(cy) * kCellsX + size_t(cx);
            if (!gCover->kept[at] || (!prior && !gCover->prior.empty() && gCover->prior[at])) continue;
            for (int c = 0; c < 3; ++c)
                if (std::abs(cellMean(with, w, cx, cy, c) - cellMean(without, w, cx, cy, c)) >= kContrast) {
                    ++seen;
                    if (prior) gCover->prior[at] = 1;
                    break;
                }
        }
    return double(seen) / double(kCellsX * kCellsY);
}

void moveCoverClear() {
    if (!gCover) return;
    std::fill(gCover->cell.begin(), gCover->cell.end(), uint8_t{0});
    gCover->marked = 0;
}

void moveCoverStop() {
    if (drawNodeWatch == coverWatch) drawNodeWatch = nullptr;
    delete gCover;
    gCover = nullptr;
}

const std::vector<MOVE_SHEET_MOVE>& moveSheetMoves(int fighter) {
    static const Moves none;
    return fighter >= 0 && fighter < FIGHTER_NUM ? kMoves[fighter] : none;
}

std::string moveSheetCommand(uint32_t at, MOVE_SHEET_CMD cmd, uint16_t button, uint32_t* end) {
    // Facing right: forward is right, back is left; the circles run from forward
    // over the top to back.
    constexpr uint16_t kUL = PAD_UP | PAD_LEFT, kUR = PAD_UP | PAD_RIGHT;
    constexpr uint16_t kDL = PAD_DOWN | PAD_LEFT, kDR = PAD_DOWN | PAD_RIGHT;
    std::vector<std::pair<uint32_t, uint16_t>> steps;
    switch (cmd) {
    case MSC_466: steps = {{0, PAD_LEFT}, {2, PAD_RIGHT}, {4, 0}, {6, PAD_RIGHT}, {7, uint16_t(PAD_RIGHT | button)}}; break;
    case MSC_66: steps = {{0, PAD_RIGHT}, {1, 0}, {3, PAD_RIGHT}, {4, uint16_t(PAD_RIGHT | button)}}; break;
    case MSC_236:
        steps = {{0, PAD_RIGHT}, {1, kUR}, {2, PAD_UP}, {3, kUL}, {4, PAD_LEFT}, {5, uint16_t(PAD_LEFT | button)}};
        break;
    case MSC_236X8:
        steps = {{0, PAD_RIGHT}, {1, kUR}, {2, PAD_UP}, {3, kUL}, {4, PAD_LEFT},
                 {5, kDL},       {6, PAD_DOWN}, {7, kDR}, {8, PAD_RIGHT}, {9, uint16_t(PAD_RIGHT | button)}};
        break;
    case MSC_46: steps = {{0, 0}, {1, PAD_LEFT}, {3, PAD_RIGHT}, {4, uint16_t(PAD_RIGHT | button)}}; break;
    }
    std::string s;
    for (const auto& [f, pad] : steps) line(&s, at + f, pad, 0);
    const uint32_t last = at + steps.back().first + 1;
    line(&s, last, 0, 0);
    if (end) *end = last;
    return s;
}

std::string moveSheetSelect(uint32_t at, int fighter, int opponent, int stage) {
    // Each press a frame down and a frame up: the lever moves player 1's cursor
    // down from Ravo and player 2's alike, guard decides the fighter, the kind
    // (HUMAN) and the stage, stepped right from stage 0.
    std::string s;
    uint32_t f = at;
    auto tap = [&](uint32_t p1, uint32_t p2) {
        line(&s, f, p1, p2);
        line(&s, f + 1, 0, 0);
        f += 2;
    };
    for (int i = 0; i < fighter || i < opponent; ++i) tap(i < fighter ? uint32_t(PAD_DOWN) : 0u, i < opponent ? uint32_t(PAD_DOWN) : 0u);
    tap(PAD_GUARD, PAD_GUARD);  // the fighters (player 1 in costume 0, player 2 in 0)
    tap(PAD_GUARD, PAD_GUARD);  // the kinds: HUMAN
    for (int i = 0; i < stage; ++i) tap(PAD_RIGHT, 0);
    tap(PAD_GUARD, PAD_GUARD);  // the stage
    return s;
}

bool moveSheetPlay(int fighter, int stage, const MOVE_SHEET_MOVE& m, const MOVE_SHEET_RUNNER& run, double* share,
                   bool* started, std::string* err) {
    std::vector<std::vector<uint16_t>> shots;
    return playMove(fighter, stage, m, run, &shots, share, started, err);
}

bool moveSheetWrite(int fighter, int stage, const std::string& dir, const MOVE_SHEET_RUNNER& run, std::string* err) {
    const Moves& list = moveSheetMoves(fighter);
    if (list.empty()) {
        *err = "no such fighter";
        return false;
    }
    const int rowH = kLabelH + kTileH + kGap;
    Picture pic(MOVE_SHEET_SHOTS * (kTileW + kGap) + kGap, kLabelH + int(list.size()) * rowH + kGap);
    char head[64];
    std::snprintf(head, sizeof head, "STAGE %d   FRAMES %d %d %d %d AFTER THE COMMAND", stage, moveSheetShots[0],
                  moveSheetShots[1], moveSheetShots[2], moveSheetShots[3]);
    std::string title = std::string(kFileNames[fighter]) + "   " + head;
    for (char& c : title) c = char(std::toupper(static_cast<unsigned char>(c)));
    pic.text(kGap, 3, title, 2, 0xffffff);
    for (size_t i = 0; i < list.size(); ++i) {
        std::vector<std::vector<uint16_t>> shots;
        double share = 0.0;
        bool started = false;
        MOVE_SHEET_RUNNER whole = run;
        whole.enough = 0.0;  // the sheet's pictures come from the whole play
        if (!playMove(fighter, stage, list[i], whole, &shots, &share, &started, err)) return false;
        const int y = kLabelH + int(i) * rowH;
        char cover[32];
        std::snprintf(cover, sizeof cover, "   %.1f", share * 100.0);
        const std::string label = std::string(list[i].name) + cover;
        pic.text(kGap, y + 3, label, 2, 0xffe060);
        if (!started) pic.text(kGap + int(label.size() + 2) * 8, y + 3, "NOT STARTED", 2, 0xff4040);
        std::printf("%-20s %5.1f %%%s\n", list[i].name, share * 100.0, started ? "" : "  not started");
        for (int s = 0; s < MOVE_SHEET_SHOTS; ++s) {
            const int x = kGap + s * (kTileW + kGap);
            if (shots[size_t(s)].size() == size_t(kTileW * 2) * kTileH * 2)
                pic.frame(x, y + kLabelH, shots[size_t(s)], kTileW * 2, kTileH * 2);
            char n[8];
            std::snprintf(n, sizeof n, "%d", moveSheetShots[s]);
            pic.text(x + kTileW - 24, y + 3, n, 2, 0xa0a0a0);
        }
    }
    const std::string path = dir + "/moves_" + kFileNames[fighter] + ".png";
    if (!pic.save(path)) {
        *err = path + " cannot be written";
        return false;
    }
    std::printf("ks3030: %s written\n", path.c_str());
    return true;
}
