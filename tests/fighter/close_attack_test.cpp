// Every fighter's weak and strong attack reaches an opponent standing close in
// front of him and hits: the stand-in motions bring each fighter's attack part
// (his hand, forearm or foot) onto the line to the opponent while the attack
// is active.
#include <string>

#include "fighters/fighters.h"
#include "own_script_fight.h"
#include "player/plsub.h"

namespace close_attack_test {

namespace {

class CloseAttack : public ftest::OwnScriptFight, public ::testing::WithParamInterface<int> {};

TEST_P(CloseAttack, WeakAndStrongAttacksHitAtCloseRange) {
    const int who = GetParam();
    for (const uint16_t attack : {ACT_ATTACK_W, ACT_ATTACK_S}) {
        SCOPED_TRACE(attack == ACT_ATTACK_W ? "weak" : "strong");
        start(who, who == FT_RAVO ? FT_FENRO : FT_RAVO);
        apart(300.0f);
        steps(10);
        const int16_t vital = pl2data.vital;
        press(pl1data, attack);
        bool hit = false;
        for (int i = 0; i < 40 && !hit; ++i) {
            step();
            hit = pl2data.vital < vital;
        }
        EXPECT_TRUE(hit) << "the attack lands";
        TearDown();
        SetUp();
    }
}

std::string fighterName(const ::testing::TestParamInfo<int>& i) { return "Fighter" + std::to_string(i.param); }

INSTANTIATE_TEST_SUITE_P(EveryFighter, CloseAttack, ::testing::Range(0, FIGHTER_NUM), fighterName);

}  // namespace

}  // namespace close_attack_test
