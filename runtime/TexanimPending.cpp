// Stand-in for the replacement-texture unit until it lands: the set table and
// the two calls the fighter models need (loading a face set, freeing all sets).
#include "VXLlib/NgrD3DBufferingMode.h"
#include "platform/plat.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"

TEXTURE_ANIM_INFO textureAnimInfo[TEX_ANIM_SET_MAX];
int16_t textureUseNumber = 0;

void initReplaceTexture2() {
    for (int i = textureUseNumber - 1; i >= 0; --i) NgrFreeMulti3dfTexture_Buff(&textureAnimInfo[i]);
    textureUseNumber = 0;
}

int readReplaceTexture2(const char* file) {
    if (textureUseNumber >= TEX_ANIM_SET_MAX) return -1;
    if (NgrReadMulti3dfTexture(file, &textureAnimInfo[textureUseNumber]) < 0) {
        plat::debugOut("…置き換えテクスチャの読み込みをしくりました\n");
        readErrorReport("Replace Texture Read Error.");
    }
    return ++textureUseNumber;
}
