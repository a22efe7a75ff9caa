// Dorak's execution (row 29): an electric construct, a spinning tetrahedron
// drawn as glowing edges, charges at his hand while six panels fold in around
// him and a burst of lines flies off; on the release it is fired along his
// facing and slows down. A fighter it strikes is caught (damage kind 116, no
// damage: the victim's own reaction freezes it) while the construct slides
// onto the victim and lashes it with a growing rain of bolts; on Dorak's
// follow-up (cue 2) it swells and explodes in one radius-400 attack of power
// 340. Four satellites ride on its corners and carry the visible bond to his
// hand. The construct is drawn through stopped time but moves only on counted
// frames.
#include <cmath>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "effect/Watereff.h"
#include "moves/common/moveFrame.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/dorak/dorakSub.h"
#include "moves/dorak/execution.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

// Runs the construct from its first frames at the hand to its end as a state machine on the slot's
// first private word. Each pass of the main loop handles one state, steps the panels, copies the
// construct's position to its satellites, yields, and then reads what the flight's circles struck.
// The satellites work from what is left for them here: their link, the corner points, the copied
// position and the phase in the third private word. A satellite ends only once that phase reads
// finishing, and the construct in turn waits for its satellites, bolts and panels before it
// returns.
EXEC_CHIELD_LINK execChieldLink[2][FA_SLOT_NUM];
float execCorner[2][FA_SLOT_NUM][EXEC_CORNERS][3];

namespace {

constexpr float kExecutionMotherSpeed = 144.0f;
// Both budgets lose 2 per counted frame and are spent once below zero: the flight's 90 lasts 46
// counted frames, the hold's 480 lasts 241.
constexpr int kBudgetFlight = 90, kBudgetHold = 480;
constexpr int kSatellites = 4;
constexpr int kPanels = 6;
constexpr int kPanelPart = 4;       // of the common effect-model set
constexpr int kExecutionMotherBolts = 24;
constexpr int kHitBolts = 4;        // the entries the hold's bolts use
constexpr int kBoltsDrawn = 12;     // per frame, at most
constexpr float kExecutionMotherBlastRadius = 400.0f;
constexpr int16_t kExecutionMotherBlastPower = 340;
constexpr int kSoundCharge = 46, kExecutionMotherSoundFire = 37, kExecutionMotherSoundWind = 38;  // own bank
constexpr int kExecutionMotherHandPart = 11, kPanelAnchor = 8;

// The corners, with the construct's position as origin: three form the base at y -124, the fourth
// stands above them on the y axis. Each lies about 340 from the origin, so a turn keeps the shape
// centred.
constexpr float kTetra[4][3] = {
    {-158.4f, -124.0f, -274.4f}, {-158.4f, -124.0f, 274.4f}, {316.8f, -124.0f, 0.0f}, {0.0f, 340.8f, 0.0f}};
// Outward normal and distance term of each face. Entry k belongs to corners k, k+1 and k+2 (mod
// 4), the order dispExec fills in, so this table and kTetra must change together. Face 0 is the
// base: -1 * -124 - 124 = 0.
constexpr float kFacePlane[4][4] = {{0.0f, -1.0f, 0.0f, -124.0f},
                                    {0.473322f, 0.322608f, 0.819688f, -109.945f},
                                    {0.473322f, 0.322608f, -0.819688f, -108.705f},
                                    {-0.946544f, 0.322574f, 0.0f, -109.933f}};
// The six pairs that four corners can form, so each edge is drawn once.
constexpr int kEdge[6][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}};
constexpr int kVictimParts[5] = {1, 8, 11, 14, 17};
constexpr float kPanelStart[kPanels][3] = {{0, 0, 90}, {0, 0, -90}, {180, 0, 0}, {0, 0, 0}, {0, 0, 90}, {0, 0, -90}};

// An entry is busy while its age is 0 to 15. A delayed bolt already has age 0, so it holds its
// entry and counts as active before it is seen.
struct BOLT {
    int age = -1;  // -1 free
    int corner = 0;
    int target = 0;  // a victim part, -1 along the offset, -8..-15 still delayed
    float offset[3] = {};
};

// The item is null if none could be had or once it has been freed; the delay runs on below zero
// and then measures the panel's progress.
struct PANEL {
    EM_ITEM* item = nullptr;
    int delay = 0;
};
// The modes go forward only. The construct's process returns only in PANELS_DONE, so a path out of
// charging has to call panelsFade, as the launch and the hit on him both do.
enum PANEL_MODE { PANELS_ASSEMBLING, PANELS_FADING, PANELS_DONE };

// The working state of one construct, kept on its process's stack across the yields. The side,
// corner and threshold have no initial value and are filled in by setUpConstruct, which must run
// first. The scale s sizes the shape; t merely times the winding.
struct CONSTRUCT {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    float (*corner)[3];
    float speed = kExecutionMotherSpeed;
    float threshold;
    float s = 0.1f, t = 0.1f;
    int spin = 4, spin2 = 0;
    int neon = 127;
    int edgeFrame[6] = {};
    uint16_t launch = 0;
    LINES* burst = nullptr;
    PANEL panel[kPanels];
    PANEL_MODE panelMode = PANELS_ASSEMBLING;
    FA_REF satellite[kSatellites];
    BOLT bolt[kExecutionMotherBolts];
    int countdown = 0, interval = 0;
};

// The burst can leave the draw list while its pointer is still kept here, so the pointer goes
// through this test before each use.
LINES* executionMotherLiveBurst(LINES* l) { return l && isDrawListed(&l->head) ? l : nullptr; }

void stopBurst(CONSTRUCT& c) {
    if (LINES* l = executionMotherLiveBurst(c.burst)) l->state |= PARTICLE_ONE_SHOT;
}

void burstOnHand(CONSTRUCT& c) {
    if (LINES* l = executionMotherLiveBurst(c.burst)) {
        const float* h = dorak::partPos(c.pl, kExecutionMotherHandPart);
        for (int k = 0; k < 3; ++k) l->pos[k] = h[k];
    }
}

// Loses a quarter, rounded down.
void quarterOff(uint16_t& v) { v = uint16_t(int16_t(v) - (int16_t(v) >> 2)); }

// The corner points: the construct's position, its turns about x, y, z and its
// scale, the shape widened or narrowed with the fighters' distance.
void calcExec(CONSTRUCT& c) {
    // The width factor runs from 0.6 with the fighters together to 1 at 2000 apart; at 1000 it is
    // 0.6 + 0.2 = 0.8.
    const FA_DATA* fa = c.fa;
    const float d = plDistance();
    const float f = d >= 2000.0f ? 1.0f : 0.6f + 0.0002f * d;
    // The push and the pop at the end keep the caller's matrix intact, so no return may come
    // between them.
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(fa->posX, fa->posY, fa->posZ);
    // The angles are stored unsigned; the cast to int16_t turns a value such as 0xffff back into
    // -1 before it becomes a float.
    if (fa->rotX) NgrRotateXf(float(int16_t(fa->rotX)));
    if (fa->rotY) NgrRotateYf(float(int16_t(fa->rotY)));
    if (fa->rotZ) NgrRotateZf(float(int16_t(fa->rotZ)));
    NgrScalef(c.s);
    for (int k = 0; k < EXEC_CORNERS; ++k) {
        const float p[3] = {f * kTetra[k][0], f * kTetra[k][1], f * kTetra[k][2]};
        // Written straight into the shared array, where the satellites read their corner.
        NgrTransToWorld(p, c.corner[k]);
    }
    NgrPopMatrix();
}

// The glowing edges.
void dispNeon(CONSTRUCT& c, bool counted) {
    if (c.neon == 0) return;
    // The pictures are drawn anew on counted frames only, so during stopped time the edges are
    // still drawn but do not flicker.
    if (counted)
        for (int& f : c.edgeFrame) f = ksRand() % 16;
    const float d = plDistance();
    // The edge width grows from 65.76 to 109.6 at a distance of 800, where both branches agree:
    // 65.76 + 43.84.
    const float w = d >= 800.0f ? 109.6f : 65.76f + 0.0548f * d;
    for (int i = 0; i < 6; ++i)
        setSquarePoly(c.side, &dorakEffectInfo[0], c.corner[kEdge[i][0]], c.corner[kEdge[i][1]], nullptr,
                      int16_t(2 * c.neon), int16_t(c.edgeFrame[i]), 0, w, nullptr, nullptr, nullptr);
}

// The faces, flat and white.
void dispExec(const CONSTRUCT& c, float scale, int mode) {
    if (timeStop) return;
    const FA_DATA* fa = c.fa;
    const float trans[3] = {fa->posX, fa->posY, fa->posZ};
    const float rot[3] = {float(int16_t(fa->rotX)), float(int16_t(fa->rotY)), float(int16_t(fa->rotZ))};
    const float sc[3] = {scale, scale, scale};
    for (int k = 0; k < 4; ++k) {
        POLY_WORK* p = SetPolyFT3(kFacePlane[k], nullptr, -1, mode);
        // Without a polygon this face is left out for the frame and the others are still tried.
        if (!p) continue;
        p->bias = 0.0f;
        setPolyMatrix(p, nullptr, trans, rot, sc);
        // The vertices stay in the construct's own space, since the matrix set above places them.
        // Face 3 takes corners 3, 0 and 1.
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < 3; ++i) p->vertex[v][i] = kTetra[(k + v) % 4][i];
        decideSortPos(p, trans, &p->vertex[0][0]);
        p->flags = 0;
        for (int v = 0; v < 3; ++v) p->color[v][0] = p->color[v][1] = p->color[v][2] = p->color[v][3] = 255;
    }
}

// A bolt from a corner onto a part of the held victim, with a spark on the part.
bool initHitThunder(CONSTRUCT& c) {
    // Takes the first free entry among the hold's four and returns false if they are all busy,
    // which leaves the caller's countdown expired so that it tries again on the next frame.
    const PL_DATA* v = c.pl->opponent;
    for (int i = 0; i < kHitBolts; ++i) {
        BOLT& b = c.bolt[i];
        if (b.age >= 0) continue;
        b.age = 0;
        b.corner = ksRand() % 4;
        b.target = kVictimParts[ksRand() % 5];
        // With no opponent there is no part to aim at, so the bolt falls back to running along its
        // offset.
        if (!v) b.target = -1;
        if (v)
            if (EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[1], c.side, EFF_AWAY)) {
                const float* p = dorak::partPos(v, b.target);
                e->pos[0] = p[0];
                e->pos[1] = p[1];
                e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = 1.28f;
                effSetWorkF(e, 1, 0.0f);
                effSetWorkF(e, 2, 0.0f);
                effSetWorkF(e, 3, 0.0f);
                e->work[4] = moveAppearWord(0x40, 0x20);
                e->alpha = 0;
                e->func = moveAppearEffect;
            }
        return true;
    }
    return false;
}

// The blast: every free entry a bolt from a corner out into the air, each
// after a delay of its own.
void initBombThunder(CONSTRUCT& c) {
    for (int i = 0; i < kExecutionMotherBolts; ++i) {
        BOLT& b = c.bolt[i];
        // Bolts of the hold that are still running keep their entries and finish normally.
        if (b.age >= 0) continue;
        b.age = 0;
        b.corner = ksRand() % 4;
        // Gives -8 to -15. setHitThunder counts this up to -1, so the bolt appears after 7 to 14
        // counted frames and the blast does not flash all at once.
        b.target = -(ksRand() % 8) - 8;
        float ax, ay;
        faDirection(uint16_t(ksRand() & 0xfff), &ax, &ay);
        // One length from -1024 to 1023 serves all three axes. The z part takes its sign from the
        // entry's index, so odd entries go one way in depth and even ones the other.
        const float g = float(ksRand() % 2048 - 1024);
        b.offset[0] = g * ax;
        b.offset[1] = g * ay;
        b.offset[2] = (i & 1) ? -std::fabs(g) : std::fabs(g);
    }
}

// Draws and ages the first n entries: the hold and the winding pass 4, the finish passes 24 to
// take in the blast's bolts as well.
void setHitThunder(CONSTRUCT& c, int n, bool counted) {
    int drawn = 0;
    const PL_DATA* v = c.pl->opponent;
    for (int i = 0; i < n; ++i) {
        BOLT& b = c.bolt[i];
        if (b.age < 0) continue;
        // Still delayed: the target climbs by one per counted frame, and the age stands still
        // until it reaches -1.
        if (b.target < -1) {
            if (counted) ++b.target;
            continue;
        }
        // The cap limits the drawing only. Entries beyond it still age below, so a crowded frame
        // cannot prolong their lives or hold up the finish.
        if (drawn < kBoltsDrawn) {
            const float* from = c.corner[b.corner];
            float to[3];
            // The part's position is read afresh each frame, so the bolt stays on a victim who
            // moves.
            if (b.target >= 0 && v) {
                const float* p = dorak::partPos(v, b.target);
                for (int k = 0; k < 3; ++k) to[k] = p[k];
            } else {
                for (int k = 0; k < 3; ++k) to[k] = from[k] + b.offset[k];
            }
            setRhombusPoly(c.side, &dorakEffectInfo[8], from, to, nullptr, 256, int16_t(b.age), 0, 256.0f, nullptr,
                           nullptr, nullptr);
            ++drawn;
        }
        // The age is raised after drawing, so a bolt shows ages 0 to 15 over 16 counted frames
        // before its entry is free again.
        if (counted && ++b.age > 15) b.age = -1;
    }
}

// Looks at all the entries, delayed ones included, since the finish may not end before they have
// been seen.
bool boltsActive(const CONSTRUCT& c) {
    for (const BOLT& b : c.bolt)
        if (b.age >= 0) return true;
    return false;
}

void panelsStep(CONSTRUCT& c, bool counted) {
    if (c.panelMode == PANELS_DONE) return;
    // On an uncounted frame the step is 0, so delay, scale, turn and alpha all stand still.
    const float k2 = counted ? 2.0f : 0.0f;
    bool updated = false;
    for (int i = 0; i < kPanels; ++i) {
        PANEL& p = c.panel[i];
        if (!p.item) continue;
        updated = true;
        p.delay -= int(k2);
        // Panel k starts with delay 4k, moves while the delay runs from -2 to -32 and is freed at
        // -34. Panel 0 is thus gone on the 17th counted frame, panel 5 (20 to -34) on the 27th.
        if (p.delay < -32) {
            EMFree(p.item);
            p.item = nullptr;
            continue;
        }
        if (p.delay < 0) {
            for (int k = 0; k < 3; ++k) {
                p.item->scale[k] += (k2 / 12.0f) * (0.2f - p.item->scale[k]);
                const float target = k == 0 ? 90.0f : 0.0f;
                // Each step adds a sixteenth of the whole turn, and a panel makes 16 steps, so it
                // lands on its target: panel 1 goes about z from -90 to 0 in steps of 5.625.
                p.item->rot[k] += k2 / 32.0f * (target - kPanelStart[i][k]);
            }
            p.item->alpha = int16_t((p.item->alpha + int(k2)) & 0xff);
        }
        // The panels follow his body only while assembling; once fading they stay where they were
        // left.
        if (c.panelMode == PANELS_ASSEMBLING) {
            const float* a = dorak::partPos(c.pl, kPanelAnchor);
            for (int k = 0; k < 3; ++k) p.item->trans[k] = a[k];
        }
    }
    // The flag is still set in the call that frees the last panel, so the mode becomes done one
    // call later.
    if (c.panelMode == PANELS_FADING && !updated) c.panelMode = PANELS_DONE;
}

void panelsFade(CONSTRUCT& c) {
    // The test keeps a late call from taking finished panels back to fading.
    if (c.panelMode == PANELS_ASSEMBLING) c.panelMode = PANELS_FADING;
}

// The slot's private words: 0 the state, 1 whether the flight's circles are on, 2 the phase shown
// to the satellites, 3 the budget left in the flight or the hold.
void setState(CONSTRUCT& c, int32_t st) { c.fa->priv[0] = st; }

// A failure: the construct fizzles.
void fizzle(CONSTRUCT& c) {
    FA_DATA* fa = c.fa;
    setState(c, EXECUTION_FIZZLING);
    // With the word cleared, neither execSetAttack nor readFlight acts for this construct again.
    fa->priv[1] = 0;
    fa->priv[2] = EXEC_PHASE_WITHDRAWING;
    fa->threat = 0;
    stopBurst(c);
}

// The circles of the flight, growing with the construct.
void execSetAttack(CONSTRUCT& c) {
    FA_DATA* fa = c.fa;
    if (!fa->priv[1] || timeStop) return;
    // The scale is still 0.1 during the flight, so 200 * 0.1 = 20 is raised to the minimum of 100.
    const float r = std::fmax(200.0f * c.s, 100.0f);
    const PL_DATA* opp = c.pl->opponent;
    const uint16_t toward =
        opp ? uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff) : fa->rotY;
    // The ids are kept in the slot because readFlight looks them up after the yield.
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, toward, fa->posX, fa->posY, r));
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, r));
    fa->radius = r;
}

// Turns the result of the last registered circles into the next state. A caught player leads to
// the hold, another outcome against a player to a fizzle; a shot it strikes does not stop it.
void readFlight(CONSTRUCT& c) {
    FA_DATA* fa = c.fa;
    if (fa->priv[0] != EXECUTION_FLIGHT || !fa->priv[1]) return;
    if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
        const auto* who = static_cast<const PL_DATA*>(h->target);
        if (who && who->side < 2) {
            // Being hit is not enough: the opponent must be in this move's own damage kind, from
            // front or back, and not behind a barrier. Otherwise the hold would begin on someone
            // who is not frozen.
            const bool held = !(who->status & PL_ST_BARRIER) && (who->status & PL_ST_BEING_HIT) &&
                              (who->damKind == DAM_EXECUTION || who->damKind == DAM_EXECUTION_BACK);
            if (held) {
                setState(c, EXECUTION_HOLDING);
                fa->priv[1] = 0;
                fa->priv[3] = kBudgetHold;
                fa->threat = 0;
                c.countdown = 8;
                c.interval = 8;
            } else {
                fizzle(c);
            }
            return;
        }
        if (who && who->side != FA_CLS_SHOT) fizzle(c);
        return;
    }
    // Nothing was struck, but the construct's own target circle was hit.
    if ((fa->status & FA_ST_HIT) && getDamInfo(fa->targetId)) fizzle(c);
}

// The construct set up at his hand: its four satellites, the six panels that
// assemble it and the burst of lines round him.
void setUpConstruct(CONSTRUCT& c) {
    FA_DATA* fa = c.fa;
    PL_DATA* pl = c.pl;
    c.side = pl->side & 1;
    const int index = execSlotIndex(fa);
    c.corner = execCorner[c.side][index];
    // The budget level below which the flight slows. With 90 it slows from the first counted frame
    // (88), with 75 from the eighth (74).
    c.threshold = pl->effectTimer > 0 ? 75.0f : 90.0f;
    {
        const float* h = dorak::partPos(pl, kExecutionMotherHandPart);
        fa->posX = h[0];
        fa->posY = h[1];
        fa->posZ = h[2];
    }
    fa->cls = FA_CLS_SPECIAL;
    fa->targetId = fa->attackId = -1;
    fa->rotX = fa->rotY = fa->rotZ = 0;
    for (int k = 0; k < kSatellites; ++k) {
        FA_DATA* s = startFA(pl->slots, MV_EXECUTION_CHIELD, fa->atkKind, pl->power, fa->targetType, fa->attackMask);
        if (!s) continue;
        // The satellite reads its index and its link when it starts, so both must be written
        // before it first runs.
        s->priv[0] = 0;
        s->priv[3] = k;
        execChieldLink[c.side][execSlotIndex(s)] = {fa, k};
        c.satellite[k] = s;
    }
    for (int k = 0; k < kPanels; ++k) {
        EM_ITEM* it = EMBasicSet(&emCommon, kPanelPart, EM_OWN_XYZ | EM_TRANSLUCENT | EM_NO_SHADING);
        if (!it) continue;
        const float* a = dorak::partPos(pl, kPanelAnchor);
        for (int i = 0; i < 3; ++i) {
            it->trans[i] = a[i];
            it->scale[i] = 9.6f;
            it->rot[i] = kPanelStart[k][i];
        }
        it->alpha = 0;
        // The delays 0, 4, 8 and so on to 20 make the panels start two counted frames apart.
        c.panel[k] = {it, 4 * k};
    }
    {
        static const float kNoRot[3] = {0.0f, 0.0f, 0.0f};
        static const uint8_t kInner[4] = {255, 255, 255, 255}, kOuter[4] = {63, 127, 255, 0};
        c.burst = setLines(&pl->posX, nullptr, 300.0f, 600.0f, kNoRot, 360.0f, 20.0f, 70.0f, kInner, kOuter, 48);
    }
    setState(c, EXECUTION_CHARGING);
    fa->priv[1] = fa->priv[2] = 0;
    fa->threat = 0;
    plSound(pl, kSoundCharge, 0);
}

// The launch: aimed within 400 of his facing at the opponent (a player's
// cast), the panels fading, the flight's circles on.
void launch(CONSTRUCT& c) {
    FA_DATA* fa = c.fa;
    PL_DATA* pl = c.pl;
    c.launch = pl->rotY;
    const PL_DATA* opp = pl->opponent;
    if (pl->ctrlMode != 0 && opp) {
        const int aim = vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff;
        // The aim relative to his facing, wrapped to 0..4095 with 4096 to a full turn. Values up
        // to 400 or from 3696 are within reach and used as they are. Facing 0, an aim of 1000 is
        // cut to 400 and one of 3000 to 3696, which is -400.
        const int d = (aim - int(pl->rotY)) & 0xfff;
        if (d >= 401 && d <= 2047)
            c.launch = uint16_t((pl->rotY + 400) & 0xfff);
        else if (d >= 2048 && d <= 3695)
            c.launch = uint16_t((pl->rotY - 400) & 0xfff);
        else
            c.launch = uint16_t(aim);
    }
    float dx, dy;
    faDirection(c.launch, &dx, &dy);
    fa->velX = c.speed * dx;
    fa->velY = c.speed * dy;
    panelsFade(c);
    setState(c, EXECUTION_FLIGHT);
    fa->priv[1] = 1;
    fa->priv[2] = EXEC_PHASE_FIRED;
    fa->priv[3] = kBudgetFlight;
    fa->threat = 1;
    // Registered at once, so that readFlight finds this frame's ids after the yield and not the -1
    // from the set-up.
    execSetAttack(c);
    plSound(pl, kExecutionMotherSoundFire, 0);
}

// Charging at his hand until the release cue; a hit on him withdraws it.
void charging(CONSTRUCT& c, bool counted) {
    FA_DATA* fa = c.fa;
    PL_DATA* pl = c.pl;
    const float* h = dorak::partPos(pl, kExecutionMotherHandPart);
    fa->posX = h[0];
    fa->posY = h[1];
    fa->posZ = h[2];
    if (counted) {
        fa->rotY = uint16_t(fa->rotY + c.spin);
        // The radius closes a sixteenth of its gap to 1800 per counted frame.
        if (LINES* l = executionMotherLiveBurst(c.burst)) l->keepRadius += (1800.0f - l->keepRadius) / 16.0f;
        burstOnHand(c);
    }
    calcExec(c);
    // Tested before the cue: if he is hit on the very frame of the release, nothing is launched.
    if (pl->status & PL_ST_BEING_HIT) {
        panelsFade(c);
        stopBurst(c);
        setState(c, EXECUTION_FIZZLING);
        fa->priv[2] = EXEC_PHASE_WITHDRAWING;
    } else if (fa->cue == EXECUTION_CUE_RELEASE) {
        launch(c);
    }
}

// The flight: it slows once its budget falls below the threshold; it fizzles
// when the budget is spent or he is hit.
void executionMotherFlight(CONSTRUCT& c, bool counted, float dt) {
    FA_DATA* fa = c.fa;
    // Moves with the velocity of the frame before; a change of speed made below shows in the next
    // frame's step.
    fa->posX += fa->velX * dt;
    fa->posY += fa->velY * dt;
    if (counted) {
        fa->priv[3] -= 2;
        fa->rotY = uint16_t(fa->rotY + c.spin);
        // A loss of one part in 24 per counted frame, so 144 becomes 138 and then 132.25.
        if (float(fa->priv[3]) < c.threshold) c.speed -= c.speed / 24.0f;
        burstOnHand(c);
    }
    float dx, dy;
    // The direction stays the one chosen at launch, so the construct does not home in on the
    // opponent.
    faDirection(c.launch, &dx, &dy);
    fa->velX = c.speed * dx;
    fa->velY = c.speed * dy;
    calcExec(c);
    if ((c.pl->status & PL_ST_BEING_HIT) || fa->priv[3] < 0)
        fizzle(c);
    else
        execSetAttack(c);
}

// The hold: it swells round the caught opponent, following him, bolts
// striking him ever faster, until the detonation cue; a hit on Dorak or the
// hold's end withdraws it.
void executionMotherHolding(CONSTRUCT& c, bool counted, float dt) {
    FA_DATA* fa = c.fa;
    PL_DATA* pl = c.pl;
    const PL_DATA* v = pl->opponent;
    if (counted) {
        if (v) {
            // The wanted velocity is a quarter of the gap, and the real one closes a quarter of
            // the difference. From rest with a gap of 400 the first step is 25, which lets it
            // glide onto the victim without a jerk.
            const float target[3] = {(v->posX - fa->posX) * 0.25f, (v->posY - fa->posY) * 0.25f,
                                     (v->posZ - fa->posZ) * 0.25f};
            fa->velX += (target[0] - fa->velX) / 4.0f;
            fa->velY += (target[1] - fa->velY) / 4.0f;
            fa->work2 += (target[2] - fa->work2) / 4.0f;
        }
        c.s += (2.0f - c.s) / 4.0f;
        // Keeps the winding's timer level with the size, so the wind-down starts from where the
        // hold left off.
        c.t = c.s;
        quarterOff(fa->rotX);
        quarterOff(fa->rotZ);
        fa->rotY = uint16_t(fa->rotY + c.spin);
        fa->priv[3] -= 2;
        c.countdown -= 2;
        burstOnHand(c);
    }
    fa->posX += fa->velX * dt;
    fa->posY += fa->velY * dt;
    fa->posZ += fa->work2 * dt;
    calcExec(c);
    dispNeon(c, counted);
    // The countdown starts at 8 and drops below zero on the fifth counted frame. Each bolt begun
    // then shortens the following wait by one, until the free entries are the only limit.
    if (c.countdown < 0 && initHitThunder(c)) {
        c.countdown = c.interval;
        c.interval -= 1;
    }
    setHitThunder(c, kHitBolts, counted);
    // The cue is looked at before the failures, so a detonation on the same frame as a hit on him
    // or the end of the budget still goes through.
    if (fa->cue == EXECUTION_CUE_DETONATE) {
        setState(c, EXECUTION_WINDING);
        fa->priv[2] = EXEC_PHASE_WITHDRAWING;
        stopBurst(c);
        plSound(pl, kExecutionMotherSoundWind, 0);
    } else if ((pl->status & PL_ST_BEING_HIT) || fa->priv[3] < 0) {
        setState(c, EXECUTION_FIZZLING);
        fa->priv[2] = EXEC_PHASE_WITHDRAWING;
        stopBurst(c);
    }
}

// The winding: the satellites withdraw and the construct closes in, then
// detonates in one blast.
void winding(CONSTRUCT& c, bool counted) {
    FA_DATA* fa = c.fa;
    if (counted) {
        c.s += (2.0f - c.s) / 4.0f;
        // Only the timer shrinks, while the size keeps easing toward 2. From 2 it loses a sixth
        // per counted frame and passes below 0.1 on the 17th (about 0.09).
        c.t += (0.0f - c.t) / 6.0f;
        quarterOff(fa->rotX);
        quarterOff(fa->rotZ);
        fa->rotY = uint16_t(fa->rotY + c.spin);
    }
    calcExec(c);
    dispNeon(c, counted);
    setHitThunder(c, kHitBolts, counted);
    for (const FA_REF& r : c.satellite)
        if (FA_DATA* s = r.get()) s->priv[0] = EXEC_CHIELD_WITHDRAW;
    if (c.t < 0.1f) {
        // The state changes in the same call that registers the blast, so the circle is set up
        // exactly once.
        setState(c, EXECUTION_FINISHING);
        fa->power = kExecutionMotherBlastPower;
        fa->atkKind = DAM_BLOW4;
        fa->attackId =
            int16_t(setAttack(fa, fa->attackMask, c.launch, fa->posX, fa->posY, kExecutionMotherBlastRadius));
        fa->radius = kExecutionMotherBlastRadius;
        // This phase lasts for a single yield, because the finish overwrites it on the next pass.
        // The satellites must see it in between to change over to their own detonation.
        fa->priv[2] = EXEC_PHASE_DETONATED;
        initBombThunder(c);
    }
}

// A fizzle: the construct slows and shrinks away.
void fizzling(CONSTRUCT& c, bool counted, float dt) {
    FA_DATA* fa = c.fa;
    if (counted) {
        fa->velX += (0.0f - fa->velX) / 4.0f;
        fa->velY += (0.0f - fa->velY) / 4.0f;
        // One part in 24 per counted frame: from the flight's 0.1 it falls below 0.0625 after 12
        // counted frames, from the hold's 2 after 82.
        c.s -= c.s / 24.0f;
        // From 127 the glow reaches 0 in 16 counted frames, often before the shape has finished
        // shrinking.
        c.neon = c.neon > 8 ? c.neon - 8 : 0;
        quarterOff(fa->rotX);
        quarterOff(fa->rotZ);
        fa->rotY = uint16_t(fa->rotY + c.spin);
    }
    fa->posX += fa->velX * dt;
    fa->posY += fa->velY * dt;
    fa->posZ += (0.0f - fa->posZ) / 8.0f;
    calcExec(c);
    dispNeon(c, counted);
    if (c.s < 0.0625f) setState(c, EXECUTION_FINISHING);
}

// The finish: the construct spins out while its bolts and satellites end.
void finishing(CONSTRUCT& c, bool counted) {
    FA_DATA* fa = c.fa;
    // Satellites that are fading or broken off wait for this phase before they end, so without it
    // the loop below would never see them go.
    fa->priv[2] = EXEC_PHASE_FINISHING;
    fa->threat = 0;
    if (counted) {
        fa->rotY = uint16_t(fa->rotY + c.spin);
        fa->rotZ = uint16_t(fa->rotZ + c.spin2);
        // The shift rounds the loss down: 4 drops to 3 and then stays there, as 3 >> 2 is 0.
        c.spin -= c.spin >> 2;
        c.neon = c.neon > 8 ? c.neon - 8 : 0;
    }
    calcExec(c);
    dispNeon(c, counted);
    dispExec(c, c.s, 2 * c.neon);
    setHitThunder(c, kExecutionMotherBolts, counted);
    bool any = false;
    for (FA_REF& r : c.satellite) {
        const FA_DATA* s = r.get();
        // Lets go of a satellite that has ended; a reference already null counts as gone too.
        if (s && s->priv[0] == EXEC_CHIELD_ENDED) r = nullptr;
        if (r.get()) any = true;
    }
    if (!any && !boltsActive(c)) setState(c, EXECUTION_DONE);
}

}  // namespace

void executionMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    // Waits for three counted frames before anything is created. If he is hit or leaves the move
    // in that time, the return has nothing to undo.
    for (int g = 0; g < 6;) {
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if ((pl->status & PL_ST_BEING_HIT) || pl->action < ACT_SPECIAL1) return;
        if (faMovingFrame()) g += 2;
    }

    CONSTRUCT c;
    c.fa = fa;
    c.pl = pl;
    setUpConstruct(c);
    TSNextProcess(1);

    for (;;) {
        const bool counted = faMovingFrame();
        // Movement is multiplied by this, so positions hold still on uncounted frames while the
        // state functions still run and draw.
        const float dt = counted ? 1.0f : 0.0f;
        switch (fa->priv[0]) {
        case EXECUTION_CHARGING: charging(c, counted); break;
        case EXECUTION_FLIGHT: executionMotherFlight(c, counted, dt); break;
        case EXECUTION_HOLDING: executionMotherHolding(c, counted, dt); break;
        case EXECUTION_WINDING: winding(c, counted); break;
        case EXECUTION_FIZZLING: fizzling(c, counted, dt); break;
        case EXECUTION_FINISHING: finishing(c, counted); break;
        case EXECUTION_DONE:
        default:
            // The panels may outlast the construct, and their items are freed only by panelsStep,
            // so the process stays until the last one is gone.
            if (c.panelMode == PANELS_DONE) {
                fa->threat = 0;
                // Clears the radius and the ids so that no old circle stays behind in the slot.
                fa->radius = -1.0f;
                fa->targetId = fa->attackId = -1;
                return;
            }
            break;
        }
        panelsStep(c, counted);
        for (const FA_REF& r : c.satellite)
            if (FA_DATA* s = r.get()) {
                // A satellite uses its own slot's position as the construct's centre for its
                // ribbons and for turning its glow, so this copy has to be made before the yield.
                s->posX = fa->posX;
                s->posY = fa->posY;
                s->posZ = fa->posZ;
            }
        // Taken before the yield, since time may stop or resume during it. What matters is whether
        // this pass could register circles; if not, the ids are old and must not be read.
        const bool stopped = timeStop != 0;
        TSNextProcess(1);
        if (!stopped) readFlight(c);
        if (fa->priv[0] != EXECUTION_FLIGHT) {
            // Only the flight and the detonation's own frame register circles.
            fa->priv[1] = 0;
        }
    }
}
