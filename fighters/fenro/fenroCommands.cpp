// Fenro's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
#include "fighters/fenro/fenroCommands.h"

#include "fighters/commands.h"
#include "moves/fenro/fenroMoves.h"
#include "player/plctrl.h"
#include "state/actions/fenroActions.h"
#include "state/records.h"

namespace fenroCommandsLocal {
namespace {

bool noBubbleMine(const PL_DATA* pl) { return !bubbleMineWork[commandSide(pl)].bubbleMineFlag; }

constexpr CMD_ROW kWeak[CMD_ROW_NUM] = {
    {CMD_466, {{FENRO_BUBBLE_MINE, FENRO_BUBBLE_MINE_COST, noBubbleMine, -1}}},
    {CMD_236, {{FENRO_LIQUID_TEETH, FENRO_LIQUID_TEETH_COST, nullptr, -1}}},
    {CMD_46, {{FENRO_AQUA_SPLASH, FENRO_AQUA_SPLASH_COST, nullptr, -1}}},
    CMD_ROWS_END,
    CMD_ROWS_END,
};

constexpr CMD_ROW kStrong[CMD_ROW_NUM] = {
    {CMD_466, {{FENRO_SERPENT_PRESS, FENRO_SERPENT_PRESS_COST, nullptr, -1}}},
    {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST, nullptr, -1}}},
    {CMD_236, {{FENRO_AQUA_GIMLET, FENRO_AQUA_GIMLET_COST, nullptr, -1}}},
    {CMD_46, {{FENRO_HYDRO_BLADE, FENRO_HYDRO_BLADE_COST, nullptr, -1}}},
    CMD_ROWS_END,
};

}  // namespace
}  // namespace fenroCommandsLocal

const FIGHTER_COMMANDS fenroCommands{fenroCommandsLocal::kWeak, fenroCommandsLocal::kStrong, nullptr};
