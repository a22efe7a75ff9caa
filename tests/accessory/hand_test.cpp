// Hand models: the shown model per hand, the flags of the parts, the immediate
// computation of a new model and the refusals.
#include "acc_fixture.h"

namespace hand_test {

namespace {

using namespace acctest;

using HandTest = AccData;

TEST_F(HandTest, ModelsTakeTheirBaseHandsPlaceAndSwapByFlags) {
    PL_DATA* pl = load(FT_NESSA, 1);
    MT_DATA* mt = pl->motion;
    const int16_t* right = changeRHandDataTbl[FT_NESSA];
    EXPECT_EQ(maxItemNum[1][0], 12);
    EXPECT_EQ(maxItemNum[1][1], 12);
    EXPECT_EQ(nowHandData[1][0], 0);
    // Every model row takes the base hand's transform sources.
    for (int k = 1; k < maxItemNum[1][0]; ++k) {
        const MT_PART& a = mt->mtd[mt->change[right[0]]];
        const MT_PART& b = mt->mtd[mt->change[right[k]]];
        EXPECT_EQ(b.trans, a.trans);
        EXPECT_EQ(b.rotate, a.rotate);
        EXPECT_EQ(b.scale, a.scale);
    }
    EXPECT_EQ(changeHandPart(pl, 0), 3);  // already shown: both bits, nothing changes
    EXPECT_EQ(flagsOf(pl, right[0]), MT_OPAQUE | MT_LINK);

    EXPECT_EQ(changeHandPartCore(pl, 0, 1), 1);
    EXPECT_EQ(flagsOf(pl, right[0]), MT_LINK);  // the base hand stays computed
    EXPECT_EQ(flagsOf(pl, right[1]), MT_OPAQUE | MT_LINK);
    // The new model has its matrix at once: where the base hand is.
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(mt->pos[right[1]][j], mt->pos[right[0]][j], 1e-3);
    EXPECT_EQ(changeHandPartCore(pl, 0, 2), 1);
    EXPECT_EQ(flagsOf(pl, right[1]), 0);
    EXPECT_EQ(flagsOf(pl, right[2]), MT_OPAQUE | MT_LINK);
    EXPECT_EQ(changeHandPart(pl, 0), 3);
    EXPECT_EQ(flagsOf(pl, right[2]), 0);
    EXPECT_EQ(flagsOf(pl, right[0]), MT_OPAQUE | MT_LINK);
    EXPECT_EQ(nowHandData[1][0], 0);
    EXPECT_EQ(nowHandData[1][1], 0);
}

TEST_F(HandTest, AModelBeyondAHandsListIsRefused) {
    PL_DATA* pl = load(FT_RAVO);
    struct Case {
        int hand, model, result;
    };
    for (const Case c : {Case{0, 12, 0}, Case{1, 12, 0}, Case{0, -1, 0}, Case{1, 11, 2}, Case{0, 11, 1}, Case{2, 1, 0}})
        EXPECT_EQ(changeHandPartCore(pl, c.hand, c.model), c.result) << c.hand << " " << c.model;
    // With a shorter left list, a model only the right hand has moves that one.
    maxItemNum[0][1] = 3;
    EXPECT_EQ(changeHandPart(pl, 5), 1);
    EXPECT_EQ(nowHandData[0][0], 5);
    EXPECT_EQ(nowHandData[0][1], 11);
    // A new model load resets both hands.
    initHandPart(pl);
    EXPECT_EQ(nowHandData[0][0], 0);
    EXPECT_EQ(maxItemNum[0][1], 12);
}

}  // namespace

namespace {

using namespace acctest;

TEST_F(HandTest, EveryModelHasTheHandModelsItsListsName) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int costume = 0; costume < (f == FT_ONDREI ? 4 : 2); ++costume) {
            PL_DATA* pl = load(f, 0, costume);
            for (const int16_t* list : {changeRHandDataTbl[f], changeLHandDataTbl[f]}) {
                int n = 0;
                for (; list[n] >= 0; ++n) {
                    MT_DATA* mt = pl->motion;
                    EXPECT_NE(mt->mtd[mt->change[list[n]]].part, 0) << f << " " << list[n];
                    EXPECT_EQ(flagsOf(pl, list[n]), n == 0 ? MT_OPAQUE | MT_LINK : 0) << f << " " << list[n];
                }
                EXPECT_GE(n, 12) << f;  // hand models up to 11 are asked for
            }
            TearDown();
            SetUp();
        }
}

}  // namespace

}  // namespace hand_test
