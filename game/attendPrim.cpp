// The notice overlay's pictures: one flat quad per piece, laid out once for the
// 2D layout size. Each side owns a band on its half of the notice row; a notice's
// pieces are centred in their band as one group, and a side's banners stand in
// the other side's band (the empty half). Pieces are drawn at half their texel
// size, white and opaque, at priority 1.
#include "game/Attend.h"
#include "game/dispWork.h"
#include "runtime/Ascii.h"

ATTENTION_PRIM attentionPrim{};

namespace {

// Gap between neighbouring pieces of one notice.
constexpr float kGap = 4.0f;
// The bands keep 50 units from the screen's edges.
constexpr float kBandEdge = 50.0f;

struct Piece {
    DISP_SPRITE* sprite;
    ATTENTION_CELL cell;
    float height;       // drawn height (half the cell's, unless given)
    bool gapBefore;     // a gap separates it from the previous piece
};

void setPiece(DISP_SPRITE* s, float x, float y, float w, float h, const ATTENTION_CELL& c) {
    dispRect(s, x, y, w, h);
    dispTexels(s, c.u, c.v, c.w, c.h);
    dispColour(s, 255, 255, 255);
    s->priority = 1;
}

// Lays out a group of pieces centred in a band: `band` 0 the left band (from 50),
// 1 the right band (to W - 50); the pieces' lower edge at y.
void layGroup(const Piece* pieces, int count, int band, float y) {
    const int W = windowSizeX;
    const int B = W / 2 - 74;
    int width = 0;
    for (int i = 0; i < count; ++i) width += pieces[i].cell.w / 2 + (i > 0 && pieces[i].gapBefore ? int(kGap) : 0);
    const int o = (B - width) >> 1;
    float x = band == 0 ? kBandEdge + float(o) : float(W) - kBandEdge - float(o) - float(width);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && pieces[i].gapBefore) x += kGap;
        const float w = float(pieces[i].cell.w / 2);
        setPiece(pieces[i].sprite, x, y, w, pieces[i].height, pieces[i].cell);
        x += w;
    }
}

void layOne(DISP_SPRITE* s, const ATTENTION_CELL& c, int band, float y, float h) {
    const Piece p{s, c, h, false};
    layGroup(&p, 1, band, y);
}

// The 512-wide layout: the text cell and the two prompts only (the other notices
// are text there).
void buildWide() {
    ascDispSize[0] = ascNormalSize;
    ascDispSize[1] = maskSizeRate[1] ? ascNormalSize * maskSizeRate[0] / maskSizeRate[1] : ascNormalSize;
    ascKind = 0;
    const float W = float(windowSizeX), H = float(windowSizeY);
    const float x[2] = {kBandEdge, W - kBandEdge - 107.0f};
    for (int s = 0; s < 2; ++s) {
        setPiece(&attentionPrim.insertCoin[s], x[s], H - 16.0f, 107.0f, 13.0f, attcell::WIDE_INSERT_COIN);
        setPiece(&attentionPrim.pushStart[s], x[s], H - 16.0f, 107.0f, 13.0f, attcell::WIDE_PUSH_START);
    }
}

}  // namespace

void attentionDigit(DISP_SPRITE* s, int d) {
    const ATTENTION_CELL c = attcell::digit(d < 0 ? 0 : (d > 9 ? 9 : d));
    dispTexels(s, c.u, c.v, c.w, c.h);
}

void initAttentionPrim() {
    if (windowSizeX == 512) {
        buildWide();
        return;
    }
    ATTENTION_PRIM& a = attentionPrim;
    const float W = float(windowSizeX), H = float(windowSizeY);
    const float row = H - 16.0f;   // the notice row, 12 high
    const float row2 = H - 31.0f;  // the second row (GAME OVER, CONTINUE and its digit)
    const int sheet = attentionWork.overseaFlag ? 1 : 0;
    for (int s = 0; s < 2; ++s) {
        layOne(&a.pushStart[s], attcell::PUSH_START, s, row, 12.0f);
        layOne(&a.insertCoin[s], attcell::INSERT_COIN, s, row, 12.0f);
        layOne(&a.cannotJoin[s], attcell::CANNOT_JOIN, s, row, 12.0f);
        const Piece insert[3] = {{&a.insert[s][0], attcell::INSERT, 12.0f, false},
                                 {&a.insert[s][1], attcell::digit(0), 12.0f, true},
                                 {&a.insert[s][2], attcell::COINS, 12.0f, true}};
        layGroup(insert, 3, s, row);
        const Piece add[3] = {{&a.add[s][0], attcell::ADD, 12.0f, false},
                              {&a.add[s][1], attcell::digit(0), 12.0f, true},
                              {&a.add[s][2], attcell::COINS, 12.0f, true}};
        layGroup(add, 3, s, row);
        const Piece toStart[2] = {{&a.toStart[s][0], attcell::TO, 12.0f, false},
                                  {&a.toStart[s][1], attcell::START, 12.0f, true}};
        layGroup(toStart, 2, s, row);
        const Piece toContinue[2] = {{&a.toContinue[s][0], attcell::TO, 12.0f, false},
                                     {&a.toContinue[s][1], attcell::CONTINUE, 12.0f, true}};
        layGroup(toContinue, 2, s, row);
        // The wait notice: no gap between its last two pieces.
        const Piece wait[4] = {{&a.wait[s][0], attcell::WAIT[0], 12.0f, false},
                               {&a.wait[s][1], attcell::WAIT[1], 12.0f, true},
                               {&a.wait[s][2], attcell::WAIT[2], 12.0f, true},
                               {&a.wait[s][3], attcell::WAIT[3], 12.0f, false}};
        layGroup(wait, 4, s, row);
        // The banners, in the other side's band, up to the top edge.
        const int other = 1 - s;
        const float storyH = float(attcell::STORY[sheet].h / 2);
        layOne(&a.story[s], attcell::STORY[sheet], other, H - storyH, storyH);
        layOne(&a.challenger[s], attcell::CHALLENGER[sheet], other, H - 16.0f, 16.0f);
        layOne(&a.beginner[s], attcell::BEGINNER[sheet], other, H - 16.0f, 16.0f);
    }
    // The second row: from the band's start on side 0, to its end on side 1.
    const float goW = float(attcell::GAME_OVER.w / 2), coW = float(attcell::CONTINUE.w / 2), dW = 8.0f;
    setPiece(&a.gameOver[0], kBandEdge, row2, goW, 12.0f, attcell::GAME_OVER);
    setPiece(&a.continueString[0], kBandEdge, row2, coW, 12.0f, attcell::CONTINUE);
    setPiece(&a.continueCount[0], kBandEdge + coW + kGap, row2, dW, 12.0f, attcell::digit(0));
    setPiece(&a.gameOver[1], W - kBandEdge - goW, row2, goW, 12.0f, attcell::GAME_OVER);
    setPiece(&a.continueCount[1], W - kBandEdge - dW, row2, dW, 12.0f, attcell::digit(0));
    setPiece(&a.continueString[1], W - kBandEdge - dW - kGap - coW, row2, coW, 12.0f, attcell::CONTINUE);
}
