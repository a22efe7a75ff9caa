// Brond's own actions: the machine gun (his normal shot; the towed missile is
// a row of his table, brond.cpp), the fan, the rocket fist with its
// follow-ups, the missile salvo, the plasma cannon, the cracker and his throw;
// and the cartridges his guns eject.
#pragma once

#include <cstdint>

#include "effect/Effect.h"

struct PL_DATA;

// SHOOT_W: a burst of up to five bullets (row 0), one every four frames from the
// motion's release key, as many as slots could be had; the lever steers him.
void machineGun(PL_DATA* pl);
// SPECIAL1: the fan (row 62) for 400.
void stan(PL_DATA* pl);
// SPECIAL2: the rocket fist (row 69) for 300, kept in the held slot; a strong
// press with a lever roll at its 0x40 key orders the second strike, a weak one at
// its 0x80 key the wire boost (SPECIAL6); the fist back, the catch (SPECIAL3).
void boost0(PL_DATA* pl);
// SPECIAL3 / SPECIAL8: the fist caught again.
void boost1(PL_DATA* pl);
// SPECIAL4: the pull toward the opponent the second strike hooked (300); close
// enough, the pile driver (SPECIAL5).
void pile0(PL_DATA* pl);
void pile1(PL_DATA* pl);
// SPECIAL6 / SPECIAL7: the second fist (300) and the wait for it.
void wboost0(PL_DATA* pl);
void wboost1(PL_DATA* pl);
// SPECIAL9: the missile salvo (row 65) for 800.
void missile(PL_DATA* pl);
// SPECIAL10: the plasma cannon (row 63) for 450, held while it lives.
void cannon(PL_DATA* pl);
// SPECIAL11: the cracker (row 121) for 400.
void cracker(PL_DATA* pl);

namespace brondScript {
// THROW0 / THROW1: the throw: the victim held on his arm and beaten.
void throw_(PL_DATA* pl);
}  // namespace brondScript

// ---- the ejected cartridges ------------------------------------------------------------

constexpr int CARTRIDGE_NUM = 16;
enum : uint8_t { CARTRIDGE_FREE = 0, CARTRIDGE_NEW = 1, CARTRIDGE_FALLING = 2 };
// One ejected cartridge.
struct CARTRIDGE {
    uint8_t state;      // CARTRIDGE_*
    float x, y;
    float speedX, speedY;
    EFF_WORK effect;    // its sprite
};
// Each side's cartridges, animated by that side's cartridge process.
extern CARTRIDGE cartridge[2][CARTRIDGE_NUM];
// The side's cartridge process (type 41) for the match, unless one already
// animates that side's pool; false when none was made.
bool startCartridges(PL_DATA* pl);
