// The story's picture sequences: a fighter's mid-story pictures and ending, each
// picture 768 x 512 in six tiles between the letterbox bars with its group of
// pages beneath, the tunes, and the ending's fades, flashes and the specials of
// a few fighters.
#include <algorithm>
#include <cstring>
#include <string>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/frontQuad.h"
#include "game/mother.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"

const char* const pictureFile[FIGHTER_NUM][2] = {
    {"p1midp.bin", "p1endp.bin"}, {"p2midp.bin", "p2endp.bin"}, {"p3midp.bin", "p3endp.bin"},
    {"p4midp.bin", "p4endp.bin"}, {"p5midp.bin", "p5endp.bin"}, {"p6midp.bin", "p6endp.bin"},
    {"p7midp.bin", "p7endp.bin"}, {"p8midp.bin", "p8endp.bin"}, {"p9midp.bin", "p9endp.bin"},
    {"pamidp.bin", "paendp.bin"}, {"pbmidp.bin", "pbendp.bin"}, {"pcmidp.bin", "pcendp.bin"},
    {"pdmidp.bin", "pdendp.bin"},
};

// Tunes per fighter: the mid-story sequence's, the ending's, and a later one within the ending, or
// -1 for none. A third tune also makes endingFade let the running tune go on the event picture.
// Only fighters 6, 9 and 12 have one, and moments starts it for them, so a new third entry needs
// its own cue there and a place in lateTune. Fighter 2 differs: the ending opens without music and
// the second entry is the one that comes late.
const int8_t demoSound[FIGHTER_NUM][3] = {
    {22, 24, -1}, {24, 22, -1}, {21, 24, -1}, {21, 24, -1}, {21, 27, -1}, {25, 24, -1}, {24, 21, 26},
    {21, 26, -1}, {27, 24, -1}, {27, 21, 22}, {24, 23, -1}, {24, 22, -1}, {27, 25, 22},
};

// An event picture of 255 is never met, because picture stays within 0 to 2. The starting level of
// 256 for fighters 8 and 10 is deliberate arithmetic: drawFade caps it to a full cover, yet it is
// not equal to 255, the value at which pictureDemo holds the page text back. So their first pages
// are told over a black screen, and the steps down (256 to 254, or 256 to 240) pass over 255.
const DEMO_FADE demoFade[FIGHTER_NUM] = {
    {{0, 0, 0, 0}, 0, 255, 0, 0},       {{0, 0, 0, 0}, 0, 255, 0, 0},       {{255, 255, 255, 0}, 0, 0, 1, 1},
    {{255, 255, 255, 0}, 0, 1, 1, 0},   {{0, 0, 0, 0}, 0, 255, 0, 0},       {{0, 0, 0, 0}, 0, 1, 0, 0},
    {{255, 255, 255, 0}, 0, 0, 0, 0},   {{0, 0, 0, 0}, 0, 1, 0, 0},         {{0, 0, 0, 0}, 256, 255, 0, 0},
    {{255, 255, 255, 0}, 0, 1, 0, 1},   {{0, 0, 0, 0}, 256, 255, 0, 0},     {{0, 0, 0, 0}, 0, 255, 0, 0},
    {{0, 0, 0, 0}, 0, 255, 0, 0},
};

// Working state of the one running sequence. pictureDemo resets it in place on entry, and both its
// local references and those in PictureSeq alias these fields, so a change made in a PictureSeq
// method is seen at once by the loop.
PICTURE_WORK pictureWork;
// Scene id of the placeholder tiles, combined by OR with the group numbers 2001 to 2006. A
// negative id means no scene, and drawPicture then neither copies nor looks up a texture.
int32_t dammyTexID = -1;
int32_t pictureSet = -1;

namespace {

// Tiles are square, in three columns at x 0, 256 and 512 and two rows at y 116 and 372.
constexpr int kTileSize = 256;
constexpr int kTileBase = 116;
// The picture uses 64, the bars and the fade 63, and region J's caption quads 62. The three belong
// together, so move them as a set if one has to change.
constexpr int kPicturePriority = 64;
constexpr int kPictureFadePriority = 63;
// Used both as the length of the screen and music fades and as the start of musicCount, which
// drops by one per turn of the loop; the two must agree for musicCount to tell whether a fade is
// still running.
constexpr int kSeqFade = 40;
constexpr int kThunder = 43;

bool pictureRegionJ() { return systemRam.region == 'J'; }

// A failed load is reported under the path as given, not the resolved one, and the negative id is
// still returned. Nothing stops here, so users of the id test it for >= 0 before combining it with
// a group number.
int32_t pictureLoadScene(const std::string& path) {
    const int32_t id = NgrReadSceneInfBin(plat::resolvePath(path.c_str()).c_str());
    if (id < 0) readErrorReport(path.c_str());
    return id;
}

// Gates both page turns and skipping. A missing player or opponent counts as idle; with an
// opponent in a condition other than these two, the sequence goes on drawing but can neither
// advance nor be skipped.
bool pictureOpponentIdle(const PL_DATA* pl) {
    const PL_DATA* o = pl ? pl->opponent : nullptr;
    return !o || o->condition == COND_NOTPLAYING || o->condition == COND_CONTINUE;
}

// The low bit of side picks the pad; a null player reads the first pad.
uint32_t pictureNewlyPressed(const PL_DATA* pl) { return pl && (pl->side & 1) ? p2CtrlTrg : p1CtrlTrg; }

// The English entry at `page` of a list, null past its end.
const char* entryAt(const char* const* list, int page) {
    if (!list || page < 0) return nullptr;
    // Walks from the start because the list carries no length: a page beyond the terminator must
    // give null instead of reading past the array. Group codes are not null, so they count as
    // entries and are returned like text.
    for (int i = 0; i < page; ++i)
        if (!list[i]) return nullptr;
    return list[page];
}

// The index just after the n-th group code of a list (n = 1 the first), or -1.
int afterGroup(const char* const* list, int n) {
    if (!list) return -1;
    // With entries A, B, group, C, null and n = 1, the code is met at index 2 and the result is 3,
    // the page number of C. If nothing follows the code, the result is the index of the
    // terminator.
    for (int i = 0; list[i]; ++i)
        if (list[i] == messageCode(MESSAGE_GROUP) && --n == 0) return i + 1;
    return -1;
}

// Number of characters on a region J page, summed over its three lines. Negative line counts add
// nothing, so 10, 5 and -1 give 15. Only page is range-checked: kind must be 1 or 2 and f a valid
// fighter.
int pageTotal(int kind, int f, int page) {
    if (page < 0 || page >= 16) return 0;
    int total = 0;
    for (int line = 0; line < 3; ++line) total += std::max<int>(0, demoMesString[kind - 1][f][page][line]);
    return total;
}

// Steps red, green and blue and leaves the fourth byte alone. The sum is clamped before it is
// narrowed to a byte, so 250 + 16 stops at 255 instead of wrapping, and a negative step darkens
// down to 0.
void brighten(uint8_t* c, int by) {
    for (int i = 0; i < 3; ++i) c[i] = uint8_t(std::clamp(int(c[i]) + by, 0, 255));
}

// One picture: its six tiles copied over the placeholder's and drawn in the
// 640 x 480 space.
void drawPicture(int picture, const uint8_t* colour) {
    // Set numbers count from 1, hence the subtraction; 0, a negative number or one above the
    // maximum means no set, and the placeholder is then drawn with what it already holds.
    const TEXTURE_ANIM_INFO* set =
        pictureSet >= 1 && pictureSet <= TEX_ANIM_MAX_SETS ? &textureAnimInfo[pictureSet - 1] : nullptr;
    // Switches the 2D space for the tiles only. The last line sets it back to the window size,
    // which the bars, fade and text drawn afterwards use.
    Ngr2DForceMode(1, 640, 480);
    const int oldClamp = NgrGetTextureClampMode();
    for (int k = 0; k < 6; ++k) {
        // Source frames run on from picture to picture while the six target groups stay the same.
        // Picture 1, tile 2 is frame 2009, index 8 of the set, and is copied over group 2003.
        const int frame = 2001 + 6 * picture + k;
        // A picture past the set's textures is never copied from.
        if (set && dammyTexID >= 0 && frame - 2001 < set->count)
            NgrOverWriteMultiTexture_Buff(dammyTexID | (2001 + k), set, frame);
        // The upper row of tiles is drawn with clamp mode 1 and the lower with 0, which is why the
        // old mode is saved before the loop and restored after it.
        NgrSetTextureClampMode(k < 3 ? 1 : 0);
        NgrTextureID(dammyTexID >= 0 ? NgrGetSceneTextureID(dammyTexID | (2001 + k)) : -1);
        frontQuad::quad(float(k % 3 * kTileSize), float(kTileBase + k / 3 * kTileSize), kTileSize, kTileSize,
                        kPicturePriority, colour, 0, 0, kTileSize, kTileSize);
    }
    NgrSetTextureClampMode(oldClamp);
    NgrTextureID(-1);
    Ngr2DForceMode(1, windowSizeX, windowSizeY);
}

void drawFade(int level, const uint8_t* rgb) {
    NgrAlphaBlendingMode(1);
    // The opacity comes from this global alpha value, not from the quad's colour, whose alpha
    // stays 255. The cap turns a level of 256 into a full cover. Alpha and blending are set back
    // below, or later draws would come out translucent.
    NgrSetColorAlphaValue(float(std::min(level, 255)));
    NgrTextureID(-1);
    const uint8_t c[4] = {rgb[0], rgb[1], rgb[2], 255};
    frontQuad::quad(0, 0, float(windowSizeX), float(windowSizeY), kPictureFadePriority, c);
    NgrSetColorAlphaValue(255.0f);
    NgrAlphaBlendingMode(0);
}

// The time-skip caption of fighters 8 and 10 in the middle of the screen.
void drawTimeSkip(int f, int32_t* typed) {
    if (pictureRegionJ()) {
        // The caption is two 64-wide quads side by side, from texture groups 2007 and 2008. In a
        // 640-wide window fighter 8's starts at x 280 and the other's at 248.
        const float x = float(windowSizeX / 2 - (f == 8 ? 40 : 72));
        for (int q = 0; q < 2; ++q) {
            NgrTextureID(demoTexID >= 0 ? NgrGetSceneTextureID(demoTexID | (2007 + q)) : -1);
            frontQuad::quad(x + 64.0f * q, float(windowSizeY / 2), 64, 16, 62, frontQuad::kWhite, 0, 192, 256, 64);
        }
        NgrTextureID(-1);
        return;
    }
    // The English line types with a counter of its own.
    const int32_t t = storyDemoTime, t2 = storyDemoTime2;
    const uint32_t next = nextMessage;
    const uint16_t talk = talkPlID;
    const int16_t pre = prePlID;
    storyDemoTime = std::max(1, *typed);
    // A fixed positive value for the call, so the long negative count that starts fighter 10's
    // ending does not reach the caption.
    storyDemoTime2 = 15;
    drawMessageE(f == 8 ? timeSkipLine[0] : timeSkipLine[1], -1, windowSizeY / 2);
    *typed = storyDemoTime;
    storyDemoTime = t;
    storyDemoTime2 = t2;
    nextMessage = next;
    talkPlID = talk;
    prePlID = pre;
}

// One running sequence: what it shows (the fighter, opening or ending, the
// region's pages) and the working state it turns, named as the loop names it.
struct PictureSeq {
    // The first ten fields, down to secondGroup, are filled by position from the braces in
    // pictureDemo; a field added among them needs a value at the same place there.
    PL_DATA* pl;
    int32_t kind;
    int f;
    bool ending, japan;
    const DEMO_FADE& fade;
    // The picture on which flashes and the slow fade happen, or 255 for none. The mid-story
    // sequence gets 255.
    int event;
    const char* const* list;
    const int8_t* groups;
    // First page of the second group. In the English lists it is -1 if there is no group code, so
    // a test for equality never fires but a plain > does.
    int secondGroup;
    // Must stay ahead of the references below it: members are initialised in declaration order and
    // each of those binds to a field of w.
    PICTURE_WORK& w = pictureWork;
    int& picture = w.picture;
    bool& open = w.open;
    int16_t& level = w.level;
    int8_t& step = w.step;
    int16_t& hold = w.hold;
    bool& waitFade = w.waitFade;
    bool& secondStarted = w.secondStarted;
    int& musicCount = w.musicCount;
    uint8_t* colour = w.colour;
    int& frames = w.frames;
    int& ownFrames = w.ownFrames;
    int& page = w.page;

    // Starts the late tune once, however many turns the cue holds. For endings without a late tune
    // secondStarted is set from the start, so a call does nothing.
    void startLate(int tune) {
        if (secondStarted) return;
        soundOnBGM(tune);
        secondStarted = true;
    }

    // The ending's fade: on the event picture flashes now and then (fighter 2's
    // with thunder) and the slow fade a finished page asks for, with the tune
    // let go; elsewhere the fade keeps its course.
    void endingFade() {
        if (picture == event) {
            // A flash starts on about one idle turn in 32. Step 64 takes the level through 64,
            // 128, 192 and 255, then -64 through 191, 127, 63 and 0, where step returns to 0:
            // eight turns in all. No flash starts once a finished page is waiting.
            if (fade.flash && step == 0 && !waitFade && (ksRand() & 31) == 0) {
                step = 64;
                if (f == 2 && (ksRand() & 3) == 0) plSound(pl, kThunder);
            }
            if (f == 2 && frames == 5) plSound(pl, kThunder);
            // Waiting for step 0 lets a running flash end first. From level 0, a step of 3 reaches
            // 255 in 85 turns, the same length as the music fade below, so change them together.
            if (waitFade && step == 0) {
                step = 3;
                if (demoSound[f][2] >= 0 && open) {
                    soundFadeOutBGM(85);
                    musicCount = 84;
                }
            }
            level = int16_t(std::clamp(level + step, 0, 255));
            if (level == 255) {
                // While the slow fade is on, the clamp keeps the level at 255 and hold counts the
                // turns spent fully covered. The sound cues at 47 and 45 compare with exact values
                // of that count, so they depend on the value hold starts from.
                if (step == 3) {
                    if (demoSound[f][2] >= 0 && open) {
                        if (hold == 47) soundOnBGM(0);
                        if (hold == 45) soundAllStop();
                    }
                    if (hold > 0) --hold;
                    if (hold == 0) {
                        // A step of -16 is also the signal turnPage looks for. It runs later in
                        // the same turn, so the picture changes while the level is still 255 and
                        // the switch is not seen. With blackout, the tint goes to 0 as well, and
                        // the new picture stays dark until moments brightens it.
                        step = -16;
                        if (fade.blackout) colour[0] = colour[1] = colour[2] = 0;
                    }
                } else if (step == 64) {
                    step = -64;
                }
            }
            if (level == 0 && step == -64) step = 0;
        } else {
            // Off the event picture no new fade begins: step is 0, which keeps the starting level,
            // or the -16 left by the event, which clears 255 in 16 turns and then rests at 0.
            level = int16_t(std::max(0, level + step));
        }
    }

    // The fighters' own moments in their endings.
    void moments() {
        switch (f) {
        case 2:
            // The tune comes in on the first page of the second group, when nextMessage is exactly
            // 105. On later pages the tint rises by 16 a turn, from black to 255 in 16 turns.
            if (picture >= 1 && page == secondGroup && nextMessage == 105) startLate(demoSound[2][1]);
            if (picture >= 1 && page > secondGroup) brighten(colour, 16);
            break;
        case 6:
            // Step -16 with a level above 0 is the uncovering of the next picture, so the tune
            // starts as that picture appears.
            if (level != 0 && step == -16) startLate(demoSound[6][2]);
            break;
        case 8: {
            // The same story page in both regions: region J numbers it one higher because its page
            // 0 holds the caption and the sequence starts at page 1.
            const int until = japan ? 5 : 4;
            if (page == until) {
                // Once the page has typed past 30, the black cover lifts by 2 a turn, 128 turns
                // from 256. If the page turns sooner, the branch below clears the rest by 32 a
                // turn.
                if (storyDemoTime > 30) level = int16_t(std::max(0, level - 2));
            } else if (page > until) {
                level = int16_t(std::max(0, level - 32));
            }
            break;
        }
        case 9:
            if (picture == 2) {
                if (level != 0) {
                    // Holds the count at -105 until the fade has gone, replacing what turnPage
                    // set. The cues at -61 and -15 are therefore measured from the moment the
                    // picture is clear.
                    storyDemoTime2 = -105;
                } else {
                    if (storyDemoTime2 >= -61) startLate(demoSound[9][2]);
                    if (storyDemoTime2 >= -15) brighten(colour, 16);
                }
            }
            break;
        case 10:
            // The count starts at -150 in region J and -210 elsewhere. The caption is drawn below
            // -24, so it is gone before the cover starts to lift at -10; 256 then falls to 0 in 16
            // turns.
            if (storyDemoTime2 >= -10) level = int16_t(std::max(0, level - 16));
            break;
        case 12:
            // A short run of sounds timed from the first turn of picture 1. ownFrames moves only
            // here and stops at 101, so the run plays once, whatever pages turn meanwhile.
            if (picture == 1 && ownFrames <= 100) {
                if (ownFrames == 0) {
                    soundOnBGM(0);
                    plSound(nullptr, 16);
                }
                if (ownFrames == 30) plSound(pl->opponent, 38);
                if (ownFrames == 45) {
                    soundAllStop();
                    plSound(pl, 6);
                }
                ++ownFrames;
            }
            // On the second page of the second group the tint drops 255, 191, 127, 63, 0 in four
            // turns, and picture 2 brings it back by 16 a turn. The check for >= 0 matters:
            // without it a missing group (-1) would match page 0.
            if (picture == 1 && secondGroup >= 0 && page == secondGroup + 1) {
                brighten(colour, -64);
                if (nextMessage == 105) startLate(demoSound[12][2]);
            }
            if (picture == 2) brighten(colour, 16);
            break;
        default:
            break;
        }
    }

    // A finished page turns: to the next page, the next picture (held on the
    // event picture until its fade is down), or the end of the sequence.
    void turnPage() {
        // moved means an ordinary turn, which resets the typing counters at the end. It is cleared
        // when the page has to wait, and in region J's event change, which sets the counters
        // itself.
        bool moved = true;
        if (japan) {
            int last = -1;
            // Region J has no codes between groups, so the last page of the current picture comes
            // from the group sizes. Groups of 4, 5 and 3 give last pages 3, 8 and 11 for pictures
            // 0, 1 and 2.
            for (int g = 0; g <= std::min(picture, 2); ++g) last += groups[g];
            ++page;
            if (page > last) {
                if (ending && picture == event) {
                    // The fade has not covered the screen yet, so the page is put back and
                    // waitFade set. waitFade makes the loop call this method again each turn, and
                    // endingFade runs the fade, until step becomes -16.
                    if (step != -16) {
                        --page;
                        waitFade = true;
                        moved = false;
                    } else {
                        waitFade = false;
                        ++picture;
                        storyDemoTime = 1;
                        nextMessage = 0;
                        storyDemoTime2 = -22;
                        moved = false;
                    }
                } else {
                    ++picture;
                    storyDemoTime2 = 6;
                }
            } else {
                storyDemoTime2 = 0;
            }
        } else {
            ++page;
            const char* entry = entryAt(list, page);
            if (!entry) {
                picture = kind + 1;  // a null entry ends the sequence
            } else if (entry == messageCode(MESSAGE_GROUP)) {
                // The same wait as in region J, met at the group code instead of at a counted last
                // page.
                if (ending && picture == event && step != -16) {
                    --page;
                    waitFade = true;
                    moved = false;
                } else {
                    waitFade = false;
                    // Steps over the code itself so that page lands on the first text of the next
                    // group, the index afterGroup gives. If the list ends right after the code,
                    // the sequence ends too.
                    ++page;
                    ++picture;
                    if (!entryAt(list, page)) picture = kind + 1;
                }
            }
            if (moved) storyDemoTime2 = 0;
        }
        if (moved) {
            storyDemoTime = 1;
            nextMessage = 0;
        }
        // Pictures run from 0 to kind: two in the mid-story sequence, three in an ending. Both
        // numbers are pulled back inside their range because the loop goes on drawing while the
        // bars close. An ending's tune is left playing; only the mid-story one is faded.
        if (picture >= kind + 1) {
            open = false;
            picture = kind;
            page = std::max(0, page - 1);
            goFadeOut(kSeqFade);
            if (!ending) {
                soundFadeOutBGM(kSeqFade);
                musicCount = kSeqFade;
            }
        }
    }
};

}  // namespace

// Runs a whole sequence and returns only when the bars have closed again, giving up the processor
// through TSNextProcess on each turn. kind is 1 for the mid-story pictures and 2 for the ending.
// Each turn settles fade and tint, moves the bars, draws picture, cover and text, waits a frame,
// and then reads the pad to advance or skip. A wrong kind, a null player or a fighter out of range
// returns before anything is loaded or changed.
void pictureDemo(PL_DATA* pl, int32_t kind) {
    if (kind != 1 && kind != 2) return;
    if (!pl || pl->fighter >= FIGHTER_NUM) return;
    const int f = pl->fighter;
    const bool ending = kind == 2;
    const bool japan = pictureRegionJ();

    // The five loads.
    demoTexID = pictureLoadScene(std::string(".\\BIN\\") + messageFile1[f][ending ? 9 : 8]);
    dammyTexID = pictureLoadScene("bin\\black.bin");
    nameTexID = pictureLoadScene(".\\BIN\\charname.bin");
    readMessageE();
    pictureSet = readReplaceTexture2((std::string(".\\BIN\\") + pictureFile[f][ending ? 1 : 0]).c_str());

    int32_t& y = storyBarY;
    int32_t& y2 = storyBarY2;
    // Both bars start at mid-screen, fully closed, and the loop opens them from there.
    y = y2 = windowSizeY / 2;
    storyDemoTime = 1;
    storyDemoTime2 = 0;
    nextMessage = 0;
    PICTURE_WORK& w = pictureWork;
    // The reset has to come before the lines below, which put this fighter's own page, level and
    // tune state over the defaults.
    w = PICTURE_WORK{};
    int& picture = w.picture;
    bool& open = w.open;
    int16_t& level = w.level;
    bool& waitFade = w.waitFade;
    const bool lateTune = ending && (f == 2 || f == 6 || f == 9 || f == 12);
    bool& secondStarted = w.secondStarted;
    // True means nothing is owed: startLate and the block after the loop then do nothing. Only
    // these four endings begin with a tune still to come.
    secondStarted = !lateTune;
    int& musicCount = w.musicCount;
    uint8_t* colour = w.colour;
    int& frames = w.frames;
    // Shifts the time a finished page stays up: past 140 for fighters 3 and 7, past 160 for 4, and
    // past 150 otherwise. Endings are not shifted.
    const int offset = !ending && (f == 3 || f == 7) ? -10 : !ending && f == 4 ? 10 : 0;
    int& page = w.page;
    // Skips page 0, which in these two region J endings is the caption and not a page of text.
    page = ending && japan && (f == 8 || f == 10) ? 1 : 0;
    const DEMO_FADE& fade = demoFade[f];
    const int event = ending ? fade.eventPicture : 255;
    int32_t captionTyped = 1;
    if (ending) {
        level = fade.level;
        if (f == 10) storyDemoTime2 = japan ? -150 : -210;
    }
    const char* const* list = messageE[f][ending ? 9 : 8];
    const int8_t* groups = demoMessage[kind - 1][f];
    // The page of fighters 2's and 12's tune cues: the first and second of the
    // second group.
    const int secondGroup = japan ? groups[0] : afterGroup(list, 1);
    PictureSeq q{pl, kind, f, ending, japan, fade, event, list, groups, secondGroup};

    soundAllStop();
    // Fighter 2's ending opens in silence and without the waits; its first tune comes from
    // moments.
    if (!(ending && f == 2)) {
        if (ending && f == 12) {
            if (pl->opponent) pl->opponent->fighter = 7;  // the opponent lends fighter 7's voice
            TSNextProcess(15);
        }
        TSNextProcess(2);
        soundOnBGM(demoSound[f][ending ? 1 : 0]);
        TSNextProcess(45);
    }

    // The tune still owed if the ending is cut short: 26, 22 and 22 for fighters 6, 9 and 12.
    // Fighter 2 has no third entry and falls back on the second, 24, as in moments.
    const int late = demoSound[f][2] >= 0 ? demoSound[f][2] : demoSound[f][1];

    for (;;) {
        ++frames;
        if (musicCount > 0) --musicCount;
        // Point sampling is for this turn's drawing only. It is put back before TSNextProcess so
        // that other processes do not run with it.
        const int oldSample = NgrSetTexturePointSample(1);

        if (ending) {
            // The fade comes first because moments reads the level and step it leaves, and may
            // lower the level again before anything is drawn.
            q.endingFade();
            q.moments();
        }

        // Bars.
        if (open) {
            // The bars open slowly and close fast. The tests for being in place and for the end
            // compare with ==, so they rely on barStep landing exactly on its target.
            y = barStep(y, targetHeight[0], 4.0f);
            y2 = barStep(y2, targetHeight[1], 4.85f);
        } else {
            y = barStep(y, windowSizeY / 2, 17.0f);
            y2 = barStep(y2, windowSizeY / 2, 25.0f);
        }
        drawStoryBars(y, y2, kPictureFadePriority);
        drawPicture(picture, colour);
        if (level != 0) drawFade(level, fade.rgb);
        const bool inPlace = y == targetHeight[0] && y2 == targetHeight[1];
        if (ending && ((f == 8 && page < (japan ? 5 : 4)) || (f == 10 && storyDemoTime2 < -24)))
            drawTimeSkip(f, &captionTyped);
        // Text waits for the bars and is left out while the cover stands at exactly 255. A level
        // of 256 passes, which lets fighters 8 and 10 show their pages over black.
        if (inPlace && level != 255) {
            if (japan) {
                drawMessageJ(pl, kind, page);
            } else {
                const char* entry = entryAt(list, page);
                if (entry) drawMessageE(entry, 0, targetHeight[1] - 13);
            }
        }
        NgrSetTexturePointSample(oldSample);
        TSNextProcess(1);

        // Page advance.
        const uint32_t trg = pictureNewlyPressed(pl);
        // Three things advance a page: a button, in the mid-story sequence only; the time a
        // finished page has stood; or waitFade, which brings turnPage back each turn during the
        // slow fade.
        if (inPlace && open && pictureOpponentIdle(pl) &&
            (((trg & (PAD_WEAK | PAD_STRONG | PAD_GUARD)) && !ending) || int(nextMessage) > 150 + offset || waitFade)) {
            // nextMessage at 0 means the page is still being told, so the press completes it
            // instead of turning it: a negative lead-in is cut short, otherwise the typing count
            // jumps to the end of the text. The next press turns the page.
            if (nextMessage == 0 && !waitFade) {
                if (storyDemoTime2 < 0) {
                    storyDemoTime2 = 0;
                } else if (japan) {
                    storyDemoTime = pageTotal(kind, f, page) + 8;
                } else {
                    const char* entry = entryAt(list, page);
                    // List entries can be small codes instead of pointers, and strlen on one, or
                    // on null, would read a bad address. Only values above MESSAGE_WAIT are
                    // measured.
                    storyDemoTime = reinterpret_cast<uintptr_t>(entry) > MESSAGE_WAIT ? int32_t(std::strlen(entry)) : 1;
                }
            } else {
                q.turnPage();
            }
        }

        // Skip.
        if (inPlace && open && pictureOpponentIdle(pl) && (trg & (PAD_START | PAD_WOLF_START))) {
            open = false;
            goFadeOut(kSeqFade);
            if (!ending) {
                soundFadeOutBGM(kSeqFade);
                // An ending's tune plays on after a skip unless a late one is still owed. The
                // musicCount test avoids starting a second fade over one already running.
                musicCount = kSeqFade;
            } else if (lateTune && !secondStarted && musicCount == 0) {
                soundFadeOutBGM(30);
                musicCount = 30;
            }
        }
        // The open test is needed because the bars also stand at mid-screen before they first
        // open.
        if (!open && y == windowSizeY / 2 && y2 == windowSizeY / 2) break;
    }

    if (pl->roundsWon == 0) preDemoFlag[pl->side & 1] = 1;
    // The sequence ended before its cue, so the late tune is started here, with the same two-step
    // wait after the stop as at the beginning.
    if (!secondStarted) {
        soundAllStop();
        TSNextProcess(2);
        soundOnBGM(late);
        plat::debugf("story: the late tune %d of fighter %d after the sequence\n", late, f);
    }
    storyDemoTime = 0;
}
