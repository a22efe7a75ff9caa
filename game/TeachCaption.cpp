// The teaching demo's caption block, drawn by the in-match display in place of
// player 2's pieces: a panel that slides up while the demo stops time, the lever
// and button pictures following player 1's pad, the lesson's title and sentence,
// and a pointer at the part of player 1's column the lesson talks about.
#include <algorithm>

#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2DGradFunction.h"
#include "game/Teach.h"
#include "game/dispCells.h"
#include "game/dispWork.h"
#include "player/plctrl.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "state/records.h"
#include "state/world.h"

namespace {

constexpr int kPanelLow = 10;
constexpr int kPanelH = 72;
// A circle of the lever longer than this many steps shows the circle sign.
constexpr int kCircleSteps = 7;

bool captionJapan() { return systemRam.region == 'J'; }

// The lesson's sentence entry, or null outside the table (no lesson, or a lesson
// or sentence number past its end).
const TEACH_SENTENCE* sentenceEntry(int lesson, int sentence) {
    if (lesson < 0 || lesson >= TEACH_LESSONS || sentence < 0 || sentence > 2) return nullptr;
    return &teachSentenceTable[lesson][sentence + (captionJapan() ? 0 : 3)];
}

void piece(DISP_SPRITE* s, float x, float y, float w, float h, const DISP_CELL& c, int priority) {
    dispRect(s, x, y, w, h);
    dispTexels(s, c);
    dispColour(s, 255, 255, 255);
    s->priority = priority;
}

void captionPut(float x, float y, float w, float h, const DISP_CELL& c, int priority) {
    DISP_SPRITE s{};
    piece(&s, x, y, w, h, c, priority);
    dispPut(s);
}

// A flat triangle with its tip at (x, y), its base `length` to the right and
// `height` high, drawn as a quad whose last corner closes on the tip.
void triangle(float x, float y, float length, float height, uint8_t r, uint8_t g, uint8_t b, int priority) {
    const float xy[4][2] = {{x, y}, {x + length, y - height / 2}, {x + length, y + height / 2}, {x, y}};
    uint8_t rgba[4][4];
    for (auto& c : rgba) {
        c[0] = r;
        c[1] = g;
        c[2] = b;
        c[3] = 255;
    }
    NgruDraw2DGradRectangle(xy, priority, rgba, nullptr);
}

float topOf(const DISP_SPRITE& s) { return std::max({s.xy[0][1], s.xy[1][1], s.xy[2][1], s.xy[3][1]}); }
float bottomOf(const DISP_SPRITE& s) { return std::min({s.xy[0][1], s.xy[1][1], s.xy[2][1], s.xy[3][1]}); }

const uint32_t kButtonBits[3] = {PAD_GUARD, PAD_WEAK, PAD_STRONG};

// The strong attack's press is not shown before the lessons and while lesson 7
// talks about its second sentence.
bool strongLocked() { return teachItem == -1 || (teachItem == 7 && sentenceNo == 1); }

}  // namespace

void teachCaptionInit(TEACH_CAPTION* t) {
    *t = TEACH_CAPTION{};
    t->panelY = kPanelLow;
}

bool teachBlinkOff(const TEACH_CAPTION* t) { return (t->stopFrames & 4) != 0; }

void teachCaptionMove(TEACH_CAPTION* t, int layoutH) {
    const int high = (layoutH - kPanelH) / 2;
    const int step = (high - kPanelLow) / 5;
    if (timeStop) {
        ++t->stopFrames;
        t->panelY = uint8_t(std::min(high, int(t->panelY) + step));
        // The lesson ends when its next sentence is empty (or past the three).
        if (teachItem >= 0 && teachItem < TEACH_LESSONS && sentenceNo >= 0) {
            const TEACH_SENTENCE* e = sentenceEntry(teachItem, sentenceNo);
            if (sentenceNo > 2 || !e || e->w == 0) {
                ++teachItem;
                sentenceNo = 0;
            }
        }
    } else {
        t->panelY = uint8_t(std::max(kPanelLow, int(t->panelY) - step));
        t->stopFrames = 0;
    }
}

int teachLeverDirection() {
    int d = 0;
    switch (p1Ctrl & PAD_LEVER) {
    case PAD_UP: d = 1; break;
    case PAD_UP | PAD_RIGHT: d = 2; break;
    case PAD_RIGHT: d = 3; break;
    case PAD_DOWN | PAD_RIGHT: d = 4; break;
    case PAD_DOWN: d = 5; break;
    case PAD_DOWN | PAD_LEFT: d = 6; break;
    case PAD_LEFT: d = 7; break;
    case PAD_UP | PAD_LEFT: d = 8; break;
    default: d = 0; break;
    }
    if (teachItem == -1 || (teachItem == 6 && !timeStop) || (teachItem == 7 && sentenceNo == 1)) d = 0;
    return d;
}

void teachCaptionDraw(TEACH_CAPTION* t, const GAME_DISP* w) {
    using namespace dispcell;
    teachCaptionMove(t, w->layoutH);
    const float p = float(t->panelY);
    const bool blinkOff = teachBlinkOff(t);
    const int sheet = w->texTeach[0];
    const int firstSentences = w->texTeach[1];

    // The panel.
    NgrTextureID(sheet);
    captionPut(76, p, 12, 72, TEACH_PANEL_LEFT, 127);
    captionPut(370, p, 12, 72, TEACH_PANEL_RIGHT, 127);
    captionPut(88, p, 282, 72, TEACH_PANEL_MIDDLE, 127);

    // The lever, then the circle sign or a direction arrow.
    const int d = teachLeverDirection();
    captionPut(84, p + 24, 48, 48, teachLever(d), 126);
    if (!blinkOff) {
        const int steps = pl1data.keyHistory ? check236(pl1data.keyHistory, pl1data.cmdExtra, 0) : 0;
        if (steps > kCircleSteps || t->circleHeld) {
            captionPut(76, p + 8, 64, 48, TEACH_CIRCLE, 127);
            t->circleHeld = (p1Ctrl & PAD_GUARD) ? 1 : 0;
        } else if (teachItem != -1 && teachItem != 4 && teachItem != 7) {
            if (d == 1) captionPut(97, p + 64, 24, 24, teachArrow(0), 125);
            if (d == 5) captionPut(97, p + 16, 24, 24, teachArrow(1), 125);
            if (d == 7) captionPut(76, p + 40, 24, 24, teachArrow(2), 125);
            if (d == 3) captionPut(120, p + 40, 24, 24, teachArrow(3), 125);
        }
    }

    // The lesson: marker, title and (while time stands still) the sentence.
    if (teachItem >= 0 && teachItem < TEACH_LESSONS) {
        if (teachItem != 6 || sentenceNo == 1) {
            captionPut(241, p + 57, 14, 12, TEACH_MARKER, 127);
            if (!blinkOff) {
                NgrTextureID(captionJapan() ? sheet : firstSentences);
                captionPut(257, captionJapan() ? p + 57 : p + 55, 96, 12, teachTitle(teachItem), 127);
            }
        }
        const TEACH_SENTENCE* e = sentenceEntry(teachItem, sentenceNo);
        if (timeStop && e && e->w) {
            NgrTextureID(!captionJapan() && e->sheet ? w->texTeach[2] : firstSentences);
            captionPut(captionJapan() ? 241 : 237, p + 52 - e->h, e->w, e->h, DISP_CELL{e->u, e->v, e->w, e->h}, 127);
        }
    }

    // The buttons: a press sinks the picture's arrow 2 units a frame to -8.
    const float buttonX[3] = {140, 172, 204};
    for (int b = 0; b < 3; ++b) {
        bool held = (p1Ctrl & kButtonBits[b]) != 0;
        if (b == 2 && strongLocked()) held = false;
        t->press[b] = held ? std::max(-8, t->press[b] - 2) : std::min(0, t->press[b] + 2);
        NgrTextureID(sheet);
        if (!blinkOff && t->press[b] != 0 && !(b == 2 && teachItem == -1))
            captionPut(buttonX[b] + 5, p + 40 + float(t->press[b]), 24, 24, teachArrow(1), 127);
        captionPut(buttonX[b], p + 16, 32, 24, teachButton(b, held), 127);
        if (captionJapan()) {
            const float lx[3] = {141, 183, 215};
            captionPut(lx[b], p + 3, TEACH_LABEL_J[b].w, 12, TEACH_LABEL_J[b], 127);
        } else {
            const float lx[3] = {141, 175, 203};
            NgrTextureID(firstSentences);
            captionPut(lx[b], p + 3, TEACH_LABEL_OTHER[b].w, 12, TEACH_LABEL_OTHER[b], 127);
        }
    }
}

void teachCaptionShade(const TEACH_CAPTION* t) {
    const float p = float(t->panelY);
    DISP_SPRITE s{};
    dispColour(&s, 35, 65, 51);
    s.priority = 127;
    dispRect(&s, 76, p, 9, 72);
    dispPutFlat(s);
    dispRect(&s, 85, p, 297, 72);
    dispPutFlat(s);
}

bool teachPointerTip(const GAME_DISP* w, float* x, float* y) {
    const DISP_SIDE& s = w->side[0];
    if ((teachItem == 4 && sentenceNo == 1 && pl1data.action == ACT_BGUARD) ||
        (teachItem == 6 && (sentenceNo == 0 || sentenceNo == 1))) {
        *x = 22;
        *y = topOf(s.gaugeFill);
        return true;
    }
    if ((teachItem == 6 && sentenceNo == 2) || (teachItem == 7 && sentenceNo == 0)) {
        *x = 22;
        *y = topOf(s.frameCap);
        return true;
    }
    if (teachItem == 7 && sentenceNo == 1 && timeStop) {
        *x = 32;
        *y = bottomOf(s.bonusNum[0]);
        return true;
    }
    return false;
}

void teachCaptionPointer(const TEACH_CAPTION* t, const GAME_DISP* w) {
    float x, y;
    if (teachBlinkOff(t) || !teachPointerTip(w, &x, &y)) return;
    triangle(x, y, 40, 20, 255, 255, 255, 127);
    triangle(x + 4, y, 34, 16, 255, 0, 0, 126);
}
