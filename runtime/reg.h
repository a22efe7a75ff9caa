// Settings, ranking, unlock flags, display device and key assignment, kept in the
// persistent store under the product key "Software\QUELT\KS3030".
//
// Every group follows one pattern: load (a missing group is deleted and created
// anew with its defaults, which also fill the record in memory), save (recreate
// when missing, then write) and create-with-defaults. Each create and each save
// reaches the disk as one atomic write of the whole group (a store batch), so a
// crash or a kill never leaves a group with some of its values. A load writes
// nothing but a group it has to create. A value that is missing or does not fit
// leaves its field as it was (0 at start-up for GameSetting; the unlock flags
// start at 0), but where that would break the game: loaded values are checked,
// and a value outside its range (a rounds-to-win count or round time of 0, say)
// is replaced by its default, as is a missing key or button word, so a damaged
// store cannot feed the game a round clock it has no table entry for or leave
// a player without keys. Whatever a load keeps or replaces so is reported once,
// naming the store's file, and so is a group missing from a file that was there.
#pragma once

#include <cstddef>
#include <climits>
#include <cstdint>

#include "platform/store.h"
#include "runtime/sysram.h"

// ---- keys ----------------------------------------------------------------------------
#define REG_KEY_PRODUCT "Software\\QUELT\\KS3030"
#define REG_KEY_SETTING REG_KEY_PRODUCT "\\Setting"
#define REG_KEY_RANKING REG_KEY_PRODUCT "\\Ranking"
#define REG_KEY_SPFLAGS REG_KEY_PRODUCT "\\SpFlags"
#define REG_KEY_DEVICE REG_KEY_PRODUCT "\\Device"
#define REG_KEY_INPUTDEVICE REG_KEY_PRODUCT "\\InputDevice"

// ---- the settings list (runtime/settingList.h) -------------------------------------------
#define KS_SETTING_INDEX(index, name, def, lo, hi, where, added) index,
enum { KS_SETTING_ROWS(KS_SETTING_INDEX) SETTING_COUNT };
enum { KS_SPFLAG_ROWS(KS_SETTING_INDEX) SPFLAG_COUNT };
#undef KS_SETTING_INDEX

struct SETTING_ROW {
    const char* name;
    int32_t value;  // the default
    int32_t lo, hi;
    uint8_t SYSTEM_RAM::*block;  // null: not in the settings block
    int32_t blockAdd;            // added to the value copied into the block
};

#define KS_SETTING_BLOCK_AT(byte, field) &SYSTEM_RAM::field
#define KS_SETTING_BLOCK_NOWHERE nullptr
#define KS_SETTING_ROW(index, name, def, lo, hi, where, added) \
    SETTING_ROW{name, def, lo, hi, KS_SETTING_BLOCK_##where, added},
inline constexpr SETTING_ROW kSettingRows[SETTING_COUNT] = {KS_SETTING_ROWS(KS_SETTING_ROW)};
inline constexpr SETTING_ROW kSpFlagRows[SPFLAG_COUNT] = {KS_SPFLAG_ROWS(KS_SETTING_ROW)};
#undef KS_SETTING_ROW
#undef KS_SETTING_BLOCK_NOWHERE
#undef KS_SETTING_BLOCK_AT

// The two groups of the list, with their keys and group names.
enum { GROUP_SETTING, GROUP_SPFLAGS, SETTING_GROUP_COUNT };
struct SETTING_GROUP {
    const char* key;    // REG_KEY_SETTING, REG_KEY_SPFLAGS
    const char* group;  // "Setting", "SpFlags"
    const SETTING_ROW* rows;
    int count;
};
inline constexpr SETTING_GROUP kSettingGroups[SETTING_GROUP_COUNT] = {
    {REG_KEY_SETTING, "Setting", kSettingRows, SETTING_COUNT},
    {REG_KEY_SPFLAGS, "SpFlags", kSpFlagRows, SPFLAG_COUNT},
};

// ---- game settings ("Setting": ten DWORDs) ------------------------------------------------
struct INITIAL_VALUE {
    const char* name;
    int32_t value;
};

// The ten settings in the list's order; 0 until regLoadSetting runs.
extern int32_t GameSetting[SETTING_COUNT];
// Value names and defaults, in the same order (the list's).
extern const INITIAL_VALUE InitialValue[SETTING_COUNT];

// A value missing from a stored group, or not a dword, leaves its field as it
// was (regLoadRows); nothing is written.
int regLoadSetting();         // 0; -1 when the group had to be recreated and that failed
int regSaveSetting();         // 0; -1 recreate failed, -2 reopen failed, -3 a value write failed
int regNewSetting();          // 0; -1 cannot create, -2 not newly created, -3 a value write failed
void regSetDeffaultSetting();  // GameSetting = the defaults

// ---- ranking ("Ranking": one 312-byte binary value "ranking") -------------------------------
enum { RANK_FIGHTERS = 13, RANK_PLACES = 3, RANK_DATA_SIZE = 312 };

// One place: up to three characters of initials with their NUL (name entry
// writes 'A'..'Z', '0'..'9', '?' and space; a stored place may hold anything
// the ranking font skips), and the clear time: frames in bits 0..30, bit 31
// the marker that ranks a time below an equal one without it. Stored as 4 name
// bytes and an unsigned 32-bit little-endian time.
struct RANK_ENTRY {
    char name[4];
    uint32_t time;
};
enum : uint32_t { RANK_TIME_MARKER = 0x80000000u, RANK_TIME_FRAMES = 0x7FFFFFFFu };

// Fighters in roster order, places best first. Fighter f, place k is stored at
// byte 24 f + 8 k of the value.
struct RANK_DATA {
    RANK_ENTRY entry[RANK_FIGHTERS][RANK_PLACES];
};
static_assert(sizeof(RANK_DATA) == RANK_DATA_SIZE, "the ranking is 312 bytes");

// Holds the default table until regLoadRanking replaces it.
extern RANK_DATA rankData;

// Loads the stored table: the stored bytes laid over the default table (a short
// value fills only its first bytes), every place kept as stored but one that
// would break name entry or the screens (regDecodeRanking). A value that is
// missing, of another type or longer than the table gives the default table:
// left as it was, the table would be all zero, which no clear time beats, and
// no name would ever be entered again. Every repair is reported once, naming
// the file; the stored value stays as it is until a name entry saves a new one.
int regLoadRanking();        // codes as regLoadSetting
int regSaveRanking();        // codes as regSaveSetting
int regNewRanking();         // codes as regNewSetting
void regSetDefaultRanking();  // every fighter: "QUE" 36000, "LTC" 72000, "MEV" 108000

// True for the initials name entry replaces by "AAA": "KKK", "SEX", the empty
// name and names of spaces only.
bool regRankNameRefused(const char* name);
// Whether a new clear time takes a place holding `old`, as name entry decides:
// a shorter time does, an equal one too unless only the new one has the marker.
bool regRankBeats(uint32_t time, uint32_t old);
// Whether two neighbouring places are out of the order name entry keeps them
// in: the lower beats the upper, which does not beat it back.
bool regRankOutOfOrder(const RANK_ENTRY& up, const RANK_ENTRY& down);
// Why a place cannot stand as it is (a clear time of 0, which no time beats;
// initials without their NUL, which a reader of the name would run past), or null.
const char* regRankPlaceFault(const RANK_ENTRY& e);
// The same for a fighter's three places, and "places out of order", or null.
const char* regRankRowFault(const RANK_ENTRY row[RANK_PLACES]);

// What decoding a stored ranking mended, place by place (bit 3 f + k: place k
// of fighter f).
struct RANK_REPAIR {
    uint64_t replaced = 0;    // a clear time of 0: the default place took it
    uint64_t terminated = 0;  // initials without their NUL: the fourth byte became it
    uint32_t sorted = 0;      // bit f: fighter f's places were put in order
};
// The ranking as stored (312 bytes) and back. Decoding lays the first `size`
// bytes (at most 312) over `data`'s own image and keeps every place as it
// stands, initials the name-entry set lacks or refuses among them (the ranking
// font skips what it lacks), but for these mends: a place whose clear time is 0
// (no time beats it, so name entry would never open) takes its default place
// ("QUE" 36000, "LTC" 72000, "MEV" 108000); initials without a NUL in their
// four bytes keep their first three and end there; the bytes after a name's NUL
// are cleared; and each fighter's places are put in order: name entry gives a
// new time the first place it beats and moves the rest down, which on places
// out of order would drop a better time.
void regEncodeRanking(const RANK_DATA& data, uint8_t out[RANK_DATA_SIZE]);
RANK_REPAIR regDecodeRanking(const uint8_t* in, size_t size, RANK_DATA* data);

// ---- install folder and the other values ----------------------------------------------
enum { REG_PATH_MAX = 260 };  // bytes of the install-folder buffer, NUL included

// Copies the install folder, ending in a separator, into `buffer` (REG_PATH_MAX
// bytes): the stored "DestDir" when there is one that fits, otherwise the data
// folder (plat::dataDir()). 0; 1 for a null buffer; 2 when nothing fits.
int regInstallDir(char* buffer);
// Deletes the Setting and Ranking keys; 1 when the ranking key cannot be deleted.
int regDeleteAll();
// Writes "spflag" = 1 under Setting (after a cleared game); -1 when the key cannot be opened.
int regCreateSpflag();
// 1 when the hidden invincibility value exists under Setting with at most 4 bytes.
int regGetMuteki();

// Creates every group the store lacks, with its defaults, in one atomic write: the
// first start writes its whole store at once, and a store that lost groups gets
// them back together. The records in memory are left as they are. 0; 1 when the
// write failed (the groups are then made one by one as they are loaded).
int regCreateMissingGroups();

// ---- unlock flags ("SpFlags", rows of the list above) ---------------------------------------

int regLoadSpFlags(int32_t flags[SPFLAG_COUNT]);  // 0; 1 when recreating failed
int regSaveSpFlags(int32_t flags[SPFLAG_COUNT]);  // 0; 1 recreate failed, 2 reopen failed, 4 a write failed
int regNewSpFlags(int32_t flags[SPFLAG_COUNT]);   // 0; 1 cannot create, 2 not new, 4 a write failed

// ---- display device ("Device") ---------------------------------------------------------------
// The name holds UTF-8; the default alone is 72 bytes, so the field is 128 bytes wide.
enum { DEVICE_NAME_SIZE = 128 };
extern const char* const DEFAULT_DEVICE_NAME;  // "ﾌﾟﾗｲﾏﾘ ﾃﾞｨｽﾌﾟﾚｲ ﾄﾞﾗｲﾊﾞ (display)"

struct DEVICE_DATA {
    char name[DEVICE_NAME_SIZE];  // "DDevice", NUL-terminated
    int32_t windowMode;           // "WindowMode": 0 full screen, 1 a window
    int32_t windowSize;           // "WindowSize": 0 or 1
};

// 0; 1 when recreating failed. A value that is missing or does not fit leaves
// its field as the record had it, but a name the display set-up cannot use
// (empty, unterminated) gives the default name.
int regLoadDevice(DEVICE_DATA* dev);
// 0; 1 recreate failed, 2 reopen failed, 3 "DDevice", 4 "WindowMode", 5 "WindowSize" write failed
int regSaveDevice(DEVICE_DATA* dev);
int regNewDevice(DEVICE_DATA* dev);  // 0; 1 cannot create, 2 not new, then 3, 4, 5 as above

// ---- key and button assignment ("InputDevice") ---------------------------------------------
// Stick, buttons and start word of each player, decoded by SetupDIConfig (runtime/di.h).
enum { IN_STICK1, IN_STICK2, IN_BUTTON1, IN_BUTTON2, IN_START1, IN_START2, INPUT_WORD_COUNT };

// 0; 1 when recreating failed. A word missing from the stored group, or not a
// dword, takes its default: the caller's array is never left partly unset, and
// a word of 0 would hand the player's keys to a joystick there may not be.
int regLoadInputDevice(uint32_t words[INPUT_WORD_COUNT]);
int regSaveInputDevice(uint32_t words[INPUT_WORD_COUNT]);  // 0; 1, 2 as above, 4 a write failed
int regNewInputDevice(uint32_t words[INPUT_WORD_COUNT]);   // 0; 1 cannot create, 2 not new, 4 a write failed
// Arrow keys, Z guard, X weak, C strong, S start for both players; the store is not touched.
void regDefaultInputDevice(uint32_t words[INPUT_WORD_COUNT]);

// ---- shared by the reg units ---------------------------------------------------------------
// One atomic write for what is changed while it lives: commit() writes it (the
// store's result); destroyed without commit() the changes are undone.
class RegBatch {
public:
    RegBatch() { plat::storeBeginBatch(); }
    ~RegBatch() {
        if (open_) plat::storeEndBatch(false);
    }
    RegBatch(const RegBatch&) = delete;
    RegBatch& operator=(const RegBatch&) = delete;
    int commit() {
        open_ = false;
        return plat::storeEndBatch(true);
    }

private:
    bool open_ = true;
};

// Deletes `path` and creates it anew: 0; 1 when it cannot be created; 2 when the key
// was there already (it could not be deleted). The key is open only on 0.
int regRecreateKey(const char* path, plat::StoreKey* key);
// Reads a DWORD value into *field; a value that is missing or not a DWORD leaves the
// field alone. True when read.
bool regReadDword(const plat::StoreKey& key, const char* name, int32_t* field);
bool regReadDword(const plat::StoreKey& key, const char* name, uint32_t* field);
// Writes every row of `group` from `values`; false when one cannot be written.
bool regWriteRows(const plat::StoreKey& key, const SETTING_GROUP& group, const int32_t* values);
// Reads every row of `group` into `values`: a value that is missing or not a
// DWORD leaves its field as it was; then a field outside its row's range takes
// the row's default (regCheckRange). Each is reported once; nothing is written.
void regLoadRows(const plat::StoreKey& key, const SETTING_GROUP& group, int32_t* values);
// Reports a group the store file lacks (once, naming the file) when the store was
// read from a file: a file cut short loses its last groups.
void regReportMissing(const char* path);
// Replaces *field by `def` (reported once, naming the file) when it lies outside lo..hi.
void regCheckRange(const char* group, const char* name, int32_t* field, int32_t lo, int32_t hi, int32_t def);
// Says once that value `name` of `group` was not read (`why`: "is missing", "is
// not a dword") and what *field is then: as it was, or `def` when it was
// outside lo..hi.
void regKeepField(const char* group, const char* name, const char* why, int32_t* field, int32_t lo, int32_t hi,
                  int32_t def);
