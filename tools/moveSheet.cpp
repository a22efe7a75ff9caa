// The moves sheet.
#include "tools/moveSheet.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <unordered_set>
#include <utility>

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "effect/Draw.h"
#include "fighters/commands.h"
#include "player/anim/mtctrl.h"
#include "runtime/PadScript.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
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
#include "tools/sheetPicture.h"

const int moveSheetShots[MOVE_SHEET_SHOTS] = {8, 25, 50, 90};

namespace {

using Moves = std::vector<MOVE_SHEET_MOVE>;

// What the sheet adds to a fighter's commands: each move's name on the sheet and
// how it is played. Which moves there are, their commands and buttons come from
// the fighter's command rows (fighters/<name>/<name>Commands.cpp), in their
// order: the weak button's rows, the strong button's, both buttons', each row's
// outcomes in turn; a move whose set-up comes later stands right after it. An
// outcome given here without a name is left out, for the reason given.
struct SheetEntry {
    uint16_t action;
    const char* name;  // null: left out of the sheet (`why` says why)
    const char* why = nullptr;  // a named move: why it has no picture of its own (null: it has one)
    uint16_t setup = 0;         // the action of the move entered first, 0 none
    int16_t setupFrames = 0;    // frames from the set-up's command to the move's
    int16_t backFrames = 0, lateFrames = 0, holdFrames = 0;  // as MOVE_SHEET_MOVE's
};

const std::vector<SheetEntry> kSheet[FIGHTER_NUM] = {
    // Ravo
    {{RAVO_NOVA_STANCE, "NOVA STANCE"},
     {RAVO_BURNING_TRAIL, "BURNING TRAIL"},
     {RAVO_BURST_END, "BURST END"},
     {RAVO_SPARK_RAIN, "SPARK RAIN"},
     {RAVO_GOD_PHOENIX, "GOD PHOENIX"},
     {RAVO_NOVA_SHOT, "NOVA SHOT", nullptr, RAVO_NOVA_STANCE, 75},
     {RAVO_TRIANGLE_SEND, nullptr, "the blow of a triangle that has caught: the triangle heat's own row shows it"},
     {RAVO_TRIANGLE_HEAT, "TRIANGLE HEAT"}},
    // Solen
    {{SOLEN_FREEZIT_SHELL, "FREEZIT SHELL"},
     {SOLEN_FREEZIT_PRISON, "FREEZIT PRISON"},
     {SOLEN_FREEZIT_SPEAR, "FREEZIT SPEAR"},
     {SOLEN_BLIZZARD_TOOTH, "BLIZZARD TOOTH"},
     {SOLEN_FREEZIT_SPINE, "FREEZIT SPINE"}},
    // Dorak
    {{DORAK_THUNDER_BREAK, "THUNDER BREAK"},
     {DORAK_MAGNET_ANCHOR, "MAGNET ANCHOR"},
     {DORAK_LIGHTNING_LANCER, "LIGHTNING LANCER"},
     {DORAK_EXECUTION, "EXECUTION"},
     {DORAK_LIGHTNING_SWORD, "LIGHTNING SWORD"}},
    // Tamuron
    {{TAMURON_RENENFU, "RENENFU"},
     {TAMURON_GOHOUJIN, "GOHOUJIN", nullptr, TAMURON_RENENFU, 90},
     {TAMURON_KOURAIJYU, "KOURAIJYU"},
     {TAMURON_JUBAKUSATSU, "JUBAKUSATSU"},
     {TAMURON_KONGOURIN, "KONGOURIN"}},
    // Vorlash
    {{VORLASH_WALL_GRAB, "WALL GRAB"},
     {VORLASH_BUTCHER_GRAB, "BUTCHER GRAB",
      "a grab: nothing of its own before the catch (the rocks come with the hold); at range it misses, "
      "and shows his wide lunge"},
     // made at its range: its heads gather a thousand above and below him and meet
     // some 1840 ahead, beyond the view and the opponent at the round's start
     {VORLASH_METEO_HAMMER, "METEO HAMMER", nullptr, 0, 0, 40},
     {VORLASH_GRAVITY_FIELD, "GRAVITY FIELD"},
     // watched from 60 frames on: the belt rises from below the fight before it circles
     {VORLASH_ASTEROID_FIELD, "ASTEROID FIELD", nullptr, 0, 0, 0, 60},
     {VORLASH_SEND_ROCK, "SEND ROCK", nullptr, VORLASH_ASTEROID_FIELD, 120},
     {VORLASH_SEND_ROCKS, "SEND ROCKS", nullptr, VORLASH_ASTEROID_FIELD, 120}},
    // Lirel
    {{LIREL_SYLPHEED_DANCE, "SYLPHEED DANCE"},
     {LIREL_VORTEX_STREAM, "VORTEX STREAM"},
     {LIREL_SUPER_DASH, "SUPER DASH", "a dash: nothing of its own, she is seen in turn where it started and where it has got to"},
     {LIREL_SYLPHEED_SLASH, "SYLPHEED SLASH"},
     // watched from 60 frames on: its wind rises 8000 behind the arena's centre and
     // takes that long to blow into the fight
     {LIREL_EARTH_GALE, "EARTH GALE", nullptr, 0, 0, 0, 60},
     {LIREL_TRI_CRESCENT, "TRI CRESCENT"},
     {LIREL_TRI_CRESCENT2, "TRI CRESCENT 2", nullptr, LIREL_TRI_CRESCENT, 45}},
    // Ondrei
    {{ONDREI_TRINITY, "TRINITY"},
     {ONDREI_REFLECTER_DASH, "REFLECTER DASH"},
     {ONDREI_SEEKER_RAY, "SEEKER RAY"},
     {ONDREI_PRISM_REFLECTER, "PRISM REFLECTER"},
     {ONDREI_ARC_ANGEL, "ARC ANGEL"},
     {ONDREI_SEAL_FORM3, nullptr, "the prism seal in his third costume: the sheet's match has him in his first"},
     {ONDREI_SEAL, "PRISM SEAL"},
     {ONDREI_RING, "RING"}},
    // Zhal: his warps by the button (the command rows give each its variant)
    {{ZHAL_TWILIGHT, "TWILIGHT"},
     {ZHAL_CHAIN_SWORD, "CHAIN SWORD"},
     {ZHAL_DESTINY, "DESTINY"},
     {ZHAL_DIMENSION, "DIMENSION"},
     {ZHAL_SHUDDER, "SHUDDER"},
     {ZHAL_TIME_STOP, "TIME STOP"}},
    // Brond
    {{BROND_CRACKER, "CRACKER"},
     {BROND_PLASMA_CANNON, "PLASMA CANNON"},
     {BROND_STAN_CHOREDER, "STAN CHOREDER"},
     {BROND_ALL_RANGE_MISSILE, "ALL RANGE MISSILE"},
     {BROND_BOOST_ARM, "BOOST ARM"}},
    // Ikarumi
    {{IKARUMI_SHADY_CLOUD, "SHADY CLOUD"},
     {IKARUMI_NEGATIVE_GRAB, "NEGATIVE GRAB",
      "a grab: nothing of its own before the catch (the drain comes with the hold); at range it misses, "
      "and shows her long reach"},
     // the button held a second: five daggers in the fan
     {IKARUMI_DAGGERS_SHADOW, "DAGGERS SHADOW", nullptr, 0, 0, 0, 0, 60},
     {IKARUMI_DARK_WEDGE, "DARK WEDGE"},
     {IKARUMI_DARKNESS, "DARKNESS"},
     {IKARUMI_BLACK_SUN, "BLACK SUN"},
     {IKARUMI_MIRRORS_COFFIN, "MIRRORS COFFIN"}},
    // Nessa
    {{NESSA_PRELUDE_KEY, "PRELUDE KEY"},
     {NESSA_BELL_RING, "BELL RING"},
     // fired as the fairy flies back into the fight view, before it is within 250 of her
     {NESSA_BELL_FOLLOW, "BELL FOLLOW", nullptr, NESSA_BELL_RING, 175},
     {NESSA_BRUTAL_HARP, "BRUTAL HARP", nullptr, NESSA_PRELUDE_KEY, 60},
     {NESSA_HOLY_PURGE, "HOLY PURGE"},
     {NESSA_SAINT_REQUIEM, "SAINT REQUIEM"},
     {NESSA_RABIDLY_CODE, "RABIDLY CODE"},
     {NESSA_TYRANT_NOISE, "TYRANT NOISE"}},
    // Fenro
    {{FENRO_BUBBLE_MINE, "BUBBLE MINE"},
     {FENRO_LIQUID_TEETH, "LIQUID TEETH"},
     {FENRO_AQUA_SPLASH, "AQUA SPLASH"},
     {FENRO_SERPENT_PRESS, "SERPENT PRESS"},
     {FENRO_AQUA_GIMLET, "AQUA GIMLET"},
     {FENRO_HYDRO_BLADE, "HYDRO BLADE"}},
    // Ylvane
    {{YLVANE_FLAME_CHASER, "FLAME CHASER"},
     {YLVANE_BOMBER, "BOMBER"},
     {YLVANE_SPARK_RAIN, "SPARK RAIN"},
     {YLVANE_ATOMIC_BURNER, "ATOMIC BURNER"},
     {YLVANE_HYPER_NAPALM, "HYPER NAPALM"},
     {YLVANE_FLARE_BLAST, "FLARE BLAST"}},
};

const SheetEntry* sheetEntry(int fighter, int action) {
    for (const SheetEntry& e : kSheet[fighter])
        if (e.action == action) return &e;
    return nullptr;
}

// The fighter's moves from his command rows and the sheet's entries.
Moves movesOf(int fighter) {
    struct Found {
        MOVE_SHEET_MOVE move;
        int8_t param0;
        uint16_t setup;
    };
    std::vector<Found> found;
    const FIGHTER_COMMANDS* commands = fighterCommands[fighter];
    const std::pair<const CMD_ROW*, uint16_t> buttons[] = {
        {commands ? commands->weak : nullptr, PAD_WEAK},
        {commands ? commands->strong : nullptr, PAD_STRONG},
        {commands ? commands->both : nullptr, uint16_t(PAD_WEAK | PAD_STRONG)}};
    for (const auto& [rows, button] : buttons) {
        for (int r = 0; rows && r < CMD_ROW_NUM && rows[r].pattern != CMD_UNUSED; ++r) {
            for (const CMD_OUTCOME& out : rows[r].out) {
                if (out.action < ACT_SPECIAL1 || out.action > ACT_SPECIAL20) continue;  // none, or the strong shot
                // The same action and variant from another row is the same move.
                bool again = false;
                for (const Found& f : found) again = again || (f.move.action == out.action && f.param0 == out.param0);
                const SheetEntry* e = sheetEntry(fighter, out.action);
                if (again || (e && !e->name)) continue;
                MOVE_SHEET_MOVE m{nullptr, uint16_t(out.action), rows[r].pattern, button, -1, 0, nullptr};
                if (e) {
                    m.name = e->name;
                    m.noPicture = e->why;
                    m.setupFrames = e->setupFrames;
                    m.backFrames = e->backFrames;
                    m.lateFrames = e->lateFrames;
                    m.holdFrames = e->holdFrames;
                }
                found.push_back({m, out.param0, e ? e->setup : uint16_t(0)});
            }
        }
    }
    // A move whose set-up comes later moves to just after it.
    for (size_t i = 0; i < found.size();) {
        size_t at = i;
        for (size_t j = i + 1; j < found.size() && found[i].setup; ++j)
            if (found[j].move.action == found[i].setup) at = j;
        if (at == i) {
            ++i;
            continue;
        }
        const Found f = found[i];
        found.erase(found.begin() + long(i));
        found.insert(found.begin() + long(at), f);
    }
    Moves moves;
    for (const Found& f : found) {
        MOVE_SHEET_MOVE m = f.move;
        for (size_t j = 0; j < moves.size() && f.setup; ++j)
            if (moves[j].action == f.setup && m.setup < 0) m.setup = int8_t(j);
        moves.push_back(m);
    }
    // A name that more than one move carries (one action, a variant by button)
    // takes the button; a move the sheet has no entry for, its action's number.
    static std::deque<std::string> labels;  // the names made here, for the program's life
    for (MOVE_SHEET_MOVE& m : moves) {
        int same = 0;
        for (const MOVE_SHEET_MOVE& o : moves) same += o.action == m.action;
        if (m.name && same == 1) continue;
        char made[48];
        if (!m.name)
            std::snprintf(made, sizeof made, "ACTION %d", m.action);
        else
            std::snprintf(made, sizeof made, "%s %s", m.name,
                          m.button == PAD_WEAK ? "W" : m.button == PAD_STRONG ? "S" : "WS");
        m.name = labels.emplace_back(made).c_str();
    }
    return moves;
}

void line(std::string* s, uint32_t frame, uint32_t p1, uint32_t p2) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%u %04x %04x\n", frame, p1, p2);
    *s += buf;
}

constexpr int kTileW = 320, kTileH = 240, kLabelH = 16, kGap = 4;

// The frames of the move drawn in pairs for its share: the frame `kPairAt` + 5 i
// after the command with the move's draws, the next one without them (a frame
// the sheet shows is never drawn without them).
constexpr int kPairAt = 3, kPairEvery = 5, kPairs = 17;
// A pair drawn just before the command, for the share already on screen.
constexpr int kPairBefore = 4;

// Plays one move and keeps the frames of moveSheetShots (empty frames when the game
// could not be played that far) and the share its draws are seen on.
bool playMove(int fighter, int stage, const MOVE_SHEET_MOVE& m, const MOVE_SHEET_RUNNER& run,
              std::vector<std::vector<uint16_t>>* shots, MOVE_COVER_SEEN* seen, bool* started, std::string* err) {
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
    if (m.backFrames > 0) {
        line(&script, at, PAD_LEFT, 0);
        line(&script, at + uint32_t(m.backFrames), 0, 0);
        at += uint32_t(m.backFrames) + 10;
    }
    uint32_t cmdFrame = at;
    if (m.setup >= 0 && size_t(m.setup) < list.size()) {
        const MOVE_SHEET_MOVE& s = list[size_t(m.setup)];
        script += moveSheetCommand(at, s.cmd, s.button);
        cmdFrame = at + uint32_t(m.setupFrames);
    }
    uint32_t end = 0;
    script += moveSheetCommand(cmdFrame, m.cmd, m.button, &end, m.holdFrames);
    if (!padScriptParse(script, "moves sheet", &perr)) {
        *err = perr;
        run.stop();
        return false;
    }
    shots->assign(MOVE_SHEET_SHOTS, {});
    moveCoverStart();
    *seen = MOVE_COVER_SEEN{};
    bool seenOnce = false;
    double motion = 0.0;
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
        const int p = r.after - kPairAt - m.lateFrames;
        r.first = r.after == -kPairBefore || (p >= 0 && p % kPairEvery == 0 && p / kPairEvery < kPairs);
        r.second = r.after == -kPairBefore + 1 || (p >= 1 && (p - 1) % kPairEvery == 0 && (p - 1) / kPairEvery < kPairs);
        for (int k = 0; k < MOVE_SHEET_SHOTS; ++k)
            if (r.after == moveSheetShots[k] + m.lateFrames) r.shot = k;
        if (r.shot >= 0) r.second = false;
        return r;
    };
    Role shown;  // the frame built last, replayed in the next
    for (uint32_t now = frame; now != 0 && now <= end + 91 + uint32_t(m.lateFrames);) {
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
            const MOVE_COVER_SEEN now =
                moveCoverSeen(with, picture, _ngr_d3dDevice->width(), _ngr_d3dDevice->height(), r.after < 0);
            with.clear();
            if (r.after < 0) continue;
            // The most visible frame: of those it is seen in, else of all, the one of its largest share.
            motion = std::max(motion, now.motion);
            const bool isSeen = moveCoverIsSeen(now, false);
            if (isSeen > seenOnce || (isSeen == seenOnce && now.share > seen->share)) *seen = now;
            seenOnce = seenOnce || isSeen;
            seen->motion = motion;
            if (run.untilSeen && *started && moveCoverIsSeen(*seen, m.noPicture != nullptr)) break;
        }
    }
    moveCoverStop();
    run.stop();
    return true;
}

// ---- the share of the screen ------------------------------------------------------------

constexpr int kCell = 4, kCellsX = 640 / kCell, kCellsY = 480 / kCell, kCells = kCellsX * kCellsY;
constexpr uint32_t kVertexDwords = sizeof(plat::TLVertex) / 4, kPrimHead = 6;

using Grid = std::vector<uint8_t>;

// The processes of the arena barrier: what they draw is the barrier's, not a move's.
bool barrierProcess(int type) {
    switch (type) {
    case PROC_KEKKAI_FLUSH:
    case PROC_KEKKAI_SURFACE:
    case PROC_KEKKAI_MAIN:
    case PROC_KEKKAI_LINE:
    case PROC_EF_KEKKAI_HIT:
    case PROC_KEKKAI_SURFACE2:
    case PROC_EF_KEKKAI_HIT2:
        return true;
    default:
        return false;
    }
}

struct Cover {
    Grid cell = Grid(kCells, 0);    // the move's draws
    Grid figure = Grid(kCells, 0);  // player 1's model parts
    Grid kept, keptFigure;          // both, of the frame drawn with the move's draws
    Grid prior;                     // the cells seen before the command
    Grid figureBefore;              // the figure before the command
    int marked = 0;
    bool erase = false;     // the frame drawn without them: their vertices moved off the screen
    bool counting = false;  // between a counted node's before and after
    Grid* into = nullptr;   // the grid the node's primitives are marked on
    uint32_t* stack0 = nullptr;
    uint32_t* prim0 = nullptr;
    uint32_t n0 = 0;
    // The nodes the barrier's processes listed, while they stay listed; the
    // nodes listed when such a process started running.
    std::unordered_set<const DRAW_LIST*> barrier, listed;

    void mark(int cx, int cy) {
        if (cx < 0 || cy < 0 || cx >= kCellsX || cy >= kCellsY) return;
        uint8_t& c = (*into)[size_t(cy) * kCellsX + cx];
        if (!c && into == &cell) ++marked;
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
        if (into == &cell && !seen(v, 3)) return;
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
        if (erase && into == &cell) {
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
    // Every node of the lists now: list 0 and the current buffers of lists 1 and 2.
    template <class F>
    static void eachListed(F f) {
        for (int list = 0; list < 3; ++list)
            for (int i = 0, n = drawListCount(list); i < n; ++i)
                if (const DRAW_LIST* node = drawListNode(list, i)) f(node);
    }
};

Cover* gCover = nullptr;

// Lightness (CIE L*, 0..100) of a mean linear luminance.
double lightness(double y) { return y > 0.008856 ? 116.0 * std::cbrt(y) - 16.0 : 903.3 * y; }

// The linear luminance of each RGB565 colour.
const std::vector<float>& luminance565() {
    static const std::vector<float> table = [] {
        std::vector<float> t(65536);
        auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        for (uint32_t p = 0; p < 65536; ++p)
            t[p] = float(0.2126 * lin(double((p >> 11) & 31) / 31.0) + 0.7152 * lin(double((p >> 5) & 63) / 63.0) +
                         0.0722 * lin(double(p & 31) / 31.0));
        return t;
    }();
    return table;
}

// The lightness of the cell at (cx, cy): its pixels' mean luminance, as the eye
// takes in a patch too small to tell apart.
double cellLightness(const std::vector<uint16_t>& f, int w, int cx, int cy) {
    const std::vector<float>& lum = luminance565();
    double sum = 0.0;
    for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
        for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) sum += lum[f[size_t(y) * size_t(w) + size_t(x)]];
    return lightness(sum / (kCell * kCell));
}

// A cell's weight by its lightness step.
double stepWeight(double step) {
    return std::clamp((step - MOVE_SEEN_NOTICED) / (MOVE_SEEN_CLEAR - MOVE_SEEN_NOTICED), 0.0, 1.0);
}

void coverWatch(const DRAW_LIST* node, uint32_t kind, bool stage, bool after) {
    Cover* c = gCover;
    if (!c || stage) return;
    const bool figure = kind == DRAW_KIND_MODEL_PART;
    if (figure && reinterpret_cast<const MT_DRAW_NODE*>(node)->owner != &mt1data) return;
    if (!figure && c->barrier.count(node)) return;
    if (!after) {
        c->stack0 = buffer_stack;
        c->prim0 = primitive_base;
        c->n0 = primitive_base ? primitive_base[4] : 0;
        c->into = figure ? &c->figure : &c->cell;
        c->counting = true;
    } else if (c->counting) {
        c->recorded();
        c->counting = false;
    }
}

// Notes the nodes a barrier process lists while it runs.
void coverProcess(TCB* tcb, int, int stage) {
    Cover* c = gCover;
    if (!c || !tcb || !barrierProcess(tcb->id)) return;
    if (stage == 0) {
        c->listed.clear();
        Cover::eachListed([c](const DRAW_LIST* node) { c->listed.insert(node); });
    } else {
        Cover::eachListed([c](const DRAW_LIST* node) {
            if (!c->listed.count(node)) c->barrier.insert(node);
        });
    }
}

}  // namespace

void moveCoverStart() {
    delete gCover;
    gCover = new Cover;
    drawNodeWatch = coverWatch;
    TSSetDebugHook(coverProcess);
}

double moveCoverShare() { return gCover ? double(gCover->marked) / double(kCells) : 0.0; }

void moveCoverErase(bool on) {
    if (gCover) gCover->erase = on;
}

void moveCoverKeep() {
    if (!gCover) return;
    gCover->kept = gCover->cell;
    gCover->keptFigure = gCover->figure;
}

bool moveCoverIsSeen(const MOVE_COVER_SEEN& s, bool noPicture) {
    if (noPicture) return s.motion >= MOVE_SEEN_MOTION;
    return s.share >= MOVE_SEEN_SHARE && s.contrast >= MOVE_SEEN_CONTRAST;
}

MOVE_COVER_SEEN moveCoverLook(const std::vector<uint8_t>& cells, const std::vector<uint16_t>& with,
                              const std::vector<uint16_t>& without, int w, int h, std::vector<uint8_t>* seenCells) {
    MOVE_COVER_SEEN r;
    if (cells.size() != size_t(kCells) || w < kCellsX * kCell || h < kCellsY * kCell ||
        with.size() < size_t(w) * size_t(h) || without.size() < size_t(w) * size_t(h))
        return r;
    double weight = 0.0;
    std::vector<double> steps;
    for (size_t at = 0; at < size_t(kCells); ++at) {
        if (!cells[at]) continue;
        const int cx = int(at % kCellsX), cy = int(at / kCellsX);
        const double step = std::fabs(cellLightness(with, w, cx, cy) - cellLightness(without, w, cx, cy));
        if (step < MOVE_SEEN_NOTICED) continue;
        if (seenCells && seenCells->size() == size_t(kCells)) (*seenCells)[at] = 1;
        weight += stepWeight(step);
        steps.push_back(step);
    }
    r.share = weight / double(kCells);
    const size_t patch = std::min(steps.size(), size_t(MOVE_SEEN_PATCH));
    std::partial_sort(steps.begin(), steps.begin() + long(patch), steps.end(), std::greater<double>());
    for (size_t i = 0; i < patch; ++i) r.contrast += steps[i] / double(MOVE_SEEN_PATCH);
    return r;
}

MOVE_COVER_SEEN moveCoverSeen(const std::vector<uint16_t>& with, const std::vector<uint16_t>& without, int w, int h,
                              bool prior) {
    Cover* c = gCover;
    if (!c || c->kept.empty()) return MOVE_COVER_SEEN{};
    Grid cells = c->kept;
    if (prior) {
        c->prior.assign(kCells, 0);
        c->figureBefore = c->keptFigure;
    } else if (!c->prior.empty()) {
        for (size_t at = 0; at < cells.size(); ++at) cells[at] = cells[at] && !c->prior[at];
    }
    MOVE_COVER_SEEN r = moveCoverLook(cells, with, without, w, h, prior ? &c->prior : nullptr);
    // The figure: the cells it covers now and did not before the command, or
    // the other way round.
    if (!prior && c->figureBefore.size() == size_t(kCells)) {
        int moved = 0;
        for (size_t at = 0; at < size_t(kCells); ++at) moved += (c->keptFigure[at] != 0) != (c->figureBefore[at] != 0);
        r.motion = double(moved) / double(kCells);
    }
    return r;
}

void moveCoverClear() {
    Cover* c = gCover;
    if (!c) return;
    std::fill(c->cell.begin(), c->cell.end(), uint8_t{0});
    std::fill(c->figure.begin(), c->figure.end(), uint8_t{0});
    c->marked = 0;
    // The barrier's nodes that left the lists may be listed again by anyone.
    for (auto it = c->barrier.begin(); it != c->barrier.end();)
        it = isDrawListed(*it) ? std::next(it) : c->barrier.erase(it);
}

void moveCoverStop() {
    if (drawNodeWatch == coverWatch) drawNodeWatch = nullptr;
    if (tsDebugFunc == coverProcess) TSSetDebugHook(nullptr);
    delete gCover;
    gCover = nullptr;
}

const std::vector<MOVE_SHEET_MOVE>& moveSheetMoves(int fighter) {
    static const Moves none;
    if (fighter < 0 || fighter >= FIGHTER_NUM) return none;
    static const std::vector<Moves> all = [] {
        std::vector<Moves> a;
        for (int f = 0; f < FIGHTER_NUM; ++f) a.push_back(movesOf(f));
        return a;
    }();
    return all[size_t(fighter)];
}

std::vector<std::string> moveSheetUnusedEntries(int fighter) {
    std::vector<std::string> unused;
    if (fighter < 0 || fighter >= FIGHTER_NUM) return unused;
    const FIGHTER_COMMANDS* commands = fighterCommands[fighter];
    for (const SheetEntry& e : kSheet[fighter]) {
        bool given = false;
        for (const CMD_ROW* rows : {commands->weak, commands->strong, commands->both})
            for (int r = 0; r < CMD_ROW_NUM; ++r)
                for (const CMD_OUTCOME& out : rows[r].out) given = given || (rows[r].pattern != CMD_UNUSED && out.action == e.action);
        if (!given) unused.push_back(e.name ? e.name : std::to_string(e.action));
    }
    return unused;
}

std::string moveSheetCommand(uint32_t at, uint8_t pattern, uint16_t button, uint32_t* end, int hold) {
    // Facing right: forward is right, back is left; the circles run from forward
    // over the top to back.
    constexpr uint16_t kUL = PAD_UP | PAD_LEFT, kUR = PAD_UP | PAD_RIGHT;
    constexpr uint16_t kDL = PAD_DOWN | PAD_LEFT, kDR = PAD_DOWN | PAD_RIGHT;
    std::vector<std::pair<uint32_t, uint16_t>> steps;
    switch (pattern) {
    case CMD_466: steps = {{0, PAD_LEFT}, {2, PAD_RIGHT}, {4, 0}, {6, PAD_RIGHT}, {7, uint16_t(PAD_RIGHT | button)}}; break;
    case CMD_66: steps = {{0, PAD_RIGHT}, {1, 0}, {3, PAD_RIGHT}, {4, uint16_t(PAD_RIGHT | button)}}; break;
    case CMD_236:
        steps = {{0, PAD_RIGHT}, {1, kUR}, {2, PAD_UP}, {3, kUL}, {4, PAD_LEFT}, {5, uint16_t(PAD_LEFT | button)}};
        break;
    case CMD_236X8:
        steps = {{0, PAD_RIGHT}, {1, kUR}, {2, PAD_UP}, {3, kUL}, {4, PAD_LEFT},
                 {5, kDL},       {6, PAD_DOWN}, {7, kDR}, {8, PAD_RIGHT}, {9, uint16_t(PAD_RIGHT | button)}};
        break;
    case CMD_46: steps = {{0, 0}, {1, PAD_LEFT}, {3, PAD_RIGHT}, {4, uint16_t(PAD_RIGHT | button)}}; break;
    default: steps = {{0, button}}; break;  // no pattern: the button alone
    }
    std::string s;
    for (const auto& [f, pad] : steps) line(&s, at + f, pad, 0);
    const uint32_t last = at + steps.back().first + 1;
    if (hold > 0) line(&s, last, button, 0);
    line(&s, last + uint32_t(std::max(hold, 0)), 0, 0);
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

bool moveSheetPlay(int fighter, int stage, const MOVE_SHEET_MOVE& m, const MOVE_SHEET_RUNNER& run,
                   MOVE_COVER_SEEN* seen, bool* started, std::string* err) {
    std::vector<std::vector<uint16_t>> shots;
    return playMove(fighter, stage, m, run, &shots, seen, started, err);
}

bool moveSheetWrite(int fighter, int stage, const std::string& dir, const MOVE_SHEET_RUNNER& run, std::string* err) {
    const Moves& list = moveSheetMoves(fighter);
    if (list.empty()) {
        *err = "no such fighter";
        return false;
    }
    const int rowH = kLabelH + kTileH + kGap;
    SheetPicture pic(MOVE_SHEET_SHOTS * (kTileW + kGap) + kGap, kLabelH + int(list.size()) * rowH + kGap);
    char head[64];
    std::snprintf(head, sizeof head, "STAGE %d   FRAMES %d %d %d %d AFTER THE COMMAND", stage, moveSheetShots[0],
                  moveSheetShots[1], moveSheetShots[2], moveSheetShots[3]);
    std::string title = std::string(sheetFighterName(fighter)) + "   " + head;
    for (char& c : title) c = char(std::toupper(static_cast<unsigned char>(c)));
    pic.text(kGap, 3, title, 2, 0xffffff);
    for (size_t i = 0; i < list.size(); ++i) {
        std::vector<std::vector<uint16_t>> shots;
        MOVE_COVER_SEEN seen;
        bool started = false;
        MOVE_SHEET_RUNNER whole = run;
        whole.untilSeen = false;  // the sheet's pictures come from the whole play
        if (!playMove(fighter, stage, list[i], whole, &shots, &seen, &started, err)) return false;
        const int y = kLabelH + int(i) * rowH;
        const bool noPicture = list[i].noPicture != nullptr;
        char cover[48];
        std::snprintf(cover, sizeof cover, "   %.1f  C %.0f  M %.1f", seen.share * 100.0, seen.contrast,
                      seen.motion * 100.0);
        const std::string label = std::string(list[i].name) + cover;
        pic.text(kGap, y + 3, label, 2, 0xffe060);
        const char* verdict = !started ? "NOT STARTED" : !moveCoverIsSeen(seen, noPicture) ? "NOT SEEN" : "";
        pic.text(kGap + int(label.size() + 2) * 8, y + 3, verdict, 2, 0xff4040);
        std::printf("%-20s %5.1f %% C %3.0f M %4.1f %%%s%s%s\n", list[i].name, seen.share * 100.0, seen.contrast,
                    seen.motion * 100.0, noPicture ? " (no picture: the figure)" : "", *verdict ? "  " : "",
                    verdict);
        for (int s = 0; s < MOVE_SHEET_SHOTS; ++s) {
            const int x = kGap + s * (kTileW + kGap);
            if (shots[size_t(s)].size() == size_t(kTileW * 2) * kTileH * 2)
                pic.frame(x, y + kLabelH, shots[size_t(s)], kTileW * 2, kTileH * 2);
            char n[8];
            std::snprintf(n, sizeof n, "%d", moveSheetShots[s] + list[i].lateFrames);
            pic.text(x + kTileW - 24, y + 3, n, 2, 0xa0a0a0);
        }
    }
    const std::string path = dir + "/moves_" + sheetFighterName(fighter) + ".png";
    if (!pic.save(path)) {
        *err = path + " cannot be written";
        return false;
    }
    std::printf("ks3030: %s written\n", path.c_str());
    return true;
}
