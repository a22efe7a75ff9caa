// Tamuron's binding spell (row 44): spirit fire glows in both hands while he
// casts; the released spell flies straight ahead. A fighter who takes its hit is
// bound (damage kind 50, or 51 from behind) and the slot tells the cast so; his
// chanting contest then counts the seals in the slot while this program shows a
// sign for each seal on the victim and a ring of eight letters turns round him
// (bonjiTask). The contest ends in one of three blasts on the victim; an escape
// also strikes Tamuron himself.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"
#include "state/actions/tamuronActions.h"
#include "state/world.h"

// One entry for each caster's side, outside the spell's own data because bakuFunc, an effect
// callback, must reach it too. kanjiDefaultScale sets the size of the signs and blasts,
// kanjiOffsetScale how much a seal's sign changes per frame.
JUBAKUSATSU_WORK jubakusatsuWork[2];

namespace {

constexpr float kJubakusatsuSpeed = 90.0f;
constexpr float kJubakusatsuRadius = 100.0f;
constexpr float kJubakusatsuBlastRadius = 500.0f;
constexpr int kSpellPart = 1;
constexpr int kTumbleFrames = 45;
constexpr int kJubakusatsuSoundRelease = 40;
constexpr int kJubakusatsuSoundBlast = 45;
constexpr int kCommonSlot = 2;
constexpr int kLetters = 8;
constexpr float kJubakusatsuDeg = 0.01745328f;

// On odd timeSlow values motion and counters are held, while the loops still run and yield every
// frame.
bool jubakusatsuOddSlow() { return (timeSlow & 1) != 0; }
// The damage kind is the whole test of the binding: as soon as anything gives the victim another
// kind, both seal() and the letters stop.
bool bound(const PL_DATA* v) { return v && (v->damKind == DAM_BIND || v->damKind == DAM_BIND_BACK); }
float signScale(int side) { return jubakusatsuWork[side].kanjiDefaultScale * 32.0f * 0.2f; }

}  // namespace

// A hand fire stays on its hand (owner word 0: the part's world position).
void firePutHand(EFF_WORK* e) {
    // The owner word is a pointer into the motion's position array, read anew on each call, so
    // that array must outlive the fire.
    if (const float* p = reinterpret_cast<const float*>(e->work[0])) std::memcpy(e->pos, p, 3 * sizeof(float));
}

// The final sign and the blasts: owner word 0 the victim, 1 the side, 2 non-zero
// for the flashing sign (it goes after 30 ticks, its colours cycling). While the
// victim reels from the blast, the sign keeps the fighters' distance in its size.
void bakuFunc(EFF_WORK* e) {
    if (e->work[2]) {
        if (e->age > 30) {
            deleteDrawList(&e->head);
            return;
        }
        const int k = e->age % 7;
        // Over seven ticks the colour is white for k 0 to 2, cyan for 3 and 4, and magenta for 5
        // and 6. Three bytes are copied, which leaves the fourth as it was.
        const uint8_t c[3] = {uint8_t(k == 5 || k == 6 || k < 3 ? 255 : 0), uint8_t(k < 5 ? 255 : 0), 255};
        for (auto& v : e->color) std::memcpy(v, c, 3);
    }
    const PL_DATA* victim = reinterpret_cast<const PL_DATA*>(e->work[0]);
    const int side = int(e->work[1]) & 1;
    if (victim && victim->damKind == DAM_BLOW6) {
        // The size grows with the root of the distance: 400 units give 0.1 * 10 = 1.0, and from
        // 676 on it stays at 1.3. The result goes through the shared entry because signScale reads
        // it from there.
        jubakusatsuWork[side].kanjiDefaultScale = std::min(0.1f * std::sqrt(0.25f * plDistance()), 1.3f);
        e->scaleX = e->scaleY = signScale(side);
    }
}

namespace {

// The state of one cast. It lives in jubakusatsu's own frame, and its fires and sign are handed to
// the effect system by address, so they must be unlinked before that function returns.
struct Spell {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EFF_WORK fire[2] = {};
    EFF_WORK sign{};
    EM_ITEM* model = nullptr;
    // A second slot, taken when the victim escapes; it stays claimed until the very end of the
    // program, which gives it back.
    FA_DATA* backlash = nullptr;
    bool firesOut = false;

    // Reached from a broken cast, from the release and again from the common end; the flag makes
    // the later calls do nothing.
    void firesToEnd() {
        if (firesOut) return;
        for (EFF_WORK& f : fire)
            if (f.flags & EFF_IN_USE) effectToEndAnimation(&f);
        firesOut = true;
    }
    void blastEffect(float x, float y, bool flashing, const PL_DATA* victim) {
        EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], kCommonSlot, 0);
        if (!e) return;
        e->pos[0] = x;
        e->pos[1] = y;
        e->pos[2] = 0.0f;
        e->scaleX = e->scaleY = signScale(side) / (flashing ? 1.0f : 3.0f);
        if (victim) {
            e->func = bakuFunc;
            e->work[0] = reinterpret_cast<uintptr_t>(victim);
            e->work[1] = uintptr_t(side);
            // Zero keeps bakuFunc from cycling the colours and from deleting this effect after 30
            // ticks; it just follows the distance while the victim reels.
            e->work[2] = 0;
        }
    }
    // One frame of a blast of radius 500 on the victim.
    void blast(PL_DATA* victim, int32_t result) {
        // The result picks the blow: a failed seal flinches the victim for 50, an escape blows him
        // away for 250 and a completed sealing for 350. All three are centred on the victim, not
        // on the spell.
        fa->atkKind = result == JYUBAKU_FAILED ? DAM_FLINCH2 : DAM_BLOW6;
        fa->power = int16_t(result == JYUBAKU_FAILED ? 50 : result == JYUBAKU_ESCAPED ? 250 : 350);
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), victim->posX, victim->posY,
                                         kJubakusatsuBlastRadius));
        fa->radius = kJubakusatsuBlastRadius;
        // A failed seal ends here with a small blast and no sign, so it skips the backlash, the
        // flash and the sound below.
        if (result == JYUBAKU_FAILED) {
            if (isDrawListed(&sign.head)) deleteDrawList(&sign.head);
            const float s = signScale(side) / 3.0f;
            if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], kCommonSlot, 0)) {
                e->pos[0] = victim->posX;
                e->pos[1] = victim->posY;
                e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = s;
            }
            return;
        }
        // The slot search runs for an escape alone. If no slot is free, backlash stays null and
        // the caster is spared, while the victim's blast goes on as usual.
        if (result == JYUBAKU_ESCAPED && (backlash = searchFA(pl->slots)) != nullptr) {
            // The broken spell strikes back at its caster from a slot of its own.
            backlash->status = FA_ST_USED;
            backlash->cls = FA_CLS_SPECIAL;
            backlash->move = MV_JUBAKUSATSU;
            backlash->atkKind = DAM_FLINCH2;
            backlash->power = 100;
            // The mask is built for the opposite side, so this attack counts as the opponent's and
            // can reach the caster himself.
            backlash->attackMask = launchAttackMask(side ^ 1);
            backlash->ownerTag = fa->ownerTag;
            // Adding 2048 is half a turn of 4096, so the blow comes against his facing: 3000
            // becomes 5048, which the mask wraps to 952.
            backlash->attackId = int16_t(setAttack(backlash, backlash->attackMask,
                                                   uint16_t((pl->rotY + 2048) & 0xfff), pl->posX, pl->posY,
                                                   kJubakusatsuBlastRadius));
            if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], kCommonSlot, 0)) {
                e->pos[0] = pl->posX;
                e->pos[1] = pl->posY;
                e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = signScale(side) / 3.0f;
            }
        }
        // The final sign flashes at full size, with a blast of its own.
        if (sign.flags & EFF_IN_USE) {
            // Seals 1 to 9 use frames 0 to 8, so 9 is the closing picture. Resetting the age gives
            // bakuFunc its full 30 ticks, whatever time the sign has already been alive.
            sign.frame = 9;
            sign.scaleX = sign.scaleY = signScale(side);
            sign.offsetX = sign.offsetY = 0.0f;
            sign.age = 0;
            sign.flags &= ~EFF_HIDDEN;
            sign.func = bakuFunc;
            sign.work[0] = reinterpret_cast<uintptr_t>(victim);
            sign.work[1] = uintptr_t(side);
            sign.work[2] = 1;
            blastEffect(sign.pos[0], sign.pos[1], false, victim);
        }
        plSound(pl, kJubakusatsuSoundBlast);
    }

    void capture(PL_DATA* victim) {
        fa->priv[0] = JYUBAKU_CAPTURED;
        // The sign is made hidden and appears with the first seal. A cast that is already broken
        // gets none, since seal() will fail at once.
        if (!fa->priv[2] && effectSet(&sign, &tamuronEffectInfo[2], side, 0)) {
            sign.pos[0] = victim->posX;
            sign.pos[1] = victim->posY;
            sign.pos[2] = 0.0f;
            sign.flags |= EFF_HIDDEN;
        }
        JUBAKUSATSU_WORK& w = jubakusatsuWork[side];
        // The distance is sampled once, here, so the signs keep one size through the contest: 400
        // units give 1.0, and 900 or more give 1.5.
        w.kanjiDefaultScale = std::min(0.1f * std::sqrt(0.25f * plDistance()), 1.5f);
        // Each step takes a fifth of the default scale, while a sign starts at 6.4 times it, so a
        // sign shrinks to nothing in about 32 frames.
        w.kanjiOffsetScale = -w.kanjiDefaultScale / 5.0f;
        // The model is taken out of view but kept; the end of the program frees it.
        if (model) EMUnlinkPart(model, EM_OWN_XYZ | EM_OPAQUE);
        TSCreateProcess(PROC_BONJI, 4096, 0, victim);
    }

    // The sealing after the capture: false when the victim was freed otherwise.
    bool seal(PL_DATA* victim) {
        int32_t lastCount = 0;
        int frames = 0;
        for (;;) {
            // A broken cast overrides whatever count the contest has written, and this pass then
            // goes to the failed blast if the victim is still bound.
            if (fa->priv[2]) fa->priv[1] = JYUBAKU_FAILED;
            // Tested before the count is looked at, so a victim who has already been freed by
            // something else gets no blast. Clearing priv[1] withdraws the count as well.
            if (!bound(victim)) {
                if (isDrawListed(&sign.head)) deleteDrawList(&sign.head);
                fa->priv[1] = 0;
                return false;
            }
            const int32_t count = fa->priv[1];
            // Each new seal restarts the frame count, which makes its sign pop up at full size and
            // shrink again.
            if (count != lastCount) frames = 0;
            lastCount = count;
            if (count >= 1 && count <= 9) {
                if (!jubakusatsuOddSlow() && frames == 1 && (sign.flags & EFF_IN_USE)) {
                    sign.scaleX = sign.scaleY = signScale(side);
                    // The signs step round a circle of radius 20 by 40 degrees, nine to a full
                    // turn. Seal 1 gives 90 degrees and the offset (0, 20); seal 2 gives 50
                    // degrees and about (12.9, 15.3).
                    const float t = -(((float(count) - 1.0f) * 40.0f + 90.0f) - 180.0f) * kJubakusatsuDeg;
                    sign.offsetX = 20.0f * std::cos(t);
                    sign.offsetY = 20.0f * std::sin(t);
                    sign.flags &= ~EFF_HIDDEN;
                } else if (!jubakusatsuOddSlow() && frames > 1 && sign.scaleX > 0.0f) {
                    sign.scaleX += jubakusatsuWork[side].kanjiOffsetScale;
                    sign.scaleY += jubakusatsuWork[side].kanjiOffsetScale;
                }
                sign.pos[0] = victim->posX;
                sign.pos[1] = victim->posY;
                // Counts start at 1 and frames at 0.
                sign.frame = uint16_t(count - 1);
                if (!jubakusatsuOddSlow()) ++frames;
            } else if (count == JYUBAKU_ESCAPED || count == JYUBAKU_SEALED) {
                // The pass that first sees the result has just reset frames to 0, so the blast
                // waits for one unslowed frame; a failure has no such wait.
                if (frames >= 1) {
                    blast(victim, count);
                    return true;
                }
                if (!jubakusatsuOddSlow()) ++frames;
            } else if (count == JYUBAKU_FAILED) {
                blast(victim, count);
                return true;
            }
            fa->priv[3] = 0;
            TSNextProcess(1);
            // The attack id is dropped after each yield, so nothing from an earlier frame is still
            // held while the contest runs.
            fa->attackId = -1;
            while (timeStop) {
                if (count >= 1 && count <= 9) sign.frame = uint16_t(count - 1);
                TSNextProcess(1);
            }
        }
    }

    // A spell stopped in flight bounces back from what stopped it and tumbles.
    void tumble() {
        const float wall = kekkaiWidth / 2.0f;
        // f advances on unslowed frames alone, so the 45 frames last longer in slow motion and
        // wait out a time stop.
        for (int f = 0; f < kTumbleFrames;) {
            if (timeStop) {
                TSNextProcess(1);
                continue;
            }
            // The position is put back on the wall before the speed is turned, so the next pass
            // does not find it outside again. The component into the wall flips and both are
            // halved: (80, 40) against the side wall in y becomes (40, -20).
            if (std::fabs(fa->posY) > wall) {
                fa->posY = fa->posY > 0 ? wall : -wall;
                fa->velX /= 2.0f;
                fa->velY = -fa->velY / 2.0f;
            } else if (std::fabs(fa->posX) > wall) {
                fa->posX = fa->posX > 0 ? wall : -wall;
                fa->velX = -fa->velX / 2.0f;
                fa->velY /= 2.0f;
            } else if (f == 1 && !jubakusatsuOddSlow()) {
                // A spell that is within the walls on its second counted frame turns straight back
                // at half speed, so one flying at 90 leaves at 45.
                fa->velX = -fa->velX / 2.0f;
                fa->velY = -fa->velY / 2.0f;
            }
            if (!jubakusatsuOddSlow()) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                if (model) {
                    model->trans[0] = fa->posX;
                    model->trans[1] = fa->posY;
                    model->rot[1] += 5.0f;
                    model->rot[2] += 10.0f;
                    // For the second half the model blinks, out on odd frames and in on even ones.
                    // The last frame, 44, leaves it linked for EMFree to deal with.
                    if (f > 22) {
                        if (f & 1)
                            EMUnlinkPart(model, EM_OPAQUE);
                        else
                            EMLinkPart(model, EM_OPAQUE);
                    }
                }
                ++f;
            }
            TSNextProcess(1);
        }
    }
};

}  // namespace

void jubakusatsu(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !pl->motion) return;
    // The cast must hold for four unslowed frames before anything is set up. If his action falls
    // below ACT_SPECIAL1 in that time, the program leaves with no effect made and the slot's
    // fields untouched.
    for (int f = 0; f <= 3;) {
        TSNextProcess(1);
        if (timeStop) continue;
        if (pl->action < ACT_SPECIAL1) return;
        if (!jubakusatsuOddSlow()) ++f;
    }

    Spell s{fa, pl, pl->side & 1};
    fa->cls = FA_CLS_SPECIAL;
    fa->threat = 0;
    fa->targetId = fa->attackId = -1;
    // Cleared before the cast goes on, because these words carry the talk with the contest: 0 the
    // capture, 1 the seal count or result, 2 a broken cast.
    for (int32_t& w : fa->priv) w = 0;
    const int hands[2] = {8, 11};
    for (int i = 0; i < 2; ++i) {
        EFF_WORK& f = s.fire[i];
        if (!effectSet(&f, &tamuronEffectInfo[0], s.side, 0)) continue;
        std::memcpy(f.pos, pl->motion->pos[hands[i]], sizeof f.pos);
        f.scaleX = f.scaleY = 1.6f;
        f.func = firePutHand;
        // The address is stored, not the values, so firePutHand can follow the hand; the copy
        // above places the fire for the time before its first call.
        f.work[0] = reinterpret_cast<uintptr_t>(pl->motion->pos[hands[i]]);
    }

    PL_DATA* victim = pl->opponent;
    // These two decide the ending: a spell that was released but caught nobody tumbles, while a
    // cast broken in the hands or a finished sealing does not.
    bool released = false, captured = false, running = true;
    uint16_t prevCue = 0;
    while (running) {
        if (fa->cue == JYUBAKU_CUE_HELD) {
            if (pl->status & PL_ST_BEING_HIT) {
                s.firesToEnd();
                break;
            }
        } else if (fa->cue == JYUBAKU_CUE_THROW && prevCue != JYUBAKU_CUE_THROW) {
            // Comparing with prevCue makes this branch run on the first frame of the throw cue
            // alone; later frames take the flight branch.
            released = true;
            fa->threat = 1;
            // An attack part outside the motion's array falls back to part 11, one of the two
            // hands that carry fire.
            const int part = pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX ? pl->attackPart : 11;
            fa->posX = pl->motion->pos[part][0];
            fa->posY = pl->motion->pos[part][1];
            fa->posZ = pl->motion->pos[part][2];
            fa->rotY = pl->rotY;
            faSetVelocity(fa, kJubakusatsuSpeed);
            fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
            if ((s.model = EMSearch(pl->effectModels)) != nullptr) {
                EMSetItem(s.model, kSpellPart);
                EMLinkPart(s.model, EM_OWN_XYZ | EM_OPAQUE);
                s.model->trans[0] = fa->posX;
                s.model->trans[1] = fa->posY;
                s.model->trans[2] = fa->posZ;
                for (float& k : s.model->scale) k = 1.0f;
                s.model->rot[0] = s.model->rot[1] = 0.0f;
                s.model->rot[2] = 360.0f - float(pl->rotY) * 0.087890625f;
            }
            s.firesToEnd();
            faRegister(fa, kJubakusatsuRadius);
            plSound(pl, kJubakusatsuSoundRelease);
        } else if (fa->cue == JYUBAKU_CUE_THROW) {
            const uint16_t a = pl->action;
            // If the caster is struck or leaves these two actions, the spell still flies on.
            // Should it then catch someone, capture() makes no sign and seal() fails it, for the
            // 50 point flinch.
            if ((pl->status & PL_ST_BEING_HIT) || (a != TAMURON_JUBAKUSATSU && a != TAMURON_JUBAKU_CONTEST)) fa->priv[2] = 1;
            if (!jubakusatsuOddSlow()) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                if (s.model) {
                    s.model->trans[0] = fa->posX;
                    s.model->trans[1] = fa->posY;
                }
            }
            bool flying = true;
            // This reads the attack registered on the frame before. A fighter who is in his
            // being-hit state is captured; one who was touched without it, such as by guarding,
            // just stops the spell.
            if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
                PL_DATA* who = static_cast<PL_DATA*>(h->target);
                if (who && who->side < 2) {
                    flying = false;
                    if (who->status & PL_ST_BEING_HIT) {
                        captured = true;
                        victim = who;
                    } else {
                        running = false;
                    }
                }
            }
            // These tests come after the fighter's, so a spell that catches him at the very edge
            // still binds him.
            if (flying && (fa->status & FA_ST_HIT)) flying = running = false;
            if (flying && (std::fabs(fa->posX) > kekkaiWidth / 2 || std::fabs(fa->posY) > kekkaiWidth / 2))
                flying = running = false;
            while (timeStop) TSNextProcess(1);
            if (captured) {
                // The flight's attack is withdrawn before the sealing, which puts an attack of its
                // own in this slot at the end.
                fa->targetId = fa->attackId = -1;
                s.capture(victim);
                s.seal(victim);
                break;
            }
            // Registering again at the new position moves the strike along with the spell, and
            // gives the id that the next pass reads.
            if (running) faRegister(fa, kJubakusatsuRadius);
        }
        if (!running) break;
        prevCue = fa->cue;
        TSNextProcess(1);
    }

    // The end: nothing more to hit; a spell stopped in flight tumbles first.
    fa->threat = 0;
    fa->targetId = fa->attackId = -1;
    if (released && !captured) s.tumble();
    EMFree(s.model);
    s.firesToEnd();
    EFF_WORK* own[3] = {&s.sign, &s.fire[0], &s.fire[1]};
    // The three effects belong to this function's frame, so it may not return while one of them is
    // still linked.
    faWaitUnlinked(own, 3);
    TSNextProcess(2);
    // The slot is given back after the waits, not right after the blast, so the backlash keeps its
    // slot while it is being judged.
    if (s.backlash) s.backlash->status = 0;
}

// ---- the letters ------------------------------------------------------------------------

void bonjiTask(void*) {
    const PL_DATA* victim = reinterpret_cast<const PL_DATA*>(TSTakeArgument());
    if (!victim) return;
    // The centre is copied once, so the ring stays where the fighter was bound even if he moves.
    const float centre[3] = {victim->posX, victim->posY, victim->posZ};
    const int side = (victim->side & 1) ^ 1;  // the letters are his opponent's, Tamuron's
    // References are used because the effects are not owned here: each get() is tested, and a
    // letter that is gone is passed over.
    EFF_REF letter[kLetters];
    for (EFF_REF& l : letter) {
        EFF_WORK* e = effectSet(nullptr, &tamuronEffectInfo[12], side, 0);
        if (!e) continue;
        e->scaleX = e->scaleY = 1.92f;
        e->alpha = 0;
        std::memcpy(e->pos, centre, sizeof centre);
        l = EFF_REF(e);
    }
    float radius = 0.0f, spin = 0.0f;
    bool fading = false;
    for (;;) {
        if (!bound(victim)) fading = true;
        const bool step = !jubakusatsuOddSlow() && !timeStop;
        if (step) {
            // The ring opens by 20 a step and rests at 400 after twenty steps; once fading, it
            // widens again without a limit until the letters are gone.
            if (radius < 400.0f || fading) radius += 20.0f;
            spin += 3.0f;
        }
        bool gone = false;
        for (int i = 0; i < kLetters; ++i) {
            EFF_WORK* e = letter[i].get();
            if (!e) continue;
            const float out[3] = {radius, 0.0f, 0.0f};
            NgrPushMatrix();
            NgrLoadIdentity();
            NgrTranslatef(centre[0], centre[1], centre[2]);
            NgrRotateXf(-30.0f);
            // A point on the x axis is turned about y first and tilted by -30 degrees after, so
            // the whole ring leans as one plane. Letters stand 45 degrees apart and a full turn
            // takes 120 steps.
            NgrRotateYf(float(i * 45) + spin);
            NgrTransToWorld(out, e->pos);
            NgrPopMatrix();
            // Four pictures serve eight letters, so the two facing each other, i and i + 4, look
            // alike.
            e->frame = uint16_t(i & 3);
            if (step) {
                // Eight a step takes about 32 steps either way. The sum is capped at 255 on the
                // way in, and may fall below 0 on the way out, which the test below accepts.
                if (fading)
                    e->alpha = int16_t(e->alpha - 8);
                else if (e->alpha < 255)
                    e->alpha = int16_t(std::min(e->alpha + 8, 255));
            }
            // A letter only fades out once the victim is free: a first frame that
            // falls on a held slow-motion frame leaves them all at 0 without ending.
            if (fading && e->alpha <= 0) gone = true;
        }
        if (gone) break;
        TSNextProcess(1);
    }
    for (EFF_REF& l : letter)
        if (EFF_WORK* e = l.get()) deleteDrawList(&e->head);
}
