// The close-up sheet.
#include "tools/closeSheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "ai/Think.h"
#include "game/mother.h"
#include "player/anim/mtctrl.h"
#include "runtime/PadScript.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"
#include "tools/sheetPicture.h"

const int closeSheetStages[CLOSE_SHEET_STAGES] = {12, 5};

namespace {

constexpr int kCloseW = 640, kCloseH = 480;        // the game's picture
constexpr int kCloseTileW = 320, kCloseTileH = 240;  // a tile: a window of it at full size
constexpr int kCloseLabelH = 16, kCloseGap = 4;
constexpr int kCloseHeadPart = 4;
constexpr uint32_t kCloseJoin = 130;         // the attract frame player 1 joins in
constexpr uint32_t kClosePresses = 90;       // frames of taps that take player 1 through the select screen
constexpr int kCloseRoundFrames = 400;       // the round's fighting frames: it ends on time
constexpr float kCloseThrowApart = 190.0f;   // half the distance the grab is made from
constexpr int kCloseCandidates = 8;          // the frames of a moment drawn to choose from ...
constexpr uint32_t kCloseApart = 16;         // ... at least this many frames apart

const char* const kCloseShotNames[CSS_NUM] = {"START", "THROW", "WIN"};

void closeLine(std::string* s, uint32_t frame, uint32_t p1, uint32_t p2) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%u %04x %04x\n", frame, p1, p2);
    *s += buf;
}

// Where the world point w falls in the picture of the camera the library holds
// (pixels); false behind the eye.
bool closeOnScreen(const float* w, float* x, float* y) {
    float out[3];
    NgrPushMatrix();
    NgrLoadIdentity();
    const bool front = NgrProjectToScreen(w, out) != 0;
    NgrPopMatrix();
    *x = (out[0] + 1.0f) * 0.5f * float(kCloseW);
    *y = (1.0f - out[1]) * 0.5f * float(kCloseH);
    return front;
}

// The head of a fighter: the middle of its box, its forward (the model faces
// -x of the head's frame).
bool closeHead(const PL_DATA* pl, float* at, float* forward) {
    const MT_DATA* m = pl->motion;
    if (!m) return false;
    const float* x = m->matrix[kCloseHeadPart];
    const float len = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (!(len > 0.0f)) return false;
    float c[3] = {0, 0, 0};
    const int scenePart = m->mtd[m->change[kCloseHeadPart]].part;
    if (scenePart <= 0 || scenePart > NgrScenePartNum(m->sceneId >> 24)) return false;
    if (const NGR_PART* part = NgrGetScenePart(m->sceneId | scenePart))
        for (const auto& b : part->bbox)
            for (int k = 0; k < 3; ++k) c[k] += b[k] / 8.0f;
    for (int k = 0; k < 3; ++k) {
        at[k] = x[k] * c[0] + x[4 + k] * c[1] + x[8 + k] * c[2] + x[12 + k];
        forward[k] = -x[k] / len;
    }
    return true;
}

// How well player 1's face is seen in the frame just built: the cosine between
// its forward and the way to the eye over the eye's distance (thousands of
// arena units), 0 when the head lies outside the picture's middle part; in
// *px, *py where the head falls.
float closeFaceSeen(float* px, float* py) {
    float at[3], forward[3];
    if (!closeHead(&pl1data, at, forward)) return 0.0f;
    if (!closeOnScreen(at, px, py)) return 0.0f;
    if (*px < 0.15f * kCloseW || *px > 0.85f * kCloseW || *py < 0.2f * kCloseH || *py > 0.8f * kCloseH) return 0.0f;
    float to[3];
    for (int k = 0; k < 3; ++k) to[k] = cameraPosition[k] - at[k];
    const float d = std::sqrt(to[0] * to[0] + to[1] * to[1] + to[2] * to[2]);
    if (!(d > 1.0f)) return 0.0f;
    const float c = (to[0] * forward[0] + to[1] * forward[1] + to[2] * forward[2]) / d;
    return c > 0.0f ? c / (d / 1000.0f) : 0.0f;
}

// Whether the tile round (x, y) is clear: not washed out by a flash (a fifth
// of it near white) nor faded to black.
bool closeClear(const std::vector<uint16_t>& f, int x, int y) {
    float sum = 0.0f;
    int n = 0, white = 0;
    for (int j = std::max(0, y - kCloseTileH / 2); j < std::min(kCloseH, y + kCloseTileH / 2); ++j)
        for (int i = std::max(0, x - kCloseTileW / 2); i < std::min(kCloseW, x + kCloseTileW / 2); ++i) {
            const uint16_t p = f[size_t(j) * kCloseW + size_t(i)];
            const float r = float(p >> 11) / 31.0f, g = float(p >> 5 & 63) / 63.0f, b = float(p & 31) / 31.0f;
            sum += (r + g + b) / 3.0f;
            white += std::min({r, g, b}) > 0.85f ? 1 : 0;
            ++n;
        }
    return n > 0 && sum / float(n) > 0.08f && white * 5 < n;
}

// The moment the frame just built belongs to, or CSS_NUM; none while the
// screen fades.
int closeMoment(bool thrown) {
    if (TSCountActiveProcess(PROC_FADE_OUT) || TSCountActiveProcess(PROC_FADE_IN)) return CSS_NUM;
    if (viewNumber == CAM_VIEW_CUBE_BUILD && cameraTargetPlayer == &pl1data) return CSS_START;
    if (!thrown && pl1data.action == ACT_THROW0) return CSS_THROW;
    // The victory shot, but while its caption's letters fly over the picture.
    if (viewNumber == CAM_VIEW_WIN && cameraTargetPlayer == &pl1data && TSCountActiveProcess(PROC_MODEL_MES) == 0)
        return CSS_WIN;
    return CSS_NUM;
}

// A frame of a moment that may be shown: how well the face is seen, and once
// drawn its picture and where the head falls in it.
struct CloseCandidate {
    uint32_t frame = 0;
    float seen = 0.0f;
    std::vector<uint16_t> picture;
    int x = 0, y = 0;
};
using CloseCandidates = std::vector<CloseCandidate>;

// One play of the game: the first (draw false) notes every frame of each
// moment and how well the face is seen in it, the second draws the frames of
// `shots` and keeps their pictures.
bool closePlay(int fighter, int costume, int stage, const CLOSE_SHEET_RUNNER& run, CloseCandidates* shots, bool draw,
               std::string* err) {
    const int opponent = fighter == FT_FENRO ? FT_RAVO : FT_FENRO;
    const MOTHER_TEST keptMother = motherTest;
    const THINK_TEST keptThink = thinkTest;
    motherTest.enemy = opponent;
    motherTest.stage = stage;
    motherTest.roundsToWin = 1;
    motherTest.roundFrames = kCloseRoundFrames;
    motherTest.barrierShow = 1;
    thinkTest.standStill = 1;
    uint32_t drawNow = UINT32_MAX;
    // The switches stay as they are until the game ends.
    auto stop = [&] {
        run.stop();
        motherTest = keptMother;
        thinkTest = keptThink;
    };
    if (!run.start(fighter, opponent, [&drawNow](uint32_t f) { return f == drawNow; })) {
        stop();
        *err = "the game cannot be started";
        return false;
    }
    // Start joins in the attract; the select screen's first press chooses the
    // fighter under the cursor in the plain costume (weak) or the "c" (start),
    // the later ones the mode.
    std::string script = "0 0 0\n";
    closeLine(&script, kCloseJoin, PAD_START, 0);
    closeLine(&script, kCloseJoin + 1, 0, 0);
    const uint32_t press = costume == 0 ? PAD_WEAK : PAD_START;
    for (uint32_t f = kCloseJoin + 2; f < kCloseJoin + kClosePresses; f += 2) {
        closeLine(&script, f, press, 0);
        closeLine(&script, f + 1, 0, 0);
    }
    std::string perr;
    if (!padScriptParse(script, "close-up sheet", &perr)) {
        *err = perr;
        stop();
        return false;
    }
    uint32_t now = 0;
    bool thrown = false, grabbed = false;
    CloseCandidate* pending = nullptr;  // the frame built last, presented by the next
    auto drawnAt = [&](uint32_t f) -> CloseCandidate* {
        for (CloseCandidates* c = shots; c < shots + CSS_NUM; ++c)
            for (CloseCandidate& k : *c)
                if (draw && k.frame == f) return &k;
        return nullptr;
    };
    auto frame = [&]() {
        drawNow = drawnAt(now + 1) ? _ngr_PresentCount + 1 : UINT32_MAX;
        // Ravo, Solen and Zhal are open on the select screen.
        if (gameFlag == -1 && !playFlag) selRavoFlag = selSolenFlag = selZhalFlag = 1;
        now = run.step();
        if (now == 0) return false;
        if (pending && _ngr_d3dDevice && _ngr_d3dDevice->frontBuffer()) {
            const uint16_t* fb = _ngr_d3dDevice->frontBuffer();
            pending->picture.assign(fb, fb + size_t(_ngr_d3dDevice->width()) * size_t(_ngr_d3dDevice->height()));
        }
        pending = nullptr;
        const int moment = closeMoment(thrown);
        if (moment == CSS_NUM) return true;
        float x = 0, y = 0;
        const float seen = closeFaceSeen(&x, &y);
        if (CloseCandidate* k = drawnAt(now)) {
            pending = k;
            k->x = int(x);
            k->y = int(y);
        } else if (!draw && seen > 0.0f) {
            CloseCandidate k;
            k.frame = now;
            k.seen = seen;
            shots[moment].push_back(k);
        }
        return true;
    };
    // Up to the fight, through the round start's close-up.
    for (int i = 0; i < 5000 && playFlag != 1; ++i)
        if (!frame()) break;
    if (playFlag != 1) {
        *err = "the match did not start";
        stop();
        return false;
    }
    // The throw: the two side by side, player 1 grabs (guard and weak).
    for (int i = 0; i < 10; ++i) frame();
    pl1data.posX = kCloseThrowApart, pl2data.posX = -kCloseThrowApart;
    pl1data.posY = pl2data.posY = 0.0f;
    for (int i = 0; i < 20; ++i) frame();
    ksSrand(3);  // a draw that gives the throw its camera
    script = "0 0 0\n";
    closeLine(&script, now + 2, PAD_GUARD | PAD_WEAK, 0);
    closeLine(&script, now + 3, 0, 0);
    if (!padScriptParse(script, "close-up sheet", &perr)) {
        *err = perr;
        stop();
        return false;
    }
    for (int i = 0; i < 60 && !grabbed; ++i) {
        if (!frame()) break;
        grabbed = pl1data.action == ACT_THROW0;
    }
    for (int i = 0; i < 600 && grabbed && pl1data.action == ACT_THROW0; ++i)
        if (!frame()) break;
    thrown = true;
    // The round ends on time with the CPU behind: player 1's victory shot.
    pl2data.vital = 100;
    bool won = false;
    for (int i = 0; i < 2000; ++i) {
        if (!frame()) break;
        const bool shot = viewNumber == CAM_VIEW_WIN && cameraTargetPlayer == &pl1data;
        if (won && !shot) break;
        won = won || shot;
    }
    frame();  // the last frame drawn is presented
    stop();
    return true;
}

}  // namespace

bool closeSheetPlay(int fighter, int costume, int stage, const CLOSE_SHEET_RUNNER& run, CLOSE_SHEET_GAME* game,
                    std::string* err) {
    *game = CLOSE_SHEET_GAME{};
    CloseCandidates shots[CSS_NUM];
    if (!closePlay(fighter, costume, stage, run, shots, false, err)) return false;
    // A few frames of each moment where the face is seen best, apart from each other.
    for (CloseCandidates& c : shots) {
        std::sort(c.begin(), c.end(), [](const CloseCandidate& a, const CloseCandidate& b) { return a.seen > b.seen; });
        CloseCandidates keep;
        for (const CloseCandidate& k : c) {
            if (keep.size() >= size_t(kCloseCandidates) || k.seen < 0.3f * c.front().seen) break;
            bool apart = true;
            for (const CloseCandidate& o : keep)
                apart = apart && (k.frame > o.frame + kCloseApart || o.frame > k.frame + kCloseApart);
            if (apart) keep.push_back(k);
        }
        c = keep;
    }
    if (!closePlay(fighter, costume, stage, run, shots, true, err)) return false;
    // Of those, the best seen whose picture round the head is neither washed
    // out by a flash nor faded to black.
    for (int m = 0; m < CSS_NUM; ++m)
        for (const CloseCandidate& k : shots[m]) {
            if (k.picture.size() != size_t(kCloseW) * kCloseH) continue;
            const bool clear = closeClear(k.picture, k.x, k.y);
            if (game->picture[m].empty() || (clear && !game->clear[m])) {
                game->frame[m] = k.frame;
                game->score[m] = k.seen;
                game->picture[m] = k.picture;
                game->headX[m] = k.x;
                game->headY[m] = k.y;
                game->clear[m] = clear;
            }
        }
    return true;
}

bool closeSheetWrite(int fighter, const std::string& dir, const CLOSE_SHEET_RUNNER& run, std::string* err) {
    const int first = fighter >= FIGHTER_NUM ? 0 : fighter;
    const int last = fighter >= FIGHTER_NUM ? FIGHTER_NUM - 1 : fighter;
    if (first < 0 || last >= FIGHTER_NUM) {
        *err = "no such fighter";
        return false;
    }
    const int rowH = kCloseLabelH + kCloseTileH + kCloseGap;
    const int columns = 2 * CSS_NUM;
    for (int stage : closeSheetStages) {
        SheetPicture pic(columns * (kCloseTileW + kCloseGap) + kCloseGap, kCloseLabelH + (last - first + 1) * rowH);
        char head[64];
        std::snprintf(head, sizeof head, "STAGE %d", stage);
        pic.text(kCloseGap, 3, head, 2, 0xffffff);
        for (int f = first; f <= last; ++f) {
            const int y = kCloseLabelH + (f - first) * rowH;
            std::string name = sheetFighterName(f);
            for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
            for (int costume = 0; costume < 2; ++costume) {
                CLOSE_SHEET_GAME game;
                if (!closeSheetPlay(f, costume, stage, run, &game, err)) return false;
                for (int k = 0; k < CSS_NUM; ++k) {
                    const int x = kCloseGap + (costume * CSS_NUM + k) * (kCloseTileW + kCloseGap);
                    char label[64];
                    std::snprintf(label, sizeof label, "%s %s %s", name.c_str(), costume ? "C" : "PLAIN",
                                  kCloseShotNames[k]);
                    pic.text(x, y + 3, label, 2, 0xffe060);
                    const std::vector<uint16_t>& shot = game.picture[k];
                    if (shot.size() == size_t(kCloseW) * kCloseH) {
                        // The head a little above the middle: the shoulders below it.
                        pic.cut(x, y + kCloseLabelH, shot, kCloseW, kCloseH, game.headX[k], game.headY[k] + kCloseTileH / 10,
                                kCloseTileW, kCloseTileH);
                    } else {
                        pic.text(x + 8, y + kCloseLabelH + kCloseTileH / 2, "NOT REACHED", 2, 0xff4040);
                    }
                    std::printf("%-8s %-5s %-5s stage %2d: frame %5u, face seen %.2f\n", name.c_str(),
                                costume ? "C" : "PLAIN", kCloseShotNames[k], stage, game.frame[k], game.score[k]);
                }
            }
        }
        const std::string path = dir + "/closeups_stage" + std::to_string(stage) + ".png";
        if (!pic.save(path)) {
            *err = path + " cannot be written";
            return false;
        }
        std::printf("ks3030: %s written\n", path.c_str());
    }
    return true;
}
