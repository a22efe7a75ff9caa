// Compiled-in reaction motions shared by every fighter (hit reactions by damage
// kind, thrown reactions by throw kind) and the tables that reach all motions:
// the fighters' motion tables in roster order and their guard and avoid lists.
// Generated at compile time from the pose vocabulary of player/anim/standin/
// and, where a reaction is the victim's side of a fighter's own move, from the
// fighter's motion record (motionRoster.h).
#include "player/anim/fighterMotdata.h"
#include "player/anim/motionRoster.h"
#include "state/actions/ravoActions.h"

namespace {

using namespace standin;

// Reaction motions by name.
enum Code : int {
    dmf1, dmb1, dmf2, dmb2, dmf3, dmb3,
    ddf1, ddb1, ddf2, ddb2, ddf3, ddb3, ddf4, ddb4, ddf5, ddb5, ddf6, ddb6, ddf7, ddb7, ddf8, ddb8,
    dbf, dbb,
    dof1, dob1, dof2, dob2, dof3, dob3, dof4, dob4, dof5, dob5,
    dx1a, dx2a, dx2b, dx4a, dx5a, dx6a, dx7a, dx7b, dx8a, dx9a, dxba, dxbb, dxca, dxda, dxea,
    dxfa, dxfb, dxfc, dxfd, dxga, dxgb, dxha, dxia,
    magf, magb, dkr1, butf, butb, bind,
    // thrown
    dt1, dt2, dt3, dt4, dt5, dt6, dt7, dt8, dt9, dta, dtb, dtc, dtd, dte, dtf, dtg, dth, dti, dtj, dtk, dtl, dtm,
    CODE_NUM,
};

// Hit reaction by damage kind 0..117 (even from the front, odd from behind).
constexpr Code kDamageCode[MOT_DM_NUM] = {
    dmf1, dmb1, dmf2, dmb2, dmf3, dmb3, ddf1, ddb1, ddf2, ddb2, ddf3, ddb3, ddf4, ddb4, ddf5, ddb5,  // 0
    ddf6, ddb6, dbf,  dbb,  dob1, dof1, dof4, dob4, dob2, dof2, dof4, dob4, dof3, dob3, dof2, dob2,  // 16
    ddf7, ddb7, dof5, dob5, dob2, dof2, dof5, dob5, dof2, dob2, dx1a, dx1a, ddf7, ddb7, magf, magb,  // 32
    dx5a, dx5a, bind, bind, dkr1, dkr1, dkr1, dkr1, butf, butb, dx2a, dx2b, dmf1, dmb1, dmf2, dmb2,  // 48
    dmf3, dmb3, ddf8, ddb8, dtc,  dtc,  dx7a, dx7a, dx7b, dx7b, dx8a, dx8a, dx8a, dx8a, dx8a, dx8a,  // 64
    ddf7, ddb7, dmf1, dmb1, ddf7, ddb7, dx9a, dx9a, dx6a, dx6a, dxba, dxba, dxca, dxea, dxda, dxda,  // 80
    dxha, dxha, dxfa, dxfb, dxfc, dxfd, dxca, dxea, dmf1, dmb1, dmf2, dmb2, dmf3, dmb3, dxga, dxgb,  // 96
    dxia, dxia, dxbb, dxbb, dx4a, dx4a,                                                            // 112
};

// Thrown reaction by throw kind 200..221.
constexpr Code kThrowCode[MOT_DT_NUM] = {
    dte, dt1, dt2, dt3, dt4, dt5, dt6, dt7, dt8, dt9, dta, dtb, dtc, dtd, dtf, dtg, dth, dti, dtj, dtk, dtm, dtl,
};

constexpr bool front(int c) {
    switch (c) {
    case dmb1: case dmb2: case dmb3: case ddb1: case ddb2: case ddb3: case ddb4: case ddb5: case ddb6:
    case ddb7: case ddb8: case dbb: case dob1: case dob2: case dob3: case dob4: case dob5: case magb:
    case butb: case dx2b: case dxfb: case dxfd: case dxgb:
        return false;
    default:
        return true;
    }
}

// A thrown reaction whose keys change their non-zero flags with every blow.
constexpr void blows(ListSpec& l, int n, bool alternate) {
    const int flags[] = {MTK_CUE40, MTK_CUE80, MTK_CUE40, MTK_CUE80, MTK_CUE100, MTK_CUE200, MTK_CUE100, MTK_CUE200};
    for (int i = 0; i < n; ++i)
        l.k(i % 2 ? P_HURT_F : P_THROWN1, 10, alternate ? (i % 2 ? MTK_CUE80 : MTK_CUE40) : flags[i % 8], (i / 2) % 2);
}

// Every thrown motion outlasts every throw (the longest, Ravo's, 162 frames):
// a victim never gets up while the thrower still holds it.
constexpr int kThrownFrames = 180;

// A thrown motion's last key (lying down) stretched to the common length.
constexpr ListSpec thrownFloor(ListSpec l) {
    int n = 0;
    for (int i = 0; i < l.n; ++i) n += l.key[i].frames;
    if (n < kThrownFrames && l.n > 0) l.key[l.n - 1].frames = int16_t(l.key[l.n - 1].frames + kThrownFrames - n);
    return l;
}

// How long a thrown victim stays held before the fall, by the thrower whose
// throw chooses the reaction: past the thrower's blow, which ends the reaction
// when it lands (0: the shared thrown motion).
constexpr int heldFrames(int c) {
    switch (c) {
    case dt9: return 80;   // 209, Ylvane
    case dtb: return 100;  // 211, Lirel
    case dtd: return 128;  // 213, Tamuron
    case dtf: return 80;   // 214, Brond
    case dtg: return 80;   // 215, Fenro
    case dth: return 110;  // 216, Ikarumi and Dorak
    case dti: return 90;   // 217, Nessa: shaken harder from the 0x40 key on
    case dtk: return 125;  // 219, Ravo
    case dtm: return 115;  // 220, Solen
    default: return 0;
    }
}

// How a thrown victim is held, by the throw: clutching the fist at its collar
// (Ravo, Ylvane), braced against a head-butt (Brond), choking (Dorak and
// Ikarumi), its arm twisted (Solen), hanging limp under a seal (Tamuron),
// doubled over a knee (Fenro); struggling with both hands up (the others).
constexpr int heldPoseOf(int c) {
    switch (c) {
    case dtk: case dt9: return P_HELD_COLLAR;
    case dtf: return P_HELD_BRACED;
    case dth: return P_HELD_THROAT;
    case dtm: return P_HELD_TWIST;
    case dtd: return P_HELD_LIMP;
    case dtg: return P_HELD_DOUBLED;
    default: return P_HELD;
    }
}

// Held (struggling, the 0x40 key first) for `held` frames in the throw's held
// pose, then thrown down.
constexpr void heldThenThrown(ListSpec& l, int held, int pose) {
    l.k(pose, 10);
    int i = 0;
    for (int at = 10; at < held; ++i) {
        const int len = held - at > 15 ? 15 : held - at;
        l.k(pose, len, i == 0 ? MTK_CUE40 : 0, (i + 1) % 2);
        at += len;
    }
    l.k(P_THROWN1, 15).k(P_THROWN2, 15).k(P_TUMBLE1, 5).k(P_TUMBLE2, 5).k(P_TUMBLE3, 5).k(P_DOWN, 15);
}

// Frames of Ravo's own key list of action a up to the first key carrying
// `flag` (all of them for flag 0).
constexpr int ravoFramesTo(int a, int flag) {
    ListSpec l{};
    if (!ownKeys(motionOf(FT_RAVO), a, l)) return 0;
    int n = 0;
    for (int i = 0; i < l.n && !(flag && (l.key[i].flags & flag)); ++i) n += l.key[i].frames;
    return n;
}

// The burst end's hold (kinds 96 and 97): a fighter the hand catches stays in it
// until the blast. Ravo's cast passes to the grip as soon as the hand reports
// the catch; the grip plays whole and the explosion up to its blast (its 0x40
// key), a few frames more for the hand-over between his actions.
constexpr int kBurstEndHold =
    ravoFramesTo(RAVO_BURST_END_GRIP, 0) + ravoFramesTo(RAVO_BURST_END_BLAST, MTK_CUE40) + 12;
static_assert(kBurstEndHold > 100, "Ravo's grip and explosion carry their keys");

constexpr ListSpec reactionList(int c) {
    ListSpec l{};
    const bool f = front(c);
    const int hurt = f ? P_HURT_F : P_HURT_B, knock = f ? P_KNOCK_F : P_KNOCK_B, blow = f ? P_BLOW_F : P_BLOW_B;
    const int fold = f ? P_KNOCK_FOLD_F : P_KNOCK_FOLD_B;
    switch (c) {
    case dmf1: case dmb1:
        l.k(hurt, 3).k1(hurt, 8).k(P_RECOVER, 12);
        break;
    case dmf2: case dmb2:
        l.k(hurt, 3).k1(hurt, 12).k(P_RECOVER, 14);
        break;
    case dmf3: case dmb3:
        l.k(hurt, 4).k1(hurt, 16).k(hurt, 8).k(P_RECOVER, 14);
        break;
    case ddf7: case ddb7:
        // A blow that carries the victim on at its 0x40 key; also the knock-out
        // flight, long enough to reach a wall from anywhere at 80 a frame and to
        // wait the 122 frames of a wall break.
        l.k(knock, 4).k(blow, 8, MTK_CUE40).k1(blow, 30).k(P_TUMBLE1, 30).k(P_TUMBLE2, 30).k(P_TUMBLE3, 20)
            .k(P_DOWN, 20);
        break;
    case ddf6: case ddb6:  // knocked away folded (a throw's blow, a hit during a reaction)
        l.k(fold, 4).k1(fold, 16).k(fold, 10).k(P_RECOVER, 16);
        break;
    case dbf: case dbb:  // thrown back by a barrier: a blow of at least 40 frames
        l.k(P_BOUNCE, 4).k1(P_BOUNCE, 12).k(P_BOUNCE, 10).k(P_RECOVER, 16);
        break;
    case dof1: case dob1: case dof2: case dob2: case dof3: case dob3: case dof4: case dob4:
        // Wall stuns: 90 frames, 45 with the lever held, room for six presses;
        // folded off the wall the fighter's back met, the head kept out of it.
        l.k(fold, 6).k1(fold, 14).k(P_TUMBLE1, 20).k(P_TUMBLE2, 20).k(P_TUMBLE3, 14).k(P_RECOVER, 16);
        break;
    case dof5: case dob5:
        // Knocked out against the ceiling or a side wall: the fall reaches the
        // floor from the top of the arena before the motion ends.
        l.k(blow, 6).k1(blow, 14).k(P_TUMBLE1, 40).k(P_TUMBLE2, 40).k(P_TUMBLE3, 40).k(P_DOWN, 40);
        break;
    case magf: case magb:
        // Held through the anchor's hold and its reel-in on one long key, which
        // the pull finishes at once; then pulled in, long enough to cross the
        // anchor's whole reach.
        l.k(P_HELD, 8).k1(P_HELD, 80).k(P_THROWN1, 24);
        break;
    case dxha:  // in the burst end's hand: stunned until its blast
        l.k(P_STUN, 8);
        for (int at = 8, i = 0; at < kBurstEndHold; ++i) {
            const int len = kBurstEndHold - at > 30 ? 30 : kBurstEndHold - at;
            l.k(P_STUN, len, 0, (i + 1) % 2);
            at += len;
        }
        l.k(P_RECOVER, 16);
        break;
    case dx5a:
        // Captured (kind 48): held fast, arms spread, through the prism seal's
        // whole hold (241 counted frames) and a detonation its follow-up starts
        // on the last of them (49 more); its owner ends it sooner (a crush, a
        // release, a hit on him).
        l.k(P_HELD, 8);
        for (int i = 0; i < 10; ++i) l.k(P_HELD, 30, 0, (i + 1) % 2);
        l.k(P_RECOVER, 16);
        break;
    case dkr1:
        l.k(P_TUMBLE1, 8).k(P_TUMBLE2, 8).k(P_TUMBLE3, 8).k(P_DOWN, 30).k1(P_DOWN, 30);
        break;
    case bind:  // bound by Tamuron's spell: held through his whole chanting contest (225 frames)
        l.k(P_STUN, 8);
        for (int i = 0; i < 8; ++i) l.k(P_STUN, 30, 0, i % 2);
        l.k(P_RECOVER, 16);
        break;
    case butf: case butb:
        l.k(P_BOUNCE, 5).k1(P_BOUNCE, 8, MTK_CUE40).k(blow, 20).k(P_RECOVER, 16);
        break;
    case dt1:  // the flags change with every blow
        l.k(P_HELD, 10);
        blows(l, 6, false);
        l.k(P_DOWN, 30);
        break;
    case dtj:  // alternating 0x40 and 0x80
        l.k(P_HELD, 8);
        blows(l, 8, true);
        l.k(P_DOWN, 30);
        break;
    case dt9: case dtb: case dtd: case dtf: case dtg: case dth: case dti: case dtk: case dtm:
        heldThenThrown(l, heldFrames(c), heldPoseOf(c));
        break;
    case dt2: case dt3: case dt4: case dt5: case dt6: case dt7: case dt8: case dta:
    case dtc: case dte: case dtl:
        l.k(P_HELD, 10).k(P_THROWN1, 20, MTK_CUE40).k(P_THROWN2, 30).k(P_TUMBLE1, 10).k(P_TUMBLE2, 10)
            .k(P_TUMBLE3, 10).k(P_DOWN, 30);
        break;
    default:
        if (c >= dx1a && c <= dxia) {  // long stuns
            l.k(P_STUN, 8).k1(P_STUN, 30).k(P_STUN, 30).k1(P_STUN, 30).k(P_RECOVER, 16);
        } else {  // ddf1..5, ddf8 and their backs: knocked back
            l.k(knock, 4).k1(knock, 16).k(knock, 10).k(P_RECOVER, 16);
        }
        break;
    }
    if (c >= dt1) l = thrownFloor(l);
    return l;
}

constexpr int countReactionKeys() {
    int n = 0;
    for (int c = 0; c < CODE_NUM; ++c) n += reactionList(c).n + 1;
    return n;
}
constexpr int kReactionKeys = countReactionKeys();

struct ReactionKeys {
    std::array<MOT_ANIM, kReactionKeys> key{};
    std::array<int, CODE_NUM> start{};
};

constexpr auto reactionPoses = buildReactionPoses();

constexpr ReactionKeys buildReactions() {
    ReactionKeys out{};
    int at = 0;
    for (int c = 0; c < CODE_NUM; ++c) {
        const ListSpec l = reactionList(c);
        out.start[std::size_t(c)] = at;
        for (int i = 0; i < l.n; ++i)
            out.key[std::size_t(at++)] = MOT_ANIM{&reactionPoses[std::size_t(l.key[i].pose)], l.key[i].frames, l.key[i].flags};
        out.key[std::size_t(at++)] = MOT_ANIM{nullptr, l.back, l.loop};
    }
    return out;
}
constexpr ReactionKeys reactions = buildReactions();

template <std::size_t N>
constexpr std::array<const MOT_ANIM*, N> reactionTable(const Code (&codes)[N]) {
    std::array<const MOT_ANIM*, N> t{};
    for (std::size_t i = 0; i < N; ++i) t[i] = &reactions.key[std::size_t(reactions.start[std::size_t(codes[i])])];
    return t;
}

}  // namespace

constinit const std::array<const MOT_ANIM*, MOT_DM_NUM> motDMTbl = reactionTable(kDamageCode);
constinit const std::array<const MOT_ANIM*, MOT_DT_NUM> motDTTbl = reactionTable(kThrowCode);

const MOT_TBL* const motTblP[FIGHTER_NUM] = {
    &motP1Tbl, &motP2Tbl, &motP3Tbl, &motP4Tbl, &motP5Tbl, &motP6Tbl, &motP7Tbl,
    &motP8Tbl, &motP9Tbl, &motPATbl, &motPBTbl, &motPCTbl, &motPDTbl,
};

const std::array<const MOT_ANIM*, FIGHTER_NUM> motNGTbl = {
    motngp1Anim, motngp2Anim, motngp3Anim, motngp4Anim, motngp5Anim, motngp6Anim, motngp7Anim,
    motngp8Anim, motngp9Anim, motngpAAnim, motngpBAnim, motngpCAnim, motngpDAnim,
};
const std::array<const MOT_ANIM*, FIGHTER_NUM> motSGTbl = {
    motsgp1Anim, motsgp2Anim, motsgp3Anim, motsgp4Anim, motsgp5Anim, motsgp6Anim, motsgp7Anim,
    motsgp8Anim, motsgp9Anim, motsgpAAnim, motsgpBAnim, motsgpCAnim, motsgpDAnim,
};
const std::array<const MOT_ANIM*, FIGHTER_NUM> motAGTbl = {
    motagp1Anim, motagp2Anim, motagp3Anim, motagp4Anim, motagp5Anim, motagp6Anim, motagp7Anim,
    motagp8Anim, motagp9Anim, motagpAAnim, motagpBAnim, motagpCAnim, motagpDAnim,
};
