// The win/lose camera editor: inserting and deleting points (the 101st refused),
// the playing time and its end hold, the curve at time 0, the current point
// following its handle and the target, and the path file (its text, its name
// for fighters 10 to 12, a failed write reported as one).
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/store.h"
#include "tools/Wdemovw.h"
#include "tools/devScreen.h"

namespace winlose_editor_test {

namespace {

// A disk in memory that can refuse writes (a full disc).
class MemoryFiles : public plat::StoreFiles {
public:
    std::map<std::string, std::string> files;
    bool full = false;
    int read(const std::string& path, size_t, std::string* text) override {
        auto it = files.find(path);
        if (it == files.end()) return ENOENT;
        *text = it->second;
        return 0;
    }
    int makeDirs(const std::string&) override { return 0; }
    int writeFile(const std::string& path, const std::string& text) override {
        if (full) {
            files[path] = text.substr(0, text.size() / 2);
            return ENOSPC;
        }
        files[path] = text;
        return 0;
    }
    int rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return ENOENT;
        files[to] = it->second;
        files.erase(it);
        return 0;
    }
    int remove(const std::string& path) override { return files.erase(path) ? 0 : ENOENT; }
    bool exists(const std::string& path) override { return files.count(path) != 0; }
};

void setPoint(int i, int x, int y, int z) {
    sprainData.point[i][0] = x;
    sprainData.point[i][1] = y;
    sprainData.point[i][2] = z;
}

TEST(WinLoseEditor, InsertAndDelete) {
    wdvReset();
    setPoint(0, 5, 6, 7);
    // Deleting from a one-point path leaves one point.
    EXPECT_EQ(wdvDelete(0), 0);
    EXPECT_EQ(sprainData.count, 1);
    // Inserting into a one-point path gives two equal points, the second current.
    EXPECT_EQ(wdvInsert(0), 1);
    EXPECT_EQ(sprainData.count, 2);
    EXPECT_EQ(sprainData.point[1][2], 7);
    setPoint(1, 1, 1, 1);
    angleData[1].dist = 50.0f;
    EXPECT_EQ(wdvInsert(0), 1);  // after point 0: the old point 1 moves up with its handle
    EXPECT_EQ(sprainData.point[2][0], 1);
    EXPECT_FLOAT_EQ(angleData[2].dist, 50.0f);
    EXPECT_EQ(wdvDelete(2), 1);  // the last deleted: the current becomes the new last
    EXPECT_EQ(wdvNext(1), 0);
    EXPECT_EQ(wdvPrev(0), 1);
    // The 101st point is refused.
    while (sprainData.count < WDV_POINTS) wdvInsert(sprainData.count - 1);
    EXPECT_EQ(wdvInsert(50), 50);
    EXPECT_EQ(sprainData.count, WDV_POINTS);
    EXPECT_EQ(wdvDelete(99), 98);
}

TEST(WinLoseEditor, PlayingReachesTheEndAndHolds) {
    wdvReset();
    sprainData.count = 3;
    int32_t time = 0;
    int hold = 0;
    int frame = 0;
    bool on = true;
    int reached = 0;
    while (on && frame < 1000) {
        ++frame;
        on = wdvPlayStep(&time, &hold, 100);
        if (frame == 1) {
            EXPECT_EQ(time, 100);
        }
        if (!reached && time == 8192) reached = frame;
    }
    EXPECT_EQ(reached, 82);
    EXPECT_EQ(frame, 202);
}

TEST(WinLoseEditor, SpeedZeroHoldsTheStartOfTheCurve) {
    wdvReset();
    sprainData.count = 3;
    setPoint(0, 0, 0, 0);
    setPoint(1, 100, 200, 300);
    setPoint(2, -400, 0, 40);
    int32_t time = 0;
    int hold = 0;
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(wdvPlayStep(&time, &hold, 0));
    EXPECT_EQ(time, 0);
    float p[3];
    wdvCurvePoint(0, time, p);
    EXPECT_NEAR(p[0], 50.0f, 0.5f);
    EXPECT_NEAR(p[1], 100.0f, 0.5f);
    wdvCurvePoint(1, time, p);
    EXPECT_NEAR(p[2], 300.0f, 0.5f);
}

TEST(WinLoseEditor, TheTargetMovesOnlyTheCurrentPoint) {
    wdvReset();
    wdvInsert(0);
    float off[3];
    wdvPlacePoint(0, off);
    wdvPlacePoint(1, off);
    const int before0 = sprainData.point[0][1];
    camTrg[1] += 25.0f;
    wdvPlacePoint(1, off);
    EXPECT_EQ(sprainData.point[0][1], before0);
    EXPECT_EQ(sprainData.point[1][1], before0 + 25);
    // Pitch 0, yaw 0, distance 1000: the eye 1000 along -x of the target.
    EXPECT_EQ(sprainData.point[1][0], -1000);
}

TEST(WinLoseEditor, PathFiles) {
    wdvReset();
    sprainData.count = 2;
    setPoint(0, -1000, 120, 0);
    setPoint(1, 0, 300, -850);
    camTrg[0] = 10.7f;
    camTrg[1] = -3.2f;
    EXPECT_EQ(wdvFileName(0, 2), "camDat02.tmp");
    EXPECT_EQ(wdvFileName(11, 1), "camDatb1.tmp");
    EXPECT_EQ(wdvPathText(0, 2, 100, 1),
              "/* カメラスピード／スプラインモード／注視点／データの数／データ */\n"
              "static const int sprainData02[] = {   100, 1,     10,    -3,     0, 2,\n"
              "                        -1000,    120,      0,\n"
              "                            0,    300,   -850,\n"
              "};\n");
    // Fighter 11: the name and the table carry 'b'.
    EXPECT_EQ(wdvPathText(11, 0, 7, 0),
              "/* カメラスピード／スプラインモード／注視点／データの数／データ */\n"
              "static const int sprainDatab0[] = {     7, 0,     10,    -3,     0, 2,\n"
              "                        -1000,    120,      0,\n"
              "                            0,    300,   -850,\n"
              "};\n");

    MemoryFiles disk;
    EXPECT_EQ(wdvWritePath(disk, 0, 2, 100, 1), 0);
    EXPECT_EQ(disk.files.count("camDat02.tmp"), 1u);
    EXPECT_EQ(disk.files.size(), 1u);
    // A full disc is reported as a failure; nothing half-written stays.
    disk.full = true;
    EXPECT_EQ(wdvWritePath(disk, 11, 1, 100, 0), 2);
    EXPECT_EQ(disk.files.size(), 1u);
    // Too few points: nothing written.
    sprainData.count = 1;
    disk.full = false;
    EXPECT_EQ(wdvWritePath(disk, 3, 1, 100, 0), 1);
    EXPECT_EQ(disk.files.size(), 1u);
    EXPECT_EQ(devScreenFind("winlose"), 6);
}

}  // namespace

}  // namespace winlose_editor_test
