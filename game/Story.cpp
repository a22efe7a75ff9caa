// Story mode: which scene belongs to the coming moment (checkInsertDemo), the
// story process that plays the scenes in step with the match (storyDemoTask:
// the sequence before the match, the pre-round dialogue, the post-match
// dialogue, the clean-up and the sequence after the match), the letterbox bars
// and the debug story tester storyCheck.
#include "game/Story.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "effect/Emctrl.h"
#include "game/Plsel.h"
#include "game/frontQuad.h"
#include "game/mother.h"
#include "game/profile.h"
#include "platform/files.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"

// Plays the story scenes in step with a match. storyDemoTask is a process of five phases, A to E,
// which locks itself after each of the first four and goes on when the match, or the tester
// storyCheck, unlocks it. At each decision checkInsertDemo is asked again, since the rounds won
// and the episode change in between: 0 means dialogue, other values are left to pictureDemo. The
// dialogue loops slide the two bars in, draw a page through the region 'J' or the English path,
// and slide them away. storyDemoTime, nextMessage, the bar edges and the loaded ids are globals
// shared by the phases.
const char* const messageFile1[FIGHTER_NUM][STORY_PARTS] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "p1mid.bin", "p1end.bin"},
    {"p2e1a.bin", "p2e2a.bin", "p2e3a.bin", "p2e4a.bin", "p2e5a.bin", "p2e6a.bin", "p2e7a.bin", nullptr, "p2mid.bin", "p2end.bin"},
    {"p3e1a.bin", "p3e2a.bin", "p3e3a.bin", "p3e4a.bin", "p3e5a.bin", "p3e6a.bin", "p3e7a.bin", nullptr, "p3mid.bin", "p3end.bin"},
    {"p4e1a.bin", "p4e2a.bin", "p4e3a.bin", "p4e4a.bin", "p4e5a.bin", "p4e6a.bin", "p4e7a.bin", nullptr, "p4mid.bin", "p4end.bin"},
    {"p5e1a.bin", "p5e2a.bin", "p5e3a.bin", "p5e4a.bin", "p5e5a.bin", "p5e6a.bin", "p5e7a.bin", nullptr, "p5mid.bin", "p5end.bin"},
    {"p6e1a.bin", "p6e2a.bin", "p6e3a.bin", "p6e4a.bin", "p6e5a.bin", "p6e6a.bin", "p6e7a.bin", "p6e8a.bin", "p6mid.bin", "p6end.bin"},
    {"p7e1a.bin", "p7e2a.bin", "p7e3a.bin", "p7e4a.bin", "p7e5a.bin", "p7e6a.bin", "p7e7a.bin", "p7e8a.bin", "p7mid.bin", "p7end.bin"},
    {"p8e1a.bin", "p8e2a.bin", "p8e3a.bin", "p8e4a.bin", "p8e5a.bin", "p8e6a.bin", "p8e7a.bin", nullptr, "p8mid.bin", "p8end.bin"},
    {"p9e1a.bin", "p9e2a.bin", "p9e3a.bin", "p9e4a.bin", "p9e5a.bin", "p9e6a.bin", "p9e7a.bin", nullptr, "p9mid.bin", "p9end.bin"},
    {"pae1a.bin", "pae2a.bin", "pae3a.bin", "pae4a.bin", "pae5a.bin", "pae6a.bin", "pae7a.bin", "pae8a.bin", "pamid.bin", "paend.bin"},
    {"pbe1a.bin", "pbe2a.bin", "pbe3a.bin", "pbe4a.bin", "pbe5a.bin", "pbe6a.bin", "pbe7a.bin", "pbe8a.bin", "pbmid.bin", "pbend.bin"},
    {"pce1a.bin", "pce2a.bin", "pce3a.bin", "pce4a.bin", "pce5a.bin", "pce6a.bin", "pce7a.bin", nullptr, "pcmid.bin", "pcend.bin"},
    {"pde1a.bin", "pde2a.bin", "pde3a.bin", "pde4a.bin", "pde5a.bin", "pde6a.bin", "pde7a.bin", nullptr, "pdmid.bin", "pdend.bin"},
};

// Texture sets with the pages after the first, by fighter and episode. A null entry leaves
// storyPageSet at -1, and showPageJ then does nothing.
const char* const messageFile2[FIGHTER_NUM][EPISODE_NUM] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"p2e1b.bin", "p2e2b.bin", "p2e3b.bin", "p2e4b.bin", "p2e5b.bin", "p2e6b.bin", "p2e7b.bin", nullptr},
    {"p3e1b.bin", "p3e2b.bin", "p3e3b.bin", "p3e4b.bin", "p3e5b.bin", "p3e6b.bin", "p3e7b.bin", nullptr},
    {"p4e1b.bin", "p4e2b.bin", "p4e3b.bin", "p4e4b.bin", "p4e5b.bin", "p4e6b.bin", "p4e7b.bin", nullptr},
    {"p5e1b.bin", "p5e2b.bin", "p5e3b.bin", "p5e4b.bin", "p5e5b.bin", "p5e6b.bin", "p5e7b.bin", nullptr},
    {"p6e1b.bin", "p6e2b.bin", "p6e3b.bin", "p6e4b.bin", "p6e5b.bin", "p6e6b.bin", "p6e7b.bin", "p6e8b.bin"},
    {"p7e1b.bin", "p7e2b.bin", "p7e3b.bin", "p7e4b.bin", "p7e5b.bin", "p7e6b.bin", "p7e7b.bin", "p7e8b.bin"},
    {"p8e1b.bin", "p8e2b.bin", "p8e3b.bin", "p8e4b.bin", "p8e5b.bin", "p8e6b.bin", "p8e7b.bin", nullptr},
    {"p9e1b.bin", "p9e2b.bin", "p9e3b.bin", "p9e4b.bin", "p9e5b.bin", "p9e6b.bin", "p9e7b.bin", nullptr},
    {"pae1b.bin", "pae2b.bin", "pae3b.bin", "pae4b.bin", "pae5b.bin", "pae6b.bin", nullptr, "pae8b.bin"},
    {"pbe1b.bin", "pbe2b.bin", "pbe3b.bin", "pbe4b.bin", "pbe5b.bin", "pbe6b.bin", "pbe7b.bin", "pbe8b.bin"},
    {"pce1b.bin", "pce2b.bin", "pce3b.bin", "pce4b.bin", "pce5b.bin", "pce6b.bin", "pce7b.bin", nullptr},
    {"pde1b.bin", "pde2b.bin", "pde3b.bin", "pde4b.bin", "pde5b.bin", "pde6b.bin", "pde7b.bin", nullptr},
};

// Bar edges while a dialogue is open, top then bottom; storyDemoTask sets them again for the
// region.
int32_t targetHeight[2] = {BAR_TOP_TARGET, BAR_BOTTOM_TARGET_J};
// Number of the loaded page set counting from 1, so textureAnimInfo is indexed with one less; -1
// while none is loaded.
int32_t storyPageSet = -1;

namespace {

// The story side: 0 or 1, -1 when the game is not one person against the CPU.
int storySide() {
    // Controller 0 is a person. Two people or two CPU sides both give -1, which switches the story
    // off.
    const bool h1 = pl1data.controller == 0, h2 = pl2data.controller == 0;
    if (h1 && !h2) return 0;
    if (!h1 && h2) return 1;
    return -1;
}

bool storyOff() { return storyOkFlag == 0 || storyFlag == 0 || debugFlag != 0; }

bool storyRegionJ() { return systemRam.region == 'J'; }

// The fighter and episode of the story player as table indexes, or false when
// they are outside the tables (an episode above 8 has no dialogue).
bool episodeIndex(const PL_DATA* pl, int e, int* f, int* idx) {
    // On false the outputs are left untouched, so the caller must preset them. Episode 9, reached
    // after the eighth win, is refused here.
    if (!pl || pl->fighter >= FIGHTER_NUM || e < 1 || e > EPISODE_NUM) return false;
    *f = pl->fighter;
    *idx = e - 1;
    return true;
}

// The opponent lets the scene go on: nobody joins or plays the other side.
bool storyOpponentIdle(const PL_DATA* pl) {
    // While this is false the dialogue loops ignore both the pad and the automatic advance, so the
    // page stays up.
    const PL_DATA* o = pl ? pl->opponent : nullptr;
    return !o || o->condition == COND_NOTPLAYING || o->condition == COND_CONTINUE;
}

uint32_t storyNewlyPressed(const PL_DATA* pl) { return pl && (pl->side & 1) ? p2CtrlTrg : p1CtrlTrg; }

constexpr uint32_t kAdvanceKeys = PAD_WEAK | PAD_STRONG | PAD_GUARD;
constexpr uint32_t kSkipKeys = PAD_START | PAD_WOLF_START;
// Limit for nextMessage, above which a page advances without a press.
constexpr uint32_t kAutoAdvance = 150;

// The page list of the English data for a fighter and part, or null.
const char* const* englishList(int f, int part) {
    // An episode index of -1 is an expected input and gives null, which englishEntry and
    // afterSection accept.
    if (f < 0 || f >= FIGHTER_NUM || part < 0 || part >= STORY_PARTS) return nullptr;
    return messageE[f][part];
}

const char* englishEntry(const char* const* list, int page) {
    // A list of three entries returns null for page 3, its terminator, and also for page 4, which
    // the loop below stops short of reading.
    if (!list || page < 0) return nullptr;
    // A null entry ends the list: never read past it.
    for (int i = 0; i < page; ++i)
        if (!list[i]) return nullptr;
    return list[page];
}

// The index just after the list's first section code; the list's end when it
// has none (the list is then all pre-round).
int afterSection(const char* const* list) {
    // Entries are compared as pointers, because a section code is a value in the list and not a
    // string. For a, b, section, c the result is 3; for a, b without a section it is 2, the
    // terminator, so no post-match page exists.
    if (!list) return 0;
    int i = 0;
    while (list[i] && list[i] != messageCode(MESSAGE_SECTION)) ++i;
    return list[i] ? i + 1 : i;
}

// The characters of a pre-rendered episode page.
int pageTotalJ(int f, int e, int page) {
    if (f < 0 || f >= FIGHTER_NUM || e < 0 || e >= EPISODE_NUM || page < 0 || page >= 7) return 0;
    int total = 0;
    // A negative length counts as an empty line: 12, 9 and -1 give 21.
    for (int line = 0; line < 3; ++line) total += std::max<int>(0, messageString[f][e][page][line]);
    return total;
}

int preRoundCount(int f, int e) {
    if (f < 0 || f >= FIGHTER_NUM || e < 0 || e >= EPISODE_NUM) return 0;
    // Serves both as the number of pages before the match and as the index of the first page after
    // it.
    return preRoundMessage[f][e];
}

// Copies page `page` (1 up) of the episode's texture set over the page scene's
// six textures; a page past the set's textures is never copied from.
void showPageJ(int page) {
    // Page 0 is refused because its pictures are already in the page scene; only later pages come
    // from the set.
    if (page < 1 || storyTexID < 0 || storyPageSet < 1 || storyPageSet > TEX_ANIM_MAX_SETS) return;
    const TEXTURE_ANIM_INFO* set = &textureAnimInfo[storyPageSet - 1];
    for (int k = 0; k < 6; ++k) {
        // Six textures a page: page 1 copies frames 2001 to 2006, page 2 copies 2007 to 2012. With
        // a set of 12, page 3 starts at offset 12 and returns at once.
        const int frame = 2001 + 6 * (page - 1) + k;
        if (frame - 2001 >= set->count) return;
        NgrOverWriteMultiTexture_Buff(storyTexID | (2001 + k), set, frame);
    }
}

void lockAndYield() {
    // The process stops itself here and comes back from the yield only after another process has
    // sent TS_JOB_UNLOCK; this is the border between two phases.
    TSLockProcess(TSGetTCBPointer());
    TSNextProcess(1);
}

// The loads of a phase A: the page scene, the later pages' set and the name
// plates (region 'J'), or the English font.
void loadEpisodeAssets(const PL_DATA* pl) {
    int f = 0, e = 0;
    // Cleared before the early return, so an episode without dialogue does not keep ids from an
    // earlier one.
    storyTexID = nameTexID = -1;
    storyPageSet = -1;
    // A null scene name means no dialogue in either region, so the English font is not read for
    // it.
    if (!episodeIndex(pl, episode, &f, &e) || !messageFile1[f][e]) return;
    if (storyRegionJ()) {
        const std::string scene = std::string(".\\BIN\\") + messageFile1[f][e];
        storyTexID = NgrReadSceneInfBin(plat::resolvePath(scene.c_str()).c_str());
        if (storyTexID < 0) readErrorReport(scene.c_str());
        // The set is optional: an episode without one has only the pages of its scene.
        if (messageFile2[f][e]) storyPageSet = readReplaceTexture2((std::string(".\\BIN\\") + messageFile2[f][e]).c_str());
        const std::string plates = ".\\BIN\\charname.bin";
        nameTexID = NgrReadSceneInfBin(plat::resolvePath(plates.c_str()).c_str());
        if (nameTexID < 0) readErrorReport(plates.c_str());
    } else {
        readMessageE();
    }
}

// Pre-round (post = false) or post-match page of the dialogue: draws it when
// the bars are in place.
void drawDialoguePage(PL_DATA* pl, int page, int part) {
    if (storyRegionJ()) {
        drawMessageJ(pl, 0, page);
    } else {
        const char* entry = englishEntry(englishList(pl->fighter, part), page);
        // The text is placed 13 units below the upper edge of the bottom bar.
        if (entry) drawMessageE(entry, 0, targetHeight[1] - 13);
    }
}

}  // namespace

// Lower edge of the top bar and upper edge of the bottom bar, with y growing upwards. Both bars
// are off the screen at windowSizeY and 0.
int32_t storyBarY = 240, storyBarY2 = 0;

int32_t barStep(int32_t edge, int32_t target, float div) {
    const float d = float(edge - target) / div;
    // Rounding away from zero makes each step at least 1, so the edge lands exactly on the target,
    // which the loops test with ==. From 480 to 400 with div 12 the first step is 7, giving 473;
    // from 401 it is 1. With plain truncation the edge would stop short.
    const int32_t step = int32_t(d >= 0 ? std::ceil(d) : std::floor(d));
    return edge - step;
}

void drawStoryBars(int32_t y, int32_t y2, int priority) {
    NgrTextureID(-1);
    const float w = float(windowSizeX);
    // Both quads reach a full screen height past the border, so only the inner edge is ever seen.
    frontQuad::quad(0, float(y), w, float(2 * windowSizeY - y), priority, frontQuad::kBlack);
    frontQuad::quad(0, float(-windowSizeY), w, float(y2 + windowSizeY), priority, frontQuad::kBlack);
}

int32_t checkInsertDemo() {
    // The order of the tests matters: each return hides the cases below it. Only the final 0 lets
    // storyPreRound or the post-match pages run.
    if (storyOff()) return 4;
    const int side = storySide();
    if (side < 0) return 3;
    const PL_DATA& pl = side ? pl2data : pl1data;
    const int f = pl.fighter;
    if (pl.roundsWon == 0) {
        // Set at the end of phase B. With no round won, a later question then gets 3, so neither
        // the opening sequence nor a dialogue follows.
        if (preDemoFlag[side]) return 3;
        // These fighters have their middle sequence before the match of episode 8, and fighter 9
        // before episode 7. Fighter 0 is in the list, so it gets this sequence although it has no
        // dialogue.
        const bool midFirst = f == 0 || f == 1 || f == 2 || f == 3 || f == 4 || f == 7 || f == 8 || f == 11 || f == 12;
        if ((midFirst && episode == 8) || (f == 9 && episode == 7)) return 1;
        if (f == 0) return 4;
    } else {
        // After a win the episode has already moved on, so fighter 5 with episode 8 means that
        // episode 7 was just won.
        if ((f == 5 && episode == 8) || (f == 6 && episode == 7) || (f == 10 && episode == 6)) return 1;
        // Past the eighth episode the story is complete. This stands before the test for fighter
        // 0, so that fighter reaches it too.
        if (episode > 8) return 2;
    }
    if (f == 0) return 4;
    return 0;
}

namespace {

// The pre-round dialogue: its pages between the bars until the last (or a
// section's end) is read or skipped, then the bars close.
void storyPreRound(PL_DATA* pl, int f, int eIdx) {
    int32_t& y = storyBarY;
    int32_t& y2 = storyBarY2;
    int page = 0;
    bool open = true;
    // Non-zero marks the dialogue as running and starts the first page's text; 0 is what
    // testerWait takes as finished.
    storyDemoTime = 1;
    const int count = preRoundCount(f, eIdx);
    const char* const* list = englishList(f, eIdx);
    for (;;) {
        const int oldSample = NgrSetTexturePointSample(1);
        NgrTextureID(-1);
        // Region 'J' ends by page count, the English list by clearing open when it meets a section
        // code or its end.
        const bool out = !open || (storyRegionJ() && page >= count);
        // The bars move in only during page 0 and then rest, so later pages appear without a new
        // slide.
        if (open && page == 0) {
            y = barStep(y, targetHeight[0], 12);
            y2 = barStep(y2, targetHeight[1], 5);
        } else if (out) {
            y = barStep(y, windowSizeY, 12);
            y2 = barStep(y2, 0, 5);
        }
        drawStoryBars(y, y2, BAR_PRIORITY);
        talkPlID = TALK_NOBODY;
        // No text is drawn and no key is taken until both edges have arrived; the bottom one, with
        // the smaller divisor, closes its distance faster.
        const bool inPlace = y == targetHeight[0] && y2 == targetHeight[1];
        if (inPlace) drawDialoguePage(pl, page, eIdx);
        NgrSetTexturePointSample(oldSample);
        if (inPlace && storyOpponentIdle(pl)) {
            const uint32_t trg = storyNewlyPressed(pl);
            if ((trg & kAdvanceKeys) || nextMessage > kAutoAdvance) {
                // While nextMessage is still 0, a press does not turn the page but sets
                // storyDemoTime to the full length of its text. The next press turns it.
                if (nextMessage == 0) {
                    storyDemoTime = storyRegionJ() ? pageTotalJ(f, eIdx, page) + 8
                                              : int32_t(std::strlen(englishEntry(list, page) ? englishEntry(list, page) : ""));
                } else {
                    ++page;
                    if (storyRegionJ()) {
                        // The page at index count belongs to the time after the match, and
                        // storyPostMatch copies it in.
                        if (page < count) showPageJ(page);
                    } else {
                        const char* entry = englishEntry(list, page);
                        // The section code splits the list into the parts before and after the
                        // match; it closes the bars just as the list's end does.
                        if (entry == messageCode(MESSAGE_SECTION) || !entry) {
                            open = false;
                            if (entry) ++page;
                        }
                    }
                    storyDemoTime = 1;
                    storyDemoTime2 = 6;
                    nextMessage = 0;
                }
            }
            if (trg & kSkipKeys) open = false;
        }
        TSNextProcess(1);
        // Worked out again after the yield, because the key handling above may have changed open
        // or page in this frame.
        const bool closing = !open || (storyRegionJ() && page >= count);
        if (closing && y == windowSizeY && y2 == 0) break;
    }
}

// The post-match dialogue of the episode just won, from `page`: shown only
// when no sequence comes instead; the bars meet in the middle at its end.
void storyPostMatch(PL_DATA* pl, int f, int page) {
    int32_t& y = storyBarY;
    int32_t& y2 = storyBarY2;
    // The episode has already been advanced: 4 means episode 3 was won, index 2. Outside 2 to 9
    // the index is -1, and list is null.
    const int wonIdx = episode >= 2 && episode <= EPISODE_NUM + 1 ? episode - 2 : -1;
    const char* const* list = englishList(f, wonIdx);
    bool open = false;
    // If a sequence is due, or no round was won, open stays false and the bars only close over the
    // picture.
    if (checkInsertDemo() == 0) {
        if (storyRegionJ() && page > 0) showPageJ(page);
        storyDemoTime = 1;
        open = true;
    }
    // Both edges end on this line, so the bars cover the whole screen when the function returns.
    const int mid = windowSizeY / 2;
    for (;;) {
        const int oldSample = NgrSetTexturePointSample(1);
        NgrTextureID(-1);
        if (open) {
            y = barStep(y, targetHeight[0], 12);
            y2 = barStep(y2, targetHeight[1], 5);
        } else {
            y = barStep(y, mid, 14);
            y2 = barStep(y2, mid, 20);
        }
        drawStoryBars(y, y2, BAR_PRIORITY);
        const bool inPlace = y == targetHeight[0] && y2 == targetHeight[1];
        // Closing sets storyDemoTime to 0, which also stops the text from being drawn.
        if (inPlace && storyDemoTime != 0) {
            if (storyRegionJ()) {
                drawMessageJ(pl, 0, page);
            } else {
                const char* entry = englishEntry(list, page);
                if (entry) drawMessageE(entry, 0, targetHeight[1] - 13);
            }
        }
        NgrSetTexturePointSample(oldSample);
        if (inPlace && open && storyOpponentIdle(pl)) {
            const uint32_t trg = storyNewlyPressed(pl);
            if ((trg & kAdvanceKeys) || nextMessage > kAutoAdvance) {
                if (nextMessage == 0) {
                    const char* entry = englishEntry(list, page);
                    // English entries up to MESSAGE_WAIT are codes and not addresses, so strlen
                    // must not be called on them; they count as length 0.
                    storyDemoTime = storyRegionJ() ? pageTotalJ(f, wonIdx, page) + 8
                                              : int32_t(reinterpret_cast<uintptr_t>(entry) > MESSAGE_WAIT
                                                            ? std::strlen(entry)
                                                            : 0);
                    // A length of 0 would read as finished and stop the drawing above, so it is
                    // raised to 1.
                    if (storyDemoTime == 0) storyDemoTime = 1;
                } else if (storyRegionJ()) {
                    // Region 'J' has a single page after the match; the English list goes on until
                    // its null entry.
                    open = false;
                    storyDemoTime = 0;
                } else {
                    ++page;
                    if (!englishEntry(list, page)) {
                        open = false;
                        storyDemoTime = 0;
                    } else {
                        storyDemoTime = 1;
                        storyDemoTime2 = 6;
                        nextMessage = 0;
                    }
                }
            }
            if (trg & kSkipKeys) {
                open = false;
                storyDemoTime = 0;
            }
        }
        TSNextProcess(1);
        if (!open && y == mid && y2 == mid) break;
    }
}

}  // namespace

void storyDemoTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    storyDemoTime = 0;
    talkPlID = TALK_NOBODY;
    const int side = storySide();
    // The process simply ends when there is no story to tell, so none of the phases below run.
    if (storyOff() || side < 0) return;
    PL_DATA* pl = side ? &pl2data : &pl1data;
    storyPlDataP = pl;
    int32_t& y = storyBarY;
    int32_t& y2 = storyBarY2;
    // Both bars start off the screen, so the first dialogue slides them in.
    y = windowSizeY;
    y2 = 0;
    targetHeight[0] = BAR_TOP_TARGET;
    targetHeight[1] = storyRegionJ() ? BAR_BOTTOM_TARGET_J : BAR_BOTTOM_TARGET;
    storyDemoTime = 0;
    // The set-up ends here; the first unlock starts phase A.
    lockAndYield();

    // A: the sequence before the match, then the episode's dialogue assets.
    pictureDemo(pl, checkInsertDemo());
    // What the sequence used is released first, and only then are the episode's own pages loaded.
    haikeiEffectReset();
    releaseReplaceTexture();
    initAscii();
    loadEpisodeAssets(pl);
    nextMessage = 0;
    storyDemoTime2 = storyDemoTime = 0;
    lockAndYield();

    // B: the pre-round dialogue.
    const int f = pl->fighter < FIGHTER_NUM ? pl->fighter : 0;
    // An episode outside the tables becomes -1, for which the list and count helpers return null
    // and 0.
    const int eIdx = episode >= 1 && episode <= EPISODE_NUM ? episode - 1 : -1;
    if (checkInsertDemo() == 0) storyPreRound(pl, f, eIdx);
    int page = 0;
    const int sideIdx = pl->side & 1;
    // Set even if no dialogue was shown, so that the phase counts as done for the rounds that
    // follow.
    preDemoFlag[sideIdx] = 1;
    // Here a sequence took the place of the pre-round dialogue, so the pages after the match begin
    // with page 0, the one held by the scene itself.
    if (f == 9 && episode == 7) {
        page = 0;
    } else if (storyRegionJ()) {
        page = preRoundCount(f, eIdx);
    } else {
        page = afterSection(englishList(f, eIdx));
    }
    nextMessage = 0;
    storyDemoTime2 = storyDemoTime = 0;
    lockAndYield();

    // C: the post-match dialogue (the dialogue of the episode just won).
    TSDealJob(PROC_GAME_DISPLAY, TS_JOB_KILL);
    // page was fixed before the lock, while episode still named this match; storyPostMatch
    // corrects for the advanced episode itself.
    storyPostMatch(pl, f, page);
    storyDemoTime = 0;
    lockAndYield();

    // D: free the episode's assets.
    haikeiEffectReset();
    releaseReplaceTexture();
    initAscii();
    EMInitCommon();
    // The ids are forgotten together with the release, so nothing can draw from or copy to them
    // afterwards.
    storyTexID = nameTexID = -1;
    storyPageSet = -1;
    lockAndYield();

    // E: the sequence after the match.
    pictureDemo(pl, checkInsertDemo());
}

// ---- the debug story tester --------------------------------------------------------------

namespace {

void testerRow(int row, const char* text, bool cursor) {
    const int w = ascNormalSize;
    // Scales the height by the mask ratio; a zero divisor falls back to square characters.
    const int h = maskSizeRate[1] ? w * maskSizeRate[0] / maskSizeRate[1] : w;
    ascDispSize[0] = w;
    ascDispSize[1] = h;
    ascPriority = 3;
    for (auto& corner : ascColor) {
        // The selected row differs only in its first colour component, 0 in place of 255.
        corner[0] = cursor ? 0 : 255;
        corner[1] = corner[2] = corner[3] = 255;
    }
    ascPosition[0] = float(10 * w);
    ascPosition[1] = float(windowSizeY - (11 + row) * h);
    pstr(text);
}

// Waits for the story process; true when a side joined.
bool testerWait() {
    // The wait comes before the test, so the process just unlocked gets a chance to run before
    // storyDemoTime is read.
    do {
        if (bargeInBreath(1)) return true;
    } while (storyDemoTime != 0);
    return false;
}

}  // namespace

int storyCheck() {
    storyFlag = storyOkFlag = 1;
    // One person against one CPU side, as storySide requires; the tested side is therefore always
    // 0.
    pl1data.controller = 0;
    pl2data.controller = 1;
    pl1data.fighter = 0;
    episode = 1;
    player1WorkInit();
    TSCreateProcess(PROC_PL_CTRL, 4096, 0, &pl1data);
    int cursor = 0;
    for (;;) {
        char line[64];
        std::snprintf(line, sizeof line, "PLAYER  : %s", profile[pl1data.fighter % FIGHTER_NUM][PROF_NAME]);
        testerRow(0, line, cursor == 0);
        std::snprintf(line, sizeof line, "EPISODE : %d", int(episode));
        testerRow(1, line, cursor == 1);
        testerRow(2, "EXIT", cursor == 2);
        TSNextProcess(1);
        const uint32_t trg = p1CtrlTrg;
        if (trg & PAD_UP) cursor = cursor == 0 ? 2 : cursor - 1;
        if (trg & PAD_DOWN) cursor = cursor == 2 ? 0 : cursor + 1;
        const int dir = (trg & PAD_RIGHT) ? 1 : (trg & PAD_LEFT) ? -1 : 0;
        if (dir) {
            // Adding the table size before the modulo keeps a step to the left from going
            // negative. Episodes run from 1, so they are shifted down and up again: 1 to the left
            // gives 8, 8 to the right gives 1.
            if (cursor == 0)
                pl1data.fighter = uint16_t((pl1data.fighter + FIGHTER_NUM + dir) % FIGHTER_NUM);
            else
                episode = uint8_t((episode - 1 + EPISODE_NUM + dir) % EPISODE_NUM + 1);
        }
        if (!(trg & (PAD_WEAK | PAD_STRONG | PAD_GUARD))) continue;
        // The button also picks the language path: weak shows the English data, strong or guard
        // the region 'J' pages.
        systemRam.region = (trg & PAD_WEAK) ? 'A' : 'J';
        if (cursor == 2) {
            TSDealJob(TS_ALL_GAME, TS_JOB_KILL);
            systemRam.region = 'J';
            return 1;
        }
        // One story cycle, released as a match releases it.
        TSCreateProcess(PROC_STORY_DEMO, 4096, 0, nullptr);
        // Gives the new process a frame to reach its first lock; an unlock sent before that would
        // find nothing to release.
        TSNextProcess(1);
        pl1data.roundsWon = 0;
        TSDealJob(PROC_STORY_DEMO, TS_JOB_UNLOCK);
        if (testerWait()) return 1;
        // Phase B skips its dialogue if this is still set, and sets it again itself.
        preDemoFlag[0] = 0;
        // The unlock above released phase A; these four release B to E in turn.
        for (int release = 2; release <= 5; ++release) {
            if (release == 4) {
                pl1data.roundsWon = 1;
                ++episode;
            }
            TSDealJob(PROC_STORY_DEMO, TS_JOB_UNLOCK);
            if (testerWait()) return 1;
        }
        TSDealJob(PROC_STORY_DEMO, TS_JOB_KILL);
        TSNextProcess(1);
        // Takes back the advance made during the cycle, so the menu shows the chosen episode
        // again.
        --episode;
        soundOnBGM(0);
    }
}
