// Settings, ranking, unlock flags, display device and key assignment, kept in the
// persistent store under the product key "Software\QUELT\KS3030".
//
// Every group follows one pattern: load (a missing group is deleted and created
// anew with its defaults, which also fill the record in memory), save (recreate
// when missing, then write) and create-with-defaults. Each create and each save
// reaches the disk as one atomic write of the whole group (a store batch), so a
// crash or a kill never leaves a group with some of its values. Loaded values are checked:
// a value outside its range is replaced by its default, so a hand-edited or
// damaged store cannot feed the game a round clock or a rounds-to-win count it
// has no table entry for. Whatever is replaced is reported once, naming the
// store's file, and so is a group missing from a file that was there.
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

// ---- the settings list ----------------------------------------------------------------------
// Every DWORD setting the game keeps in the groups "Setting" and "SpFlags", one
// row each: its index, value name, default, the range a loaded value must lie in
// (outside it the default is used), and the field of the settings block
// (runtime/sysram.h) that start-up copies it into, with what is added on the
// way (null: loaded, not used). The store, the settings block, the README's
// "Settings" table check and the tests read these rows; a new setting is one
// row, and a row with a field left out does not compile.
//   X(index, name, default, lo, hi, block field, added)
#define KS_SETTING_ROWS(X)                                                                        \
    X(SET_DIFFICULTY, "Difficulty", 4, 0, 7, &SYSTEM_RAM::difficulty, 0)   /* the CPU tables */     \
    X(SET_VS_CPU, "VS_CPU", 2, 1, 5, &SYSTEM_RAM::vsCpu, 0)               /* the win marks */      \
    X(SET_VS_HUMAN, "VS_HUMAN", 2, 1, 5, &SYSTEM_RAM::vsHuman, 0)                                  \
    X(SET_TIME_LIMIT, "TimeLimit", 2, 1, 4, &SYSTEM_RAM::roundTime, -1)   /* 45, 60, 80, 99 s */    \
    X(SET_VOL_SE, "VOL_SE", 100, 0, 255, &SYSTEM_RAM::volSe, 0)                                    \
    X(SET_VOL_BGM, "VOL_BGM", 100, 0, 255, &SYSTEM_RAM::volBgm, 0)                                 \
    X(SET_STEREO, "STEREO", 1, 0, 1, nullptr, 0)                                                   \
    X(SET_USE_CDDA, "USE_CDDA", 0, 0, 1, nullptr, 0)                                               \
    X(SET_DEMOSOUND, "DEMOSOUND", 1, 0, 255, &SYSTEM_RAM::demoSound, 0)  /* low nibble 0: silent */ \
    X(SET_VERSION, "Version", 100, INT32_MIN, INT32_MAX, nullptr, 0)
// The unlock flags: story mode and the three hidden fighters.
#define KS_SPFLAG_ROWS(X)                                              \
    X(SPF_STORY, "Story", 1, 0, 1, &SYSTEM_RAM::storyUnlocked, 0)      \
    X(SPF_ZHAL, "Zhal", 0, 0, 1, &SYSTEM_RAM::zhalUnlocked, 0)         \
    X(SPF_SOLEN, "Solen", 0, 0, 1, &SYSTEM_RAM::solenUnlocked, 0)      \
    X(SPF_RAVO, "Ravo", 0, 0, 1, &SYSTEM_RAM::ravoUnlocked, 0)

#define KS_SETTING_INDEX(index, name, def, lo, hi, field, added) index,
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

#define KS_SETTING_ROW(index, name, def, lo, hi, field, added) SETTING_ROW{name, def, lo, hi, field, added},
inline constexpr SETTING_ROW kSettingRows[SETTING_COUNT] = {KS_SETTING_ROWS(KS_SETTING_ROW)};
inline constexpr SETTING_ROW kSpFlagRows[SPFLAG_COUNT] = {KS_SPFLAG_ROWS(KS_SETTING_ROW)};
#undef KS_SETTING_ROW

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

// A value missing from a stored group takes its default, is reported once, and
// is written back (regLoadSetting, regLoadSpFlags).
int regLoadSetting();         // 0; -1 when the group had to be recreated and that failed
int regSaveSetting();         // 0; -1 recreate failed, -2 reopen failed, -3 a value write failed
int regNewSetting();          // 0; -1 cannot create, -2 not newly created, -3 a value write failed
void regSetDeffaultSetting();  // GameSetting = the defaults

// ---- ranking ("Ranking": one 312-byte binary value "ranking") -------------------------------
enum { RANK_FIGHTERS = 13, RANK_PLACES = 3, RANK_DATA_SIZE = 312 };

// One place: up to three characters of the name-entry set ('A'..'Z', '0'..'9',
// '?', space) with their NUL, and the clear time: frames in bits 0..30, bit 31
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
// value fills only its first bytes), each place name entry could not have
// written replaced alone by its default, a fighter's places out of order put in
// order (regDecodeRanking). A value that is missing, of another type or longer
// than the table gives the default table. Every repair is reported once, naming
// the file; the stored value stays as it is until a name entry saves a new one.
int regLoadRanking();        // codes as regLoadSetting
int regSaveRanking();        // codes as regSaveSetting
int regNewRanking();         // codes as regNewSetting
void regSetDefaultRanking();  // every fighter: "QUE" 36000, "LTC" 72000, "MEV" 108000

// True for initials of up to three characters of the name-entry set followed by
// their NUL (the bytes after it are not looked at).
bool regRankNameValid(const char name[4]);
// True for the initials name entry replaces by "AAA": "KKK", "SEX", the empty
// name and names of spaces only.
bool regRankNameRefused(const char* name);
// Whether a new clear time takes a place holding `old`, as name entry decides:
// a shorter time does, an equal one too unless only the new one has the marker.
bool regRankBeats(uint32_t time, uint32_t old);
// Whether two neighbouring places are out of the order name entry keeps them
// in: the lower beats the upper, which does not beat it back.
bool regRankOutOfOrder(const RANK_ENTRY& up, const RANK_ENTRY& down);
// Why a place is not what name entry writes (initials outside the set or
// refused, a clear time of 0), or null.
const char* regRankPlaceFault(const RANK_ENTRY& e);
// The same for a fighter's three places, and "places out of order", or null.
const char* regRankRowFault(const RANK_ENTRY row[RANK_PLACES]);

// What decoding a stored ranking mended.
struct RANK_REPAIR {
    uint64_t replaced = 0;          // bit 3 f + k: place k of fighter f got its default
    uint32_t sorted = 0;            // bit f: fighter f's places were put in order
    const char* fault = nullptr;    // the first fault of a replaced place
};
// The ranking as stored (312 bytes) and back. Decoding lays the first `size`
// bytes (at most 312) over `data`'s own image, replaces each place that
// regRankPlaceFault refuses by its default place ("QUE" 36000, "LTC" 72000,
// "MEV" 108000), clears the bytes after each name's NUL, and puts each fighter's
// places in order: name entry gives a new time the first place it beats and
// moves the rest down, which on places out of order would drop a better time.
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

// 0; 1 when recreating failed. A value missing from the stored group takes its
// default, and the group is then written back whole with it.
int regLoadDevice(DEVICE_DATA* dev);
// 0; 1 recreate failed, 2 reopen failed, 3 "DDevice", 4 "WindowMode", 5 "WindowSize" write failed
int regSaveDevice(DEVICE_DATA* dev);
int regNewDevice(DEVICE_DATA* dev);  // 0; 1 cannot create, 2 not new, then 3, 4, 5 as above

// ---- key and button assignment ("InputDevice") ---------------------------------------------
// Stick, buttons and start word of each player, decoded by SetupDIConfig (runtime/di.h).
enum { IN_STICK1, IN_STICK2, IN_BUTTON1, IN_BUTTON2, IN_START1, IN_START2, INPUT_WORD_COUNT };

// 0; 1 when recreating failed. A word missing from the stored group takes its
// default (the caller's array is never left partly unset), and the group is then
// written back whole with it.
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
// Reads every row of `group` into `values`: a value outside its range takes its
// default (regCheckRange), and so does one that is not a DWORD (reported, the
// file keeps it); a missing one takes its default too, and the missing ones are
// reported once and written back in one write.
void regLoadRows(const plat::StoreKey& key, const SETTING_GROUP& group, int32_t* values);
// Reports a group the store file lacks (once, naming the file) when the store was
// read from a file: a file cut short loses its last groups.
void regReportMissing(const char* path);
// Replaces *field by `def` (reported once, naming the file) when it lies outside lo..hi.
void regCheckRange(const char* group, const char* name, int32_t* field, int32_t lo, int32_t hi, int32_t def);
