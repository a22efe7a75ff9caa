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
#include <cstdint>

#include "platform/store.h"

// ---- keys ----------------------------------------------------------------------------
#define REG_KEY_PRODUCT "Software\\QUELT\\KS3030"
#define REG_KEY_SETTING REG_KEY_PRODUCT "\\Setting"
#define REG_KEY_RANKING REG_KEY_PRODUCT "\\Ranking"
#define REG_KEY_SPFLAGS REG_KEY_PRODUCT "\\SpFlags"
#define REG_KEY_DEVICE REG_KEY_PRODUCT "\\Device"
#define REG_KEY_INPUTDEVICE REG_KEY_PRODUCT "\\InputDevice"

// ---- game settings ("Setting": ten DWORDs) ------------------------------------------------
enum {
    SET_DIFFICULTY,  // 0..7, default 4
    SET_VS_CPU,      // rounds to win against the computer, 1..5, default 2
    SET_VS_HUMAN,    // rounds to win in versus, 1..5, default 2
    SET_TIME_LIMIT,  // 1..4 (round-time index + 1), default 2
    SET_VOL_SE,      // copied into the settings block, default 100
    SET_VOL_BGM,     // copied into the settings block, default 100
    SET_STEREO,      // loaded, not used, default 1
    SET_USE_CDDA,    // loaded, not used, default 0
    SET_DEMOSOUND,   // low nibble 0: silent attract, default 1
    SET_VERSION,     // loaded, not used, default 100
    SETTING_COUNT
};

struct INITIAL_VALUE {
    const char* name;
    int32_t value;
};

// The ten settings in the order above; 0 until regLoadSetting runs. A value missing
// from an existing "Setting" key leaves its field as it was.
extern int32_t GameSetting[SETTING_COUNT];
// Value names and defaults, in the same order.
extern const INITIAL_VALUE InitialValue[SETTING_COUNT];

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

// Loads the stored table. Each fighter's three places are kept when name entry
// could have written them (regRankRowFault); the places of the others, and of
// fighters a short value does not reach, get the defaults. A value that is
// missing, of another type or longer than the table gives the default table.
// Every refusal is reported once, naming the file; the stored value stays as it
// is until a name entry saves a new one.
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
// Why a fighter's three places are not what name entry writes (initials outside
// the set or refused, a clear time of 0, places out of order), or null.
const char* regRankRowFault(const RANK_ENTRY row[RANK_PLACES]);
// The ranking as stored (312 bytes) and back. Decoding reads `size` bytes (at
// most 312 are looked at) and replaces in `data` each fighter whose places are
// whole and pass regRankRowFault, names with the bytes after their NUL cleared;
// it returns the bit mask of the fighters left alone (bit f for fighter f) and
// the first fault met in *fault (may be null).
void regEncodeRanking(const RANK_DATA& data, uint8_t out[RANK_DATA_SIZE]);
int regDecodeRanking(const uint8_t* in, size_t size, RANK_DATA* data, const char** fault);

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

// ---- unlock flags ("SpFlags") --------------------------------------------------------------
enum { SPF_STORY, SPF_ZHAL, SPF_SOLEN, SPF_RAVO, SPFLAG_COUNT };  // defaults 1, 0, 0, 0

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
// Reports a group the store file lacks (once, naming the file) when the store was
// read from a file: a file cut short loses its last groups.
void regReportMissing(const char* path);
// Replaces *field by `def` (reported once, naming the file) when it lies outside lo..hi.
void regCheckRange(const char* group, const char* name, int32_t* field, int32_t lo, int32_t hi, int32_t def);
