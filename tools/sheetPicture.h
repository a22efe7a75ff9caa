// The pictures of the developer sheets (the moves sheet, the close-up sheet):
// an RGB canvas with labels in a small block font, frames of the game pasted
// in at half size or cut out at full size, written as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fighter's name in the sheets' file names ("ravo" .. "ylvane"); "" for no fighter.
const char* sheetFighterName(int fighter);

class SheetPicture {
public:
    SheetPicture(int w, int h);
    void put(int x, int y, uint32_t rgb);
    // Text at scale `k` (capitals, digits and + - : .), top left at (x, y); 4k
    // pixels a character.
    void text(int x, int y, const std::string& s, int k, uint32_t rgb);
    // A w x h RGB565 frame at half size, top left at (x, y).
    void frame(int x, int y, const std::vector<uint16_t>& f, int fw, int fh);
    // The w x h window of an fw x fh RGB565 frame whose middle is (cx, cy) (kept
    // within the frame) at full size, top left at (x, y).
    void cut(int x, int y, const std::vector<uint16_t>& f, int fw, int fh, int cx, int cy, int w, int h);
    // A PNG of 8-bit RGB; false when the file cannot be written.
    bool save(const std::string& path) const;

private:
    int w_, h_;
    std::vector<uint32_t> px_;
};
