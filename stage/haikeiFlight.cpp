// The background animations of stages 1, 2, 3, 5 to 11, 14 and 15: the gate
// flight of stages 1 and 10, the arrival at the citadel (stages 1 and 3), the
// forge's swinging crucible and smoke (stage 2), the sun and its lens flare over
// the turning rings of islands (stage 5), and the slowly turning parts of the
// other stages. Item angles are degrees; item i is the item of row i of the
// group's model list.
#include <cmath>
#include <initializer_list>

#include "VXLlib/Exproduc.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Effstage.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "stage/Haikei.h"
#include "stage/haikeiAnim.h"
#include "stage/haikeiData.h"
#include "stage/haikeiFlight.h"
#include "stage/haikeiSub.h"
#include "state/world.h"

// ---- tables ---------------------------------------------------------------------------------

const HAIKEI_MODEL* const gateModelTable[GATE_NUM] = {bg2AModelData, bg2BModelData, bg2CModelData,
                                                      bg2DModelData, bg2EModelData, bg2BModelData};
const HAIKEI_EFFECT* const gateEffectTable[GATE_NUM] = {bg2AEffectData, bg2AEffectData, bg2AEffectData,
                                                        bg2AEffectData, bg2AEffectData, bg2AEffectData};
const float gatePosStartAdj[GATE_NUM] = {750.0f, 500.0f, 500.0f, 500.0f, -40.0f, 500.0f};
const float gateLimit[GATE_NUM] = {-10000.0f, -2000.0f, -2000.0f, -2000.0f, -2000.0f, -2000.0f};
const float gateEnd[GATE_NUM] = {-33600.0f, -33600.0f, -33600.0f, -33600.0f, -33600.0f, -51200.0f};

const float smokePosit[2][3] = {{880.0f, -3520.0f, 3200.0f}, {-640.0f, -3520.0f, 8000.0f}};
const uint8_t smokeColor[2][3] = {{255, 255, 255}, {64, 64, 64}};
const int smokeTime[2] = {10, 15};

const float flareDist[FLARE_NUM] = {80.0f, 50.0f, 50.0f, 100.0f, 100.0f};
const float flareSize[FLARE_NUM] = {0.5f, 1.0f, 2.5f, 1.5f, 2.0f};
const uint8_t flareColor[FLARE_NUM][3] = {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
                                          {255, 255, 255}};
const float flareSunPoint[3] = {-5600.0f, 9920.0f, 10720.0f};

namespace {

constexpr uint32_t kShown = 0x220;  // an opaque, unshaded background part
constexpr uint32_t kFlightDrawClasses = EM_BG_SHELL | EM_BG_OPAQUE | EM_BG_TRANSLUCENT;

void place(EM_ITEM* it, float x, float y, float z) {
    it->trans[0] = x;
    it->trans[1] = y;
    it->trans[2] = z;
}

// A routine whose only work besides the roll is turning items.
template <class Start, class Work>
void turning(const HAIKEI_MODEL* models, const HAIKEI_EFFECT* sprites, Start start, Work work) {
    haikeiRunGroup(models, sprites, true, start, work);
}

// The flare shimmers: its ring's pictures 2 to 6 and back, three ticks each,
// over and over (the common row plays its pictures once and would take the
// flare away after a moment).
const uint8_t flareAnim[] = {2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 5, 5, 5, 4, 4, 4, 3, 3, 3, 0x80};

void noStart(HAIKEI_GROUP&) {}
void noWork(HAIKEI_GROUP&) {}

}  // namespace

// ---- the flare strength ----------------------------------------------------------------------

float flareStrength(const float* sun) {
    float out[3] = {0.0f, 0.0f, 0.0f};
    // A sun that does not project (behind or at the eye) gives no flare.
    if (!NgrProjectToScreen(sun, out)) return 0.0f;
    float d = getDistance2D(out[0], out[1], 0.0f, 0.0f);
    if (!(d < 1.5f)) d = 1.5f;
    return (1.5f - d) / 1.5f;
}

// ---- stages 1 and 3: the arrival -------------------------------------------------------------

void stage1EffectSub(int, float*) {
    struct State {
        bool approach;
        bool bridgeShown;
        float speed;
        int phase;
    } st{};
    haikeiRunGroup(
        bg2ModelData, bg2EffectData, false,
        [&](HAIKEI_GROUP& g) {
            g.item[15]->trans[2] = 24.0f;
            if (haikeiStage() == 3) {
                // Already arrived: in place and turning.
                st.approach = false;
                g.item[0]->trans[2] = 7983.9985f;
                st.speed = 0.0f;
                EMLinkPart(g.item[16], kShown);
                st.bridgeShown = true;
            } else {
                st.approach = true;
                g.item[0]->trans[2] += 38400.0f;
                st.speed = 32.0f;
            }
            if (g.sprite[0]) g.sprite[0]->flags |= EFF_TOWARD;
            st.phase = 0;
        },
        [&](HAIKEI_GROUP& g) {
            // Three red lights pulse.
            st.phase = (st.phase + 24) & 0xfff;
            // 24 to 255: the crest (sin 1 gives 256) is held at 255 rather than
            // wrapping round to black.
            int level = int(140.0f + 116.0f * std::sin(float(st.phase) * 360.0f / 4096.0f * 0.01745328f));
            if (level > 255) level = 255;
            for (int part : {BG2_LIGHT1, BG2_LIGHT2, BG2_LIGHT3})
                partsColorAccess(bgData.sceneId | part, 9, 3, level, 0, 0);
            EM_ITEM* root = g.item[0];
            if (st.approach) {
                root->trans[2] -= st.speed;
                if (root->trans[2] < 9600.0f) {
                    st.speed -= 0.32f;
                    if (st.speed <= 0.0f) {
                        st.speed = 0.0f;
                        st.approach = false;
                    }
                }
                if (!st.bridgeShown && root->trans[2] < 8000.0f) {
                    EMLinkPart(g.item[16], kShown);
                    st.bridgeShown = true;
                }
            } else {
                g.item[1]->rot[1] = haikeiWrap(g.item[1]->rot[1] - st.speed);
                st.speed = st.speed + 0.001f > 0.3f ? 0.3f : st.speed + 0.001f;
            }
            g.item[13]->rot[1] = haikeiWrap(g.item[13]->rot[1] + 2.0f);
        });
}

// ---- stages 1 and 10: the gates ----------------------------------------------------------------

void stage1AEffectSub(int index, float*) {
    const int gate = index - 13;
    if (gate < 0 || gate >= GATE_NUM) return;
    HAIKEI_GROUP g{};
    if (initHaikeiModel(gateModelTable[gate], nullptr, &g) != 0) return;
    EM_ITEM* root = g.item[0];
    root->trans[2] = gatePosStartAdj[gate] * 32.0f;
    if (gate != 0) g.item[2]->trans[2] = g.item[3]->trans[2] = 539.0f;
    if (gate == 4) g.item[6]->trans[2] = -516.0f;
    int phase = 0, hold = 0;
    float open = 0.0f, speed = 0.0f;
    for (;;) {
        if (!haikeiFrozen()) {
            root->rot[2] = haikeiRollDegrees();
            if (root->trans[2] < gateLimit[gate]) {
                switch (phase) {
                case 0:  // opening, faster and faster
                    speed = speed + 0.01f > 3.2f ? 3.2f : speed + 0.01f;
                    open += speed;
                    if (open > 192.0f) {
                        open = 192.0f;
                        hold = 0;
                        phase = 1;
                    }
                    break;
                case 1:  // held open
                    if (++hold > 150) phase = 2;
                    break;
                case 2:  // closing
                    open -= 3.2f;
                    if (open < 0.0f) {
                        open = 0.0f;
                        phase = 3;
                    }
                    break;
                default:
                    break;
                }
                g.item[3]->trans[0] = open;
                g.item[2]->trans[0] = -open;
            }
            root->trans[2] -= 32.0f;
            if (root->trans[2] < gateEnd[gate]) {
                releaseHaikeiModel(&g);
                return;
            }
            mainHaikeiModel(&g);
        }
        haikeiNextFrame();
    }
}

// ---- stage 2: the swinging crucible and the smoke ------------------------------------------------

void stage2EffectSub(int, float*) {
    float swing = 0.5f;
    int n = 0;
    haikeiRunGroup(
        bg3ModelData, bg3EffectData, true,
        [&](HAIKEI_GROUP& g) {
            if (g.sprite[0]) g.sprite[0]->flags |= EFF_TOWARD;
            place(g.item[1], -103.5f, 57.5f, 170.0f);
        },
        [&](HAIKEI_GROUP& g) {
            float& r = g.item[1]->rot[0];
            if (r < 180.0f) swing -= 0.01f;
            if (r > 180.0f) swing += 0.01f;
            r = haikeiWrap(r + swing);
            for (int k = 0; k < 2; ++k) {
                if (n % smokeTime[k] != 0) continue;
                EFF_WORK* e = effectSet(nullptr, &stage3EffectInfo[1], 3, EFF_TIME_STOP);
                if (!e) continue;  // the pool is full: no puff this time
                for (int c = 0; c < 3; ++c) e->pos[c] = smokePosit[k][c];
                e->scaleX = e->scaleY = 12.8f;
                e->flags &= ~uint32_t(EFF_TOWARD);
                for (auto& corner : e->color)
                    for (int c = 0; c < 3; ++c) corner[c] = smokeColor[k][c];
                e->rot = float((ksRand() * 360) >> 15);
                e->func = haikeiEffectFunc2;
                effSetWorkF(e, 1, 0.0f);
                effSetWorkF(e, 2, 30.0f);
                effSetWorkF(e, 3, 0.03f);
                effSetWorkF(e, 4, 255.0f);
            }
            ++n;
        });
}

// ---- stage 5: the sun's flare and the turning rings -----------------------------------------------

void stage5EffectSub(int, float*) {
    // The flare's records belong to this routine; the draw lists let go of them
    // when the process ends.
    EFF_WORK flare[FLARE_NUM]{};
    float u[3] = {-175.0f, 310.0f, 335.0f};
    haikeiRunGroup(
        bg6ModelData, bg6EffectData, true,
        [&](HAIKEI_GROUP&) {
            for (int i = 0; i < FLARE_NUM; ++i) {
                EFF_WORK* e = effectSet(&flare[i], &commonEffectInfo[14], 2, 0x884);
                if (!e) continue;
                for (float& p : e->pos) p = 0.0f;
                e->scaleX = e->scaleY = flareSize[i] * 32.0f * 0.2f;
                e->flags &= ~uint32_t(EFF_TOWARD);
                e->alpha = 128;
                for (auto& corner : e->color)
                    for (int c = 0; c < 3; ++c) corner[c] = flareColor[i][c];
                e->func = haikeiEffectFunc;
                e->anim[0] = flareAnim;
                e->frame = 0;
            }
            NgrVect_normal(u);
        },
        [&](HAIKEI_GROUP& g) {
            const float k = flareStrength(flareSunPoint);
            float p[3] = {flareSunPoint[0], flareSunPoint[1], flareSunPoint[2]};
            for (int i = 0; i < FLARE_NUM; ++i) {
                for (int c = 0; c < 3; ++c) p[c] -= u[c] * flareDist[i] * 32.0f;
                if (!(flare[i].flags & EFF_IN_USE)) continue;
                for (int c = 0; c < 3; ++c) flare[i].pos[c] = p[c];
                flare[i].alpha = int16_t(128.0f * k);
            }
            g.item[1]->rot[1] = haikeiWrap(g.item[1]->rot[1] - 0.1f);
            g.item[2]->rot[1] = haikeiWrap(g.item[2]->rot[1] - 0.2f);
        });
}

// ---- the turning parts -------------------------------------------------------------------------

void stage6EffectSub(int, float*) { turning(bg7ModelData, nullptr, noStart, noWork); }

void stage7EffectSub(int, float*) { turning(bg8ModelData, nullptr, noStart, noWork); }

// The great wheel.
void stage8EffectSub(int, float*) {
    turning(
        bg9ModelData, nullptr,
        [](HAIKEI_GROUP& g) {
            place(g.item[1], -84.85289f, 19.291f, 339.4112f);
            g.item[1]->rot[1] = -45.0f;
        },
        [](HAIKEI_GROUP& g) { g.item[2]->rot[0] = haikeiWrap(g.item[2]->rot[0] + 1.0f); });
}

// The fan: its blades spin, its head yaws slowly.
void stage9EffectSub(int, float*) {
    turning(
        bg10ModelData, bg10EffectData,
        [](HAIKEI_GROUP& g) {
            place(g.item[1], 321.0456f, 119.9999f, 306.7985f);
            g.item[1]->rot[1] = -15.0f;
        },
        [](HAIKEI_GROUP& g) {
            g.item[3]->rot[0] = haikeiWrap(g.item[3]->rot[0] + 15.0f);
            g.item[2]->rot[1] = haikeiWrap(g.item[2]->rot[1] + 0.06f);
        });
}

// The sky turns slowly over the shrine.
void stageBEffectSub(int, float*) {
    turning(
        bg12ModelData, bg12EffectData, [](HAIKEI_GROUP& g) { place(g.item[1], 70.0f, -70.0f, -70.0f); },
        [](HAIKEI_GROUP& g) { g.item[2]->rot[1] = haikeiWrap(g.item[2]->rot[1] - 0.03f); });
}

// The rift: the ring turns; the orb is drawn environment-mapped only.
void stageEEffectSub(int, float*) {
    turning(
        bg15ModelData, nullptr,
        [](HAIKEI_GROUP& g) {
            if (bg15ModelData[14].part == 0) return;
            EM_ITEM* orb = g.item[14];
            EMUnlinkPart(orb, kFlightDrawClasses);
            EMLinkPart(orb, 0xFFFF8000u);
            EMSetEnvItemID(orb, bgData.sceneId | bg15ModelData[14].part);
            orb->envTexture = bgData.sceneId | BG15_ENV_TEXTURE;
            orb->envAlpha = 255;
            for (float& s : orb->envScale) s = 1.0f;
        },
        [](HAIKEI_GROUP& g) { g.item[1]->rot[1] = haikeiWrap(g.item[1]->rot[1] - 0.5f); });
}

void stageFEffectSub(int, float*) { turning(bg16ModelData, nullptr, noStart, noWork); }
