// Ikarumi's special moves until they land: their records (ikarumiMoves.h), the
// stand-ins of the moves her actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// flag her commands read) and the stand-ins of the others
// (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"
#include "stage/Haikei.h"

SHADY_CLOUD_WORK shadyCloudWork[2];

namespace {

constexpr int kShot = 60;          // a shot's course
constexpr int kAfterLast = 30;     // a move's course after its last cue
constexpr int kDrain = 120;        // the drain waits this long for its final blow
constexpr int kCloud = 300;        // the cloud's countdown (twice as fast in the dark)

}  // namespace

// The coffin: cue 1 looses it; its second private word would be 1 while it
// holds a fighter (the stand-in holds none); cue 2 is the finishing blow.
void mirrorsCoffinMother(FA_DATA* fa) { pendingUntilCue(fa, 1, kShot, 2, kAfterLast); }

// The shady cloud: one per player, shadyCloudCtrlFlag while it lives; cue 1,
// later cue 3; its countdown runs twice as fast under darkness.
void shadyCloud(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast()) return;
    SHADY_CLOUD_WORK& w = shadyCloudWork[m.side];
    w.shadyCloudCtrlFlag = 1;
    if (m.hand(1)) {
        int left = kCloud;
        int last = m.frames;
        while (left > 0 && m.step()) {
            left -= (m.frames - last) * (darknessFlag ? 2 : 1);
            last = m.frames;
        }
    }
    w.shadyCloudCtrlFlag = 0;
    w.shadyCloudTouchFlag = 0;
}

// The drain: cue 1 starts it, cue 2 is the final blow.
void negativeDrain(FA_DATA* fa) { pendingUntilCue(fa, 1, kDrain, 2, kAfterLast); }

KS_PENDING_MOVE(mirrorsCoffinChild)
