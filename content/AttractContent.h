// The attract sequence's pictures (game/demo.h names the files):
//   BIN/sig01.3df              the sign before every fourth pass;
//   BIN/sig02a.3df, sig02b.3df region 'A' signature screen 0 (the law notice,
//                              its seal comes from the program), left and right
//                              half of a 512 x 256 picture;
//   BIN/sig03a.3df, sig03b.3df screen 1 (the packaging notice, its two marks
//                              from the program);
//   BIN/sig04a.3df, sig04b.3df screen 2 (the break notice);
//   BIN/rogoa1.3df .. rogoa6.3df  the title logo "KIRELAN SURGE 3030" as a
//                              768 x 512 mosaic of six tiles: 1..3 the lower
//                              row left to right, 4..6 the upper row.
// All 256 x 256 ARGB 1555 with one level, stored upside down; what lies outside
// the screen's view of them (the signature halves' outer quarters, the logo's
// right third and top) is left clear.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Canvas.h"

namespace content {

// Upright pictures: the sign (256 x 256), signature screen n (512 x 256) and
// the whole logo (768 x 512).
Canvas signPicture();
Canvas signaturePicture(int n);
Canvas titleLogoPicture();

bool writeAttractContent(const std::string& dataDir, std::string& err);

}  // namespace content
