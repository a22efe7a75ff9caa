// Tamuron's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
#include "fighters/tamuron/tamuronCommands.h"

#include "fighters/commands.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/plctrl.h"
#include "state/actions/tamuronActions.h"
#include "state/records.h"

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

}  // namespace

const FIGHTER_COMMANDS tamuronCommands{
    .weak = {{CMD_66, {{TAMURON_GOHOUJIN, TAMURON_GOHOUJIN_COST, talismansOut}}},
             {CMD_236, {{TAMURON_KOURAIJYU, TAMURON_KOURAIJYU_COST, rosaryResting}}},
             {CMD_46, {{TAMURON_RENENFU, TAMURON_RENENFU_COST, talismanFree}}}},
    .strong = {{CMD_466, {{TAMURON_JUBAKUSATSU, TAMURON_JUBAKUSATSU_COST}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_46, {{TAMURON_KONGOURIN, TAMURON_KONGOURIN_COST}}}},
};
