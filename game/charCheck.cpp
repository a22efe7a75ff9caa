// The texture check screen. Every file is loaded once; the lever steps through
// the textures (right: next texture of a scene, then the next file; left: the
// previous file) and scrolls them (up, down); a button ends the screen. Files
// that did not load are passed over, so nothing is ever drawn with a texture
// that does not exist.
#include "game/charCheck.h"

#include <string>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "VXLlib/NgrTexGroup.h"
#include "game/dispWork.h"
#include "platform/files.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"

namespace {

bool charCheckShown(const CHAR_CHECK* c, int e) {
    return e >= 0 && e < CHAR_CHECK_ENTRIES && c->entry[e].file && c->entry[e].id >= 0;
}

bool listed(const CHAR_CHECK* c, int e) { return e >= 0 && e < CHAR_CHECK_ENTRIES && c->entry[e].file; }

// The next (step 1) or previous (-1) file that loaded, or -1 when there is none.
int nextShown(const CHAR_CHECK* c, int from, int step) {
    for (int e = from + step; listed(c, e); e += step)
        if (charCheckShown(c, e)) return e;
    return -1;
}

int textureOf(const CHAR_CHECK* c) {
    const CHAR_CHECK_ENTRY& e = c->entry[c->current];
    if (e.count > 0) return NgrGetSceneTextureID(e.id | (2001 + c->index));
    return e.id;
}

}  // namespace

void charCheckInit(CHAR_CHECK* c) {
    *c = CHAR_CHECK{};
    const CHAR_CHECK_ENTRY files[] = {
        {"ascii384.bin", 2, -1}, {"ascii01a.3df", 0, -1}, {"ascii01b.3df", 0, -1},
        {"font_01.bin", 1, -1},  {"rankdata.bin", 1, -1},
    };
    for (int i = 0; i < int(sizeof files / sizeof files[0]); ++i) c->entry[i] = files[i];
}

void charCheckLoad(CHAR_CHECK* c) {
    for (int i = 0; listed(c, i); ++i) {
        CHAR_CHECK_ENTRY& e = c->entry[i];
        const std::string path = plat::resolvePath((std::string(".\\BIN\\") + e.file).c_str());
        e.id = e.count > 0 ? NgrReadSceneInfBin(path.c_str()) : NgrSet3DfTexture(path.c_str());
        if (e.id < 0) e.id = -1;
    }
    c->current = charCheckShown(c, 0) ? 0 : nextShown(c, 0, 1);
    c->index = 0;
    c->scroll = 0;
}

int charCheckFrame(CHAR_CHECK* c) {
    const int oldPointSample = NgrSetTexturePointSample(1);
    NgrClearColor(0, 127, 127, 0);
    if (charCheckShown(c, c->current)) {
        DISP_SPRITE s{};
        dispRect(&s, float((windowSizeX - 256) / 2), float(c->scroll), 256.0f, 256.0f);
        dispTexels(&s, 0, 0, 256, 256);
        dispColour(&s, 255, 255, 255);
        s.priority = 1;
        NgrTextureID(textureOf(c));
        dispPut(s);
    }
    NgrSetTexturePointSample(oldPointSample ? 1 : 0);

    if (p1Ctrl & PAD_UP) ++c->scroll;
    if (p1Ctrl & PAD_DOWN) --c->scroll;
    if (charCheckShown(c, c->current)) {
        if (p1CtrlTrg & PAD_RIGHT) {
            if (c->index + 1 < c->entry[c->current].count) {
                ++c->index;
            } else {
                const int next = nextShown(c, c->current, 1);
                if (next >= 0) {
                    c->current = next;
                    c->index = 0;
                }
            }
        } else if (p1CtrlTrg & PAD_LEFT) {
            const int prev = nextShown(c, c->current, -1);
            if (prev >= 0) {
                c->current = prev;
                c->index = 0;
            }
        }
    }
    if (p1CtrlTrg & (PAD_WEAK | PAD_STRONG | PAD_GUARD)) {
        releaseReplaceTexture();
        NgrClearColor(0, 0, 0, 0);
        return 1;
    }
    return 0;
}

void charCheck() {
    CHAR_CHECK c;
    charCheckInit(&c);
    charCheckLoad(&c);
    TSNextProcess(1);
    while (!charCheckFrame(&c)) TSNextProcess(1);
}
