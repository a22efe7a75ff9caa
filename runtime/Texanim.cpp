// Replacement-texture sets and texture animation.
#include "runtime/Texanim.h"

#include <cstring>
#include <string>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "runtime/Ascii.h"

uint8_t pworldBgFlag = 0;
TEXTURE_ANIM_INFO textureAnimInfo[TEX_ANIM_MAX_SETS];
uint16_t textureUseNumber = 0;

namespace {

// The frame a record names: its first four bytes as one little-endian word, so
// a frame record's second half must be 0.
int frameOf(const TEX_ANIM_SCRIPT* record) {
    const uint32_t word = static_cast<uint16_t>(record->value) | (static_cast<uint32_t>(static_cast<uint16_t>(record->high)) << 16);
    return static_cast<int32_t>(word);
}

TEXTURE_ANIM_INFO* setOf(const TEX_ANIM_SYSTEM* system) {
    const int n = system->setNumber;
    return n >= 1 && n <= TEX_ANIM_MAX_SETS ? &textureAnimInfo[n - 1] : nullptr;
}

void overwrite(const TEX_ANIM_SYSTEM* system, const TEX_ANIM_CHANNEL& ch, const TEX_ANIM_SCRIPT* record) {
    if (TEXTURE_ANIM_INFO* set = setOf(system)) NgrOverWriteMultiTexture_Buff(ch.target, set, frameOf(record));
}

}  // namespace

void initReplaceTexture2() {
    // Last first. A full command block refuses a free and leaves the set with
    // its owner: that set and those below it stay loaded and counted (the next
    // load must not write over their arrays), and the next call frees them.
    int n = textureUseNumber < TEX_ANIM_MAX_SETS ? int{textureUseNumber} : int{TEX_ANIM_MAX_SETS};
    while (n > 0 && NgrFreeMulti3dfTexture_Buff(&textureAnimInfo[n - 1])) --n;
    textureUseNumber = static_cast<uint16_t>(n);
}

void releaseReplaceTexture() {
    initReplaceTexture2();
    NgrResetScene();
    NgrSetTexturePointSample(0);
    pworldBgFlag = 0;
}

int readReplaceTexture2(const char* path) {
    if (textureUseNumber >= TEX_ANIM_MAX_SETS) return -1;
    TEXTURE_ANIM_INFO* set = &textureAnimInfo[textureUseNumber];
    std::memset(set, 0, sizeof *set);
    if (NgrReadMulti3dfTexture(plat::resolvePath(path ? path : "").c_str(), set) < 0) {
        plat::debugOut("…置き換えテクスチャの読み込みをしくりました\n");
        // The screen names the file as well as the log does.
        readErrorReport("Replace Texture Read Error.", path ? path : "");
    }
    return ++textureUseNumber;
}

int initTexAnimSystem(const char* path, int sceneId, TEX_ANIM_SYSTEM* system,
                      const TEX_ANIM_SCRIPT* const* scripts) {
    const int set = readReplaceTexture2(path);
    if (set == -1) return -1;
    if (!system) return 0;
    system->sceneId = sceneId;
    system->setNumber = static_cast<int16_t>(set);
    for (TEX_ANIM_CHANNEL& ch : system->channel) ch.active = 0;
    if (!scripts) return 0;
    for (int k = 0; scripts[k] != nullptr; ++k) {
        if (k == TEX_ANIM_MAX_CHANNELS) {
            plat::debugf("initTexAnimSystem: %s: more than %d scripts; the rest are refused\n",
                         path ? path : "", TEX_ANIM_MAX_CHANNELS);
            return -1;
        }
        const TEX_ANIM_SCRIPT* header = scripts[k];
        TEX_ANIM_CHANNEL& ch = system->channel[k];
        ch.active = 1;
        ch.target = sceneId | header->value;
        ch.cursor = header + 1;
        ch.framesLeft = ch.cursor->frames - 1;
        ch.mark = header;
        ch.lastFrame = -1;
        overwrite(system, ch, ch.cursor);
    }
    return 0;
}

void mainTexAnimSystem(TEX_ANIM_SYSTEM* system) {
    if (!system) return;
    for (int k = 0; k < TEX_ANIM_MAX_CHANNELS; ++k) {
        TEX_ANIM_CHANNEL& ch = system->channel[k];
        if (!ch.active) continue;
        if (--ch.framesLeft >= 0) continue;
        for (int steps = 0;; ++steps) {
            if (steps == TEX_ANIM_MAX_STEPS) {
                // Only commands without a frame between them: the script would
                // loop forever within this pass.
                plat::debugf("mainTexAnimSystem: channel %d of texture %08X loops without a frame; stopped\n", k,
                             static_cast<unsigned>(ch.target));
                ch.active = 0;
                break;
            }
            ++ch.cursor;
            ch.framesLeft = ch.cursor->frames - 1;
            const int16_t value = ch.cursor->value;
            if (value == TEX_ANIM_STOP) {
                ch.active = 0;
            } else if (value == TEX_ANIM_MARK) {
                ch.mark = ch.cursor;
            } else if (value == TEX_ANIM_JUMP) {
                ch.cursor = ch.mark;
            } else {
                overwrite(system, ch, ch.cursor);
            }
            if (value != TEX_ANIM_MARK && value != TEX_ANIM_JUMP) break;
        }
    }
}
