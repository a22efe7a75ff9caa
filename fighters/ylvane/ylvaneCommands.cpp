// Ylvane's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of her moves it asks for.
#include "fighters/ylvane/ylvaneCommands.h"

#include "fighters/commands.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/plctrl.h"
#include "state/actions/ylvaneActions.h"
#include "state/records.h"

namespace ylvaneCommandsLocal {
namespace {

bool noFlameChaser(const PL_DATA* pl) { return !flameChaserWork[commandSide(pl)].flameChaserFlag; }

constexpr CMD_ROW kWeak[CMD_ROW_NUM] = {
    {CMD_466, {{YLVANE_FLAME_CHASER, YLVANE_FLAME_CHASER_COST, noFlameChaser, -1}}},
    {CMD_236, {{YLVANE_BOMBER, YLVANE_BOMBER_COST, nullptr, -1}}},
    {CMD_46, {{YLVANE_SPARK_RAIN, YLVANE_SPARK_RAIN_COST, nullptr, -1}}},
    CMD_ROWS_END,
    CMD_ROWS_END,
};

constexpr CMD_ROW kStrong[CMD_ROW_NUM] = {
    {CMD_466, {{YLVANE_ATOMIC_BURNER, YLVANE_ATOMIC_BURNER_COST, nullptr, -1}}},
    {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST, nullptr, -1}}},
    {CMD_236, {{YLVANE_HYPER_NAPALM, YLVANE_HYPER_NAPALM_COST, nullptr, -1}}},
    {CMD_46, {{YLVANE_FLARE_BLAST, YLVANE_FLARE_BLAST_COST, nullptr, -1}}},
    CMD_ROWS_END,
};

}  // namespace
}  // namespace ylvaneCommandsLocal

const FIGHTER_COMMANDS ylvaneCommands{ylvaneCommandsLocal::kWeak, ylvaneCommandsLocal::kStrong, nullptr};
