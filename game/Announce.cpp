// The story-mode announcement: five quads built once from the layout size (the
// picture in two parts, the two edge strips and the panel between them), shown
// from the frame after the demo match's fade-in starts, for 600 frames.
#include "game/Announce.h"

#include <cstdio>
#include <string>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "VXLlib/NgrTexGroup.h"
#include "game/dispWork.h"
#include "platform/files.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

uint8_t announceFlag = 0;

namespace {

struct ANNOUNCE_QUADS {
    DISP_SPRITE pictureLeft, pictureRight, edgeLeft, edgeRight, panel;
};

void announceQuad(DISP_SPRITE* s, float x0, float x1, float y0, float y1) {
    dispRect(s, x0, y0, x1 - x0, y1 - y0);
    s->priority = 127;
}

void buildQuads(ANNOUNCE_QUADS* q) {
    const float cx = float(windowSizeX >> 1), cy = float(windowSizeY >> 1);
    const float y0 = cy - 48.0f, y1 = cy + 48.0f;
    announceQuad(&q->pictureLeft, cx - 146.0f, cx + 110.0f, y0, y1);
    dispTexels(&q->pictureLeft, 0, 0, 256, 96);
    dispColour(&q->pictureLeft, 255, 255, 255);
    announceQuad(&q->pictureRight, cx + 110.0f, cx + 146.0f, y0, y1);
    dispTexels(&q->pictureRight, 0, 96, 36, 96);
    dispColour(&q->pictureRight, 255, 255, 255);
    announceQuad(&q->edgeLeft, cx - 146.0f, cx - 140.0f, y0, y1);
    dispTexels(&q->edgeLeft, 42, 96, -6, 96);  // the strip mirrored
    dispColour(&q->edgeLeft, 0, 120, 120);
    announceQuad(&q->edgeRight, cx + 140.0f, cx + 146.0f, y0, y1);
    dispTexels(&q->edgeRight, 36, 96, 6, 96);
    dispColour(&q->edgeRight, 0, 120, 120);
    announceQuad(&q->panel, cx - 140.0f, cx + 140.0f, y0, y1);
    dispColour(&q->panel, 0, 120, 120);
}

void drawAnnounce(const ANNOUNCE_QUADS& q, int texture) {
    NgrTextureID(texture);
    dispPut(q.pictureLeft);
    dispPut(q.pictureRight);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(127.0f);
    dispPut(q.edgeLeft);
    dispPut(q.edgeRight);
    NgrTextureID(-1);
    dispPutFlat(q.panel);
    NgrAlphaBlendingMode(0);
    NgrTextureID(0);
}

}  // namespace

const char* announceFile(uint8_t region) { return region == 'J' ? "st_demo.3df" : "st_demoe.3df"; }

void storyAnnounce(void*) {
    if (!storyOkFlag) return;
    TS_EVENT ev;
    if (TSGetEvent(&ev)) announceFlag = uint8_t(ev.param & 0xff);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);

    // Nothing on this stack may own heap memory: the process is killed, not
    // returned from, when the demo match ends.
    char path[32];
    std::snprintf(path, sizeof path, ".\\BIN\\%s", announceFile(systemRam.region));
    int texture;
    {
        const std::string resolved = plat::resolvePath(path);
        texture = NgrSet3DfTexture(resolved.c_str());
    }
    if (texture < 0) readErrorReport(path);

    ANNOUNCE_QUADS q{};
    buildQuads(&q);
    // Idle until the demo match's fade-in starts, then one frame more.
    while (TSCountActiveProcess(PROC_FADE_IN) == 0) TSNextProcess(1);
    TSNextProcess(1);
    for (int i = 0; i < ANNOUNCE_FRAMES; ++i) {
        if (announceFlag) drawAnnounce(q, texture);
        TSNextProcess(1);
    }
    announceFlag = 0;
}
