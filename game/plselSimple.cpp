// The debug select screen: a text menu that sets up a match directly, run by the
// master sequence in place of the fighter select while the debug flag is set.
#include "game/Clrdemo.h"
#include "game/Plsel.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "stage/Haikei.h"
#include "state/world.h"

// Runs a text menu in which both players pick a fighter, a kind of control and a shared stage,
// then writes the result into the player records. playerSelectSimple owns the menu state and, each
// frame, reads the pads, prints the menu and yields. Each player has a step: 0 fighter, 1 kind, 2
// stage, 3 or more done; the loop ends once both are done. Fighter, costume and stage go straight
// into the globals, while the kinds wait for plselSimpleFinish.
const char* const plselSimpleKind[PLSEL_SIMPLE_KINDS] = {"HUMAN", "AUTO HUMAN", "CPU"};

namespace {

// The one fighter whose strong and start buttons choose costumes 2 and 3; for the others they
// choose 0 and 1.
constexpr int kOndrei = 6;

// The % operator keeps the sign, so n is added before the second one: wrap(-1, 13) gives 12, the
// last entry.
int wrap(int v, int n) { return ((v % n) + n) % n; }

void setColour(uint8_t v) {
    for (auto& corner : ascColor) {
        corner[0] = corner[1] = corner[2] = v;
        corner[3] = 255;
    }
}

void simpleAt(float x, float y) {
    ascPosition[0] = x;
    ascPosition[1] = y;
}

// Ends step 0 with a costume.
void decide(PL_DATA* pl, int* step, int costume, bool add) {
    *step = add ? *step + 1 : 1;
    pl->costume = uint8_t(costume);
    pl->condition = COND_NOWPLAYING;
}

}  // namespace

void plselSimpleInit(PLSEL_SIMPLE* s) {
    *s = PLSEL_SIMPLE{};
    pl1data.fighter = pl2data.fighter = 0;
    pl1data.costume = 0;
    pl2data.costume = 1;
    stageNumber = 0;
    p1CtrlOld = PAD_GUARD;  // a guard still held from the screen before is not new
    s->startMask = wolfFlag ? PAD_WOLF_START : PAD_START;
}

void plselSimpleInput(PLSEL_SIMPLE* s) {
    // Player 1.
    {
        PL_DATA* pl = &pl1data;
        const uint16_t lever = repeatCtrl(p1Ctrl, p1CtrlOld, 0, &s->repeat[0]);
        // Buttons act only on the frame they go down, while the lever goes through repeatCtrl.
        const uint32_t trg = p1Ctrl & ~p1CtrlOld;
        int& step = s->step[0];
        // The branch is chosen by the step at entry, so a press that changes the step does not
        // also act in the next one during the same call.
        const int at = step;
        if (at == 0) {
            if (lever & PAD_UP) pl->fighter = uint16_t(wrap(pl->fighter - 1, FIGHTER_NUM));
            if (lever & PAD_DOWN) pl->fighter = uint16_t(wrap(pl->fighter + 1, FIGHTER_NUM));
            if (trg & PAD_GUARD) {
                step = 1;
                pl->condition = COND_NOWPLAYING;
            }
            // Set on each call in this step, before the weak, strong and start tests, so guard
            // alone leaves costume 0 and the others overwrite it.
            pl->costume = 0;
            if (trg & PAD_WEAK) decide(pl, &step, 1, true);
            if (trg & PAD_STRONG)
                decide(pl, &step, pl->fighter == kOndrei ? 2 : 0, true);
            else if (trg & s->startMask)
                decide(pl, &step, pl->fighter == kOndrei ? 3 : 1, true);
        } else if (at == 1) {
            if (lever & PAD_UP) s->kind[0] = wrap(s->kind[0] - 1, PLSEL_SIMPLE_KINDS);
            if (lever & PAD_DOWN) s->kind[0] = wrap(s->kind[0] + 1, PLSEL_SIMPLE_KINDS);
            if (trg & PAD_GUARD) step = 2;
            if (trg & PAD_WEAK) step -= 1;
        } else if (at == 2) {
            if (lever & PAD_LEFT) stageNumber = wrap(stageNumber - 1, STAGE_NUM);
            if (lever & PAD_RIGHT) stageNumber = wrap(stageNumber + 1, STAGE_NUM);
            if (trg & PAD_GUARD) step = 3;
            if (trg & PAD_WEAK) step -= 1;
        } else {
            if (trg & PAD_GUARD) {
                step += 1;
                // Reached from step 3 by five presses, and only at exactly 8, so further presses
                // copy nothing. Player 2's costume is not copied and keeps its own value.
                if (step == 8) {
                    // Five more guard presses finish player 2 alike.
                    s->step[1] = 3;
                    pl2data.fighter = pl1data.fighter;
                    s->kind[1] = s->kind[0];
                    pl2data.condition = pl1data.condition;
                }
            }
            // Returns to the stage choice from any count, so the five presses have to be made
            // afresh.
            if (trg & PAD_WEAK) step = 2;
        }
    }
    // Player 2.
    {
        PL_DATA* pl = &pl2data;
        const uint16_t lever = repeatCtrl(p2Ctrl, p2CtrlOld, 0, &s->repeat[1]);
        const uint32_t trg = p2Ctrl & ~p2CtrlOld;
        int& step = s->step[1];
        const int at = step;
        if (at == 0) {
            if (lever & PAD_UP) pl->fighter = uint16_t(wrap(pl->fighter - 1, FIGHTER_NUM));
            if (lever & PAD_DOWN) pl->fighter = uint16_t(wrap(pl->fighter + 1, FIGHTER_NUM));
            // This 1 stands only until a button confirms: each of the four goes through decide
            // with a costume of its own, and guard's is 0.
            pl->costume = 1;
            if (trg & PAD_GUARD) decide(pl, &step, 0, true);
            if (trg & PAD_WEAK) decide(pl, &step, 1, true);
            if (trg & PAD_STRONG)
                decide(pl, &step, pl->fighter == kOndrei ? 2 : 0, true);
            else if (trg & s->startMask)
                decide(pl, &step, pl->fighter == kOndrei ? 3 : 1, true);
        } else if (at == 1) {
            if (lever & PAD_UP) s->kind[1] = wrap(s->kind[1] - 1, PLSEL_SIMPLE_KINDS);
            if (lever & PAD_DOWN) s->kind[1] = wrap(s->kind[1] + 1, PLSEL_SIMPLE_KINDS);
            if (trg & PAD_GUARD) step += 1;
            if (trg & PAD_WEAK) step -= 1;
        } else if (at == 2) {
            // Both players move the same stageNumber, so whoever is in step 2 can change the
            // other's choice.
            if (lever & PAD_LEFT) stageNumber = wrap(stageNumber - 1, STAGE_NUM);
            if (lever & PAD_RIGHT) stageNumber = wrap(stageNumber + 1, STAGE_NUM);
            if (trg & PAD_GUARD) step += 1;
            if (trg & PAD_WEAK) step -= 1;
        } else if (at == 3) {
            if (trg & PAD_WEAK) step -= 1;
        }
    }
}

void plselSimpleDraw(const PLSEL_SIMPLE* s) {
    const int w = ascNormalSize;
    const int h = maskSizeRate[1] ? ascNormalSize * maskSizeRate[0] / maskSizeRate[1] : ascNormalSize;
    ascDispSize[0] = w;
    ascDispSize[1] = h;
    ascKind = 0;
    ascPriority = 1;
    const float H = float(windowSizeY);
    const PL_DATA* pls[2] = {&pl1data, &pl2data};

    // Player 1, right-aligned; player 2, left-aligned.
    for (int side = 0; side < 2; ++side) {
        const PL_DATA* pl = pls[side];
        const float nameX = side == 0 ? float(12 * w) : float(30 * w - 3);
        const float kindX = side == 0 ? float(12 * w) : float(30 * w);
        setColour(255);
        simpleAt(nameX, H - 4 * h);
        if (side == 0)
            pstrR("PLAYER 1");
        else
            pstr("PLAYER 2");
        for (int f = 0; f < FIGHTER_NUM; ++f) {
            const bool current = f == pl->fighter;
            setColour(current ? 255 : 127);
            // Rows count down from the top of the window: the fighters start at row 7, the kinds
            // at row 22, and the stage is on row 27.
            simpleAt(nameX, H - float((f + 7) * h));
            if (side == 0) {
                pstrR(profile[f][PROF_NAME]);
                if (current && s->step[0] == 0) pstr("<");
            } else {
                if (current && s->step[1] == 0) {
                    // Starts one cell early so that printing the mark brings the position back to
                    // nameX and the name stays in line with the others.
                    simpleAt(nameX - w, H - float((f + 7) * h));
                    pstr(">");
                }
                pstr(profile[f][PROF_NAME]);
            }
        }
        for (int k = 0; k < PLSEL_SIMPLE_KINDS; ++k) {
            const bool current = k == s->kind[side];
            setColour(current ? 255 : 127);
            simpleAt(kindX, H - float((k + 22) * h));
            if (side == 0) {
                pstrR(plselSimpleKind[k]);
                if (current && s->step[0] == 1) pstr("<");
            } else {
                if (current && s->step[1] == 1) {
                    simpleAt(kindX - w, H - float((k + 22) * h));
                    pstr(">");
                }
                pstr(plselSimpleKind[k]);
            }
        }
    }

    // The shared stage.
    const bool choosing = s->step[0] == 2 || s->step[1] == 2;
    // The marks change every 10 counts. Their blank form is just as wide, so the text beside them
    // does not shift.
    const bool blink = choosing && ((tsSysTime / 10) & 1);
    setColour(choosing ? 255 : 127);
    const float y = H - 27 * h;
    simpleAt(float(15 * w - (2 * w + 3)), y);
    pstr(blink ? "< " : "  ");
    pstrC("STAGE:       ");
    ascPosition[0] -= float(w);
    static const char* const extra[3] = {"13", "14", "15"};
    const int st = stageNumber;
    // The first FIGHTER_NUM stages are shown by a fighter's name, 13 to 15 by number, and anything
    // else as blank, which keeps both tables within bounds.
    pstrR(st >= 0 && st < FIGHTER_NUM ? profile[st][PROF_NAME] : st >= 13 && st <= 15 ? extra[st - 13] : "");
    if (choosing) pstr(blink ? " >" : "  ");
}

void plselSimpleFinish(const PLSEL_SIMPLE* s) {
    PL_DATA* pls[2] = {&pl1data, &pl2data};
    for (int side = 0; side < 2; ++side) {
        PL_DATA* pl = pls[side];
        const int kind = s->kind[side];
        // The kind is the index into plselSimpleKind, so the two must stay in step: only CPU sets
        // controller, and only AUTO HUMAN sets ctrlMode, the value drawCard matches to the
        // beginner card, along with a barrierStock of 5.
        pl->controller = kind == 2 ? 1 : 0;
        pl->ctrlMode = kind == 1 ? 1 : 0;
        pl->barrierStock = kind == 1 ? 5 : 0;
    }
}

void playerSelectSimple() {
    PLSEL_SIMPLE s;
    plselSimpleInit(&s);
    readStartBg();
    // Both must be done in the same pass; a player who steps back with weak while the other is
    // still choosing keeps the menu open.
    while (s.step[0] < 3 || s.step[1] < 3) {
        plselSimpleInput(&s);
        plselSimpleDraw(&s);
        drawStartBg();
        // Gives up control until the next frame. Without it the loop would spin on the same pad
        // state.
        TSNextProcess(1);
    }
    plselSimpleFinish(&s);
}
