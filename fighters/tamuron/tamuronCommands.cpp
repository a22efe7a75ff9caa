// Tamuron's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
#include "fighters/tamuron/tamuronCommands.h"

#include "fighters/commands.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/plctrl.h"
#include "state/actions/tamuronActions.h"
#include "state/records.h"

namespace tamuronCommandsLocal {
namespace {

// Talismans thrown that the formation can gather.
bool talismansOut(const PL_DATA* pl) { return renenfuWork[commandSide(pl)].renenfuNum2 != 0; }
// The rosary is at rest on him.
bool rosaryResting(const PL_DATA* pl) {
    const FA_DATA* fa = kouraijyuWork[commandSide(pl)].jyuzuFA;
    return fa && fa->priv[0] == JYUZU_REST;
}
// Fewer than five talismans out.
bool talismanFree(const PL_DATA* pl) { return renenfuWork[commandSide(pl)].renenfuNum < 5; }

constexpr CMD_ROW kWeak[CMD_ROW_NUM] = {
    {CMD_66, {{TAMURON_GOHOUJIN, TAMURON_GOHOUJIN_COST, talismansOut, -1}}},
    {CMD_236, {{TAMURON_KOURAIJYU, TAMURON_KOURAIJYU_COST, rosaryResting, -1}}},
    {CMD_46, {{TAMURON_RENENFU, TAMURON_RENENFU_COST, talismanFree, -1}}},
    CMD_ROWS_END,
    CMD_ROWS_END,
};

constexpr CMD_ROW kStrong[CMD_ROW_NUM] = {
    {CMD_466, {{TAMURON_JUBAKUSATSU, TAMURON_JUBAKUSATSU_COST, nullptr, -1}}},
    {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST, nullptr, -1}}},
    {CMD_46, {{TAMURON_KONGOURIN, TAMURON_KONGOURIN_COST, nullptr, -1}}},
    CMD_ROWS_END,
    CMD_ROWS_END,
};

}  // namespace
}  // namespace tamuronCommandsLocal

const FIGHTER_COMMANDS tamuronCommands{tamuronCommandsLocal::kWeak, tamuronCommandsLocal::kStrong, nullptr};
