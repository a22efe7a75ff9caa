// Tamuron's binding spell: the cast, and the chanting contest he fights with
// the bound victim, one pattern per window of his chant.
#include "fighters/launcher.h"
#include "fighters/tamuron/tamuronCommands.h"
#include "fighters/tamuron/tamuronScript.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "runtime/sound.h"
#include "state/actions/tamuronActions.h"

// The pad, masked with kPatternBits, must equal an entry exactly: down alone, or down and left
// with a button added, does not meet PAD_DOWN | PAD_LEFT. The closing 0 is read when the index is
// clamped to JYUBAKU_WINDOWS, and matches a pad with none of those inputs held.
const uint16_t jyubakuCmd1[JYUBAKU_WINDOWS + 1] = {
    PAD_UP, PAD_DOWN | PAD_LEFT, PAD_RIGHT, PAD_LEFT, PAD_RIGHT | PAD_DOWN, PAD_UP,
    PAD_WEAK | PAD_STRONG, PAD_WEAK | PAD_GUARD, PAD_WEAK | PAD_STRONG | PAD_GUARD, 0,
};
// The lever entries are the opposites of those in jyubakuCmd1. As window 0 differs (up there, down
// here), the caster's first match settles the table for both fighters.
const uint16_t jyubakuCmd2[JYUBAKU_WINDOWS + 1] = {
    PAD_DOWN, PAD_UP | PAD_RIGHT, PAD_LEFT, PAD_RIGHT, PAD_UP | PAD_LEFT, PAD_DOWN,
    PAD_WEAK | PAD_GUARD, PAD_WEAK | PAD_STRONG, PAD_WEAK | PAD_STRONG | PAD_GUARD, 0,
};

namespace {

constexpr int kJyubakuCost = TAMURON_JUBAKUSATSU_COST;
constexpr int kJyubakuPower = -50;
constexpr int16_t kJyubakuHandPart = 11;
constexpr uint16_t kContest = TAMURON_JUBAKU_CONTEST;
constexpr int kJyubakuAfterFrames = 14;   // frames he stands after the spell has gone
constexpr uint16_t kPatternBits = 0xf0f0;  // the lever and the weak, strong and guard buttons
constexpr int kSoundFirst = 26;    // the chant's first sound; each window the next
constexpr int16_t kFaceChant = 16;
constexpr int16_t kFaceSealed = 25;

bool bound(const PL_DATA* victim) {
    return victim && (victim->damKind == DAM_BIND || victim->damKind == DAM_BIND_BACK);
}

// The spell has bound the victim: the contest follows with the spell's slot held.
bool toContest(PL_DATA* pl, FA_DATA* spell) {
    // A null spell counts as not captured, so callers pass spell.get() unchecked. They must return
    // at once on true, leaving the requested contest to follow.
    if (!spell || spell->priv[0] != JYUBAKU_CAPTURED) return false;
    pl->request = kContest;
    holdSlot(pl, spell);
    return true;
}

}  // namespace

void jyubaku0(PL_DATA* pl) {
    const FA_REF spell = launchMove(pl, MV_JUBAKUSATSU, DAM_BIND, kJyubakuPower);
    // Without a slot he leaves before tamuronEnter and launchPay have run.
    if (!spell) return;
    tamuronEnter(pl, kJyubakuHandPart);

    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (toContest(pl, spell.get())) return;
        if (st.phase == 0) {
            launchPay(pl, st, kJyubakuCost);
        } else if (st.phase == 1 && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            plRotateY(pl, 1);
            plRotateX(pl, 1);
            if (FA_DATA* fa = spell.get()) fa->cue = JYUBAKU_CUE_THROW;
            // No branch above handles phase 2, so a release key lasting several frames throws
            // once.
            st.phase = 2;
        }
        if (MTChangeAnim(pl->motion, 1) == 0) break;
    }
    // The spell may still bind while it flies; a slot freed under it ends the wait.
    for (FA_DATA* fa = spell.get(); fa && fa->threat != 0; fa = spell.get()) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (toContest(pl, spell.get())) return;
    }
    // The motion is not advanced here; plPutObj can still cut the wait short.
    for (int i = 0; i < kJyubakuAfterFrames; ++i) {
        plMove(pl);
        if (plPutObj(pl)) return;
    }
    getNextAction(pl);
}

// MTK_CUE40 keeps a window open, the first frame with neither it nor MTK_CUE100 closes it, and
// MTK_CUE80 brings the verdict. The spell is told of each step through priv[1].
void jyubaku1(PL_DATA* pl) {
    launchEnter(pl, pl->attackPart);
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    int sound = kSoundFirst;
    plSound(pl, sound++);
    faceAnimInit(pl, kFaceChant);
    const FA_REF spell = takeHeldSlot(pl, MV_JUBAKUSATSU);
    if (FA_DATA* fa = spell.get()) fa->priv[1] = JYUBAKU_FIRST_WINDOW;
    PL_DATA* victim = pl->opponent;

    int window = 0;
    int mode = 0;  // 0 no table chosen yet, 1 jyubakuCmd1, 2 jyubakuCmd2
    // The victim starts as matched, so window 0 asks nothing of him. It also starts as counted,
    // because its sound, face and priv[1] are set above.
    bool matched = false, counted = true, victimMatched = true, victimBefore = true;
    bool verdict = false, closed = false;
    bool verdictKey = false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        FA_DATA* fa = spell.get();
        const int flags = MTKeyFlags(pl->motion);
        if (flags & MTK_CUE40) {
            if (!bound(victim)) return;  // freed by other means
            // Keeps the index on the closing 0 once the windows have run out.
            const int w = window < JYUBAKU_WINDOWS ? window : JYUBAKU_WINDOWS;
            const uint16_t mine = pl->padLevel & kPatternBits;
            if (!matched) {
                if (mode == 0) {
                    if (mine == jyubakuCmd1[w]) mode = 1, matched = true;
                    else if (mine == jyubakuCmd2[w]) mode = 2, matched = true;
                } else if (mine == (mode == 1 ? jyubakuCmd1 : jyubakuCmd2)[w]) {
                    matched = true;
                }
            }
            // The victim must hold the caster's pattern in the same window. One miss is final:
            // missing window 1 clears victimBefore at its close, so window 2 is not tested and he
            // is still unmatched at the verdict.
            if (mode != 0 && victimBefore && !victimMatched &&
                (victim->padLevel & kPatternBits) == (mode == 1 ? jyubakuCmd1 : jyubakuCmd2)[w])
                victimMatched = true;
            // Runs once, on a later window's first frame: priv[1] going to 2 plays the next sound
            // and sets face 17.
            if (!counted) {
                if (fa && fa->priv[1] < JYUBAKU_WINDOWS) {
                    ++fa->priv[1];
                    plSound(pl, sound++);
                    faceAnimInit(pl, int16_t(fa->priv[1] + 15));
                }
                counted = true;
            }
            closed = false;
        } else if (!(flags & MTK_CUE100) && !closed) {
            // Saved before victimMatched is cleared below, since the verdict reads this result.
            victimBefore = victimMatched;
            if (!matched) {
                if (fa) fa->priv[1] = JYUBAKU_FAILED;
                return;
            }
            ++window;
            // Keeps the gap's remaining frames from closing the next window before it has opened.
            closed = true;
            counted = false;
            victimMatched = false;
            matched = false;
        }
        const bool onVerdict = (flags & MTK_CUE80) != 0;
        if (onVerdict && !verdictKey && !verdict) {
            if (victimBefore) {
                if (fa) fa->priv[1] = JYUBAKU_ESCAPED;
            } else {
                if (fa) fa->priv[1] = JYUBAKU_SEALED;
                plSound(pl, sound);
                faceAnimInit(pl, kFaceSealed);
            }
            verdict = true;
        }
        verdictKey = onVerdict;
        if (MTChangeAnim(pl->motion, 1) == 0) break;
    }
    faceAnimInit(pl, 0);
    getNextAction(pl);
}
