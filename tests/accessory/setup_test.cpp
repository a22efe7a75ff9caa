// Setting accessories up: the mesh, the triangle rows and list, the pools of each
// side and what happens when an accessory does not fit or names vertices its
// mesh does not have.
#include <algorithm>
#include <set>

#include "acc_fixture.h"
#include "content/SceneWriter.h"
#include "player/anim/Accroutine.h"

namespace setup_test {

namespace {

using namespace acctest;

struct PoolUse {
    long base, around, rows, tris;
};
PoolUse use(int side) {
    if (side == 0)
        return {baseDataP1P - baseData1P, aroundOrgPosP1P - aroundOrgPos1P, buildTriNumP1P - buildTriNum1P,
                calcSpeDataP1P - calcSpeData1P};
    return {baseDataP2P - baseData2P, aroundOrgPosP2P - aroundOrgPos2P, buildTriNumP2P - buildTriNum2P,
            calcSpeDataP2P - calcSpeData2P};
}
bool operator==(const PoolUse& a, const PoolUse& b) {
    return a.base == b.base && a.around == b.around && a.rows == b.rows && a.tris == b.tris;
}

using SetupTest = AccData;

TEST_F(SetupTest, AccessoriesOfTheStandInFightersSetUpOnTheirMeshes) {
    struct Fighter {
        int fighter;
        const MIME_DATA* data;
        int count;
    };
    const Fighter fighters[] = {{FT_RAVO, mimeRavo, 2},       {FT_SOLEN, mimeSolen, 2},
                                {FT_DORAK, mimeDorak, 1},     {FT_VORLASH, mimeVorlash, 1},
                                {FT_IKARUMI, mimeIkarumi, 2}};
    for (const Fighter& f : fighters)
        for (int side = 0; side < 2; ++side) {
            PL_DATA* pl = load(f.fighter, side, side);  // plain model on side 0, "c" on side 1
            mimePoolReset(side);
            long rows = 0;
            for (int i = 0; i < f.count; ++i) {
                const MIME_DATA& d = f.data[i];
                MIME_WORK w;
                ASSERT_EQ(mimeDataInit(&d, &w, pl), 0) << f.fighter << "/" << int(d.part);
                NGR_PART* m = mesh(pl, d.part);
                EXPECT_EQ(w.part, m);
                EXPECT_EQ(w.matrix, pl->motion->matrix[d.part]);
                EXPECT_EQ(w.pos, pl->motion->pos[d.part]);
                // Each moving vertex's row lists every triangle that uses it, in
                // order; the list holds each of them once.
                std::set<int> expect;
                for (int v = 0; v < d.baseNum + d.aroundNum; ++v) {
                    std::vector<int> uses;
                    for (int t = 0; t < m->triangle_num; ++t) {
                        const int16_t* vi = m->vertex_index[t];
                        if (vi[0] == d.move[v] || vi[1] == d.move[v] || vi[2] == d.move[v]) uses.push_back(t);
                    }
                    ASSERT_LE(uses.size(), 16u);
                    for (size_t k = 0; k < 17; ++k)
                        EXPECT_EQ(w.triRow[v][k], k < uses.size() ? uses[k] : -1);
                    expect.insert(uses.begin(), uses.end());
                }
                std::vector<int> listed;
                for (const int16_t* t = w.triList; *t >= 0; ++t) listed.push_back(*t);
                EXPECT_EQ(std::set<int>(listed.begin(), listed.end()), expect);
                EXPECT_EQ(listed.size(), expect.size());
                // The rest points are the mesh's vertices; the front points lie
                // on the box faces.
                for (int b = 0; b < d.baseNum; ++b) {
                    EXPECT_EQ(w.base[b].rest[1], m->vertex[d.base[b]][1]);
                    EXPECT_EQ(w.base[b].rest[3], 1.0f);
                    EXPECT_GT(w.base[b].length, 0.0f);
                }
                EXPECT_EQ(w.front1[0][0], m->bbox[7][0]);
                EXPECT_EQ(w.front1[1][0], m->bbox[0][0]);
                EXPECT_EQ(w.front2[0][1], m->bbox[7][1]);
                rows += d.baseNum + d.aroundNum;
            }
            EXPECT_EQ(use(side).rows, rows);
            EXPECT_EQ(use(1 - side).rows, 0);  // the other side's pools are not touched
            TearDown();
            SetUp();
        }
}

TEST_F(SetupTest, AnAccessoryThatDoesNotFitThePoolsIsRefusedAndTakesNothing) {
    PL_DATA* pl = load(FT_IKARUMI);
    // The cape set up again and again until the side's pools are full.
    MIME_WORK w;
    int accepted = 0;
    PoolUse before{};
    for (;;) {
        before = use(0);
        if (mimeDataInit(&mimeIkarumi[0], &w, pl) != 0) break;
        ++accepted;
        ASSERT_LT(accepted, 100);
    }
    EXPECT_GE(accepted, 2);
    EXPECT_EQ(use(0), before);
    EXPECT_EQ(w.part, nullptr);
    EXPECT_LE(use(0).base, MIME_BASE_POOL);
    EXPECT_LE(use(0).around, MIME_AROUND_POOL);
    EXPECT_LE(use(0).rows, MIME_ROW_POOL);
    EXPECT_LE(use(0).tris, MIME_TRI_POOL);
    // A refused piece is left alone by the routines' steps.
    accChaseStep(&w, &mimeIkarumi[0], accLengthLimit(0.05f, 0.05f));
    accSnapStep(&w, &mimeIkarumi[0], accLengthLimit(0.05f, 0.05f));
    // Side 2 still has all its room.
    PL_DATA* pl2 = load(FT_IKARUMI, 1);
    EXPECT_EQ(mimeDataInit(&mimeIkarumi[0], &w, pl2), 0);
}

TEST_F(SetupTest, EachPoolIsCheckedToItsLastRecord) {
    PL_DATA* pl = load(FT_RAVO);
    // Descriptions of n base (or around) vertices, all naming vertex 0.
    static int8_t zeros[MIME_AROUND_POOL + 1] = {};
    static uint8_t moves[MIME_AROUND_POOL + MIME_BASE_POOL + 2] = {};
    static float rates[MIME_BASE_POOL + 1][3] = {};
    static MIME_AROUND_DATA arounds[MIME_AROUND_POOL + 1];
    for (MIME_AROUND_DATA& a : arounds) a = {0, -1, -1, 0, 0};
    auto description = [&](int b, int a) {
        return MIME_DATA{1, uint8_t(b), uint8_t(a), 0, zeros, nullptr, rates, arounds, moves, {}, {}};
    };
    struct Case {
        int first, second;  // base vertices of two accessories set up in turn
        bool around;        // the counts are around vertices instead
        int secondResult;
    };
    const Case cases[] = {
        {MIME_BASE_POOL, 0, false, 0},      // the base pool filled exactly
        {MIME_BASE_POOL, 1, false, -1},     // one base record too many
        {100, 12, false, 0},
        {100, 13, false, -1},
        {252, 0, true, 0},                  // around pool exactly full
        {200, 53, true, -1},                // one around record too many
    };
    for (const Case& c : cases) {
        mimePoolReset(0);
        MIME_WORK w;
        const MIME_DATA d1 = c.around ? description(0, c.first) : description(c.first, 0);
        const MIME_DATA d2 = c.around ? description(0, c.second) : description(c.second, 0);
        ASSERT_EQ(mimeDataInit(&d1, &w, pl), 0) << c.first;
        const PoolUse mid = use(0);
        EXPECT_EQ(mimeDataInit(&d2, &w, pl), c.secondResult) << c.first << " + " << c.second;
        if (c.secondResult != 0) {
            EXPECT_EQ(use(0), mid);
        }
    }
    // The triangle rows are counted for base and around vertices together.
    mimePoolReset(0);
    MIME_WORK w;
    const MIME_DATA big = description(MIME_BASE_POOL, MIME_AROUND_POOL);
    EXPECT_EQ(mimeDataInit(&big, &w, pl), 0);  // 364 rows: exactly full
    const MIME_DATA one = description(0, 0);
    EXPECT_EQ(mimeDataInit(&one, &w, pl), 0);  // nothing more needed
}

TEST_F(SetupTest, VertexNumbersOutsideTheMeshAreRefused) {
    PL_DATA* pl = load(FT_RAVO);
    const NGR_PART* m = mesh(pl, 52);
    const int8_t outside[] = {int8_t(m->vertex_num)};
    const int8_t negative[] = {-3};
    const int8_t inside[] = {0};
    const uint8_t moveOut[] = {uint8_t(m->vertex_num)};
    const uint8_t moveIn[] = {0};
    const float rate[1][3] = {{1, 1, 1}};
    const MIME_AROUND_DATA badLink[] = {{0, int8_t(m->vertex_num), -1, 1, 0}};
    struct Case {
        const char* what;
        MIME_DATA d;
    };
    const Case cases[] = {
        {"base", {52, 1, 0, 0, outside, nullptr, rate, nullptr, moveIn, {}, {}}},
        {"negative base", {52, 1, 0, 0, negative, nullptr, rate, nullptr, moveIn, {}, {}}},
        {"keep", {52, 1, 0, 0, inside, outside, rate, nullptr, moveIn, {}, {}}},
        {"move", {52, 1, 0, 0, inside, nullptr, rate, nullptr, moveOut, {}, {}}},
        {"link", {52, 0, 1, 0, nullptr, nullptr, nullptr, badLink, moveIn, {}, {}}},
        {"no mesh", {0, 1, 0, 0, inside, nullptr, rate, nullptr, moveIn, {}, {}}},
    };
    for (const Case& c : cases) {
        MIME_WORK w;
        EXPECT_EQ(mimeDataInit(&c.d, &w, pl), -1) << c.what;
        EXPECT_EQ(w.part, nullptr) << c.what;
        EXPECT_EQ(use(0), (PoolUse{0, 0, 0, 0})) << c.what;
    }
}

// A fan of 20 triangles around vertex 0, on a one-part model of its own.
TEST_F(SetupTest, AVertexUsedByMoreThanSixteenTrianglesKeepsTheFirstSixteen) {
    content::ScenePart fan;
    fan.vertices.push_back({0, 0, 0});
    for (int i = 0; i <= 20; ++i) fan.vertices.push_back({std::cos(0.3f * float(i)), std::sin(0.3f * float(i)), 0});
    for (int i = 0; i < 20; ++i) fan.vertexIndex.push_back({0, int16_t(i + 1), int16_t(i + 2)});
    fan.colorIndex.assign(20, 0);
    fan.colorFlag = 1;
    fan.colors.push_back({200, 200, 200});
    content::finishPart(fan);
    content::Scene scene;
    scene.parts.push_back(fan);
    ASSERT_TRUE(content::saveFile(data->path() + "/BIN/accfan.bin", content::writeScene(scene)));
    const int id = NgrReadSceneInfBin(".\\BIN\\accfan.bin");
    ASSERT_GE(id, 0);

    static int32_t channels = 1, parts = 2;
    static const MT_PART rows[2] = {{0, 2, -1, 0, 0, 0}, {1, 3, 0, 0, 0, 0}};
    static const uint8_t chield[] = {0, 255};
    static const uint8_t change[] = {0, 1};
    static const MT_TREE tree{&channels, &parts, rows, nullptr, nullptr, nullptr, chield, change};
    static MT_DATA mt;
    ASSERT_EQ(MTSetupModel(&mt, &tree, id, "fan"), 0);
    PL_DATA pl{};
    pl.motion = &mt;

    const int8_t base[] = {0};
    const uint8_t move[] = {0, 5};
    const float rate[1][3] = {{1, 1, 1}};
    const MIME_AROUND_DATA around[] = {{5, 0, -1, 1, 0}};
    const MIME_DATA d{1, 1, 1, 0, base, nullptr, rate, around, move, {}, {}};
    MIME_WORK w;
    ASSERT_EQ(mimeDataInit(&d, &w, &pl), 0);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(w.triRow[0][k], k);
    EXPECT_EQ(w.triRow[0][16], -1);
    // Vertex 5 is used by triangles 3 and 4.
    EXPECT_EQ(w.triRow[1][0], 3);
    EXPECT_EQ(w.triRow[1][1], 4);
    EXPECT_EQ(w.triRow[1][2], -1);
    int n = 0;
    while (w.triList[n] >= 0) ++n;
    EXPECT_EQ(n, 16);
}

}  // namespace

}  // namespace setup_test
