/*
 * Paints a short loop of numbered, coloured tiles with a turning bar and saves it as one
 * multi-texture file. writeTestAnimation saves what buildTestAnimation packs, which takes its
 * frames in order from testAnimationFrame. Each frame depends only on its index, so any of them
 * can be painted alone.
 */
#include "content/TestAnimation.h"

#include <cmath>

#include "content/Canvas.h"
#include "content/SceneWriter.h"

namespace content {

std::vector<uint16_t> testAnimationFrame(int i) {
    static const Rgba kTile[kTestAnimFrames] = {rgb(200, 40, 40),  rgb(210, 120, 30), rgb(190, 180, 30),
                                                rgb(60, 170, 50),  rgb(30, 160, 170), rgb(40, 80, 200),
                                                rgb(120, 50, 190), rgb(190, 50, 140)};
    // Wraps any index, negative ones too, where % alone would give a negative result: -1 becomes 7
    // and 8 becomes 0.
    const int k = ((i % kTestAnimFrames) + kTestAnimFrames) % kTestAnimFrames;
    const int s = kTestAnimSide;
    Canvas c(s, s, kTile[k]);
    // A frame around the tile and the turning bar behind the number.
    c.fillRect(0, 0, s, 2, rgb(255, 255, 255));
    c.fillRect(0, s - 2, s, 2, rgb(255, 255, 255));
    c.fillRect(0, 0, 2, s, rgb(255, 255, 255));
    c.fillRect(s - 2, 0, 2, s, rgb(255, 255, 255));
    // Eight steps of pi / 8 make half a turn, after which the bar looks the same, so the loop
    // closes without a jump.
    const float a = static_cast<float>(k) * 3.14159265f / 8.0f;
    const float dx = 26.0f * std::cos(a), dy = 26.0f * std::sin(a);
    c.line(32.0f - dx, 32.0f - dy, 32.0f + dx, 32.0f + dy, 5.0f, {0, 0, 0, 140});
    TextStyle style;
    style.outline = rgb(0, 0, 0);
    style.outlineWidth = 2;
    // A single character is enough only while there are at most nine frames.
    const std::string digit(1, static_cast<char>('1' + k));
    drawText(c, digit, (s - textWidth(digit, 5, 0)) / 2, (s - 35) / 2, 5, 5, 0, style);
    c.flipVertical();
    return c.toArgb1555();
}

std::vector<uint8_t> buildTestAnimation() {
    std::vector<SceneTexture> frames;
    for (int i = 0; i < kTestAnimFrames; ++i)
        frames.push_back(SceneTexture::argb(kTestAnimSide, kTestAnimSide, 11, testAnimationFrame(i)));
    return writeMultiTexture(frames, Compression::Whole);
}

bool writeTestAnimation(const std::string& dataDir, std::string& err) {
    const std::string path = dataDir + "/BIN/testanim.bin";
    if (saveFile(path, buildTestAnimation())) return true;
    err = "cannot write " + path;
    return false;
}

}  // namespace content
