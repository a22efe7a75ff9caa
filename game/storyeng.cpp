// The story's English page lists (messageE) and the tables of the pre-rendered
// pages (messageString, demoMesString, nameDispMes), both made from the one
// script of storyScript.h so the pages, their speakers and their line lengths
// agree with the images the generator letters.
#include <cstring>
#include <string>
#include <vector>

#include "game/Story.h"
#include "game/storyScript.h"

const char* const timeSkipLine[2] = {storyTimeSkipLine[0], storyTimeSkipLine[1]};

namespace {

constexpr int kMaxEntries = 24;
const char* gLists[FIGHTER_NUM][STORY_PARTS][kMaxEntries];
std::vector<std::string> gTexts;  // the page strings with their speaker prefixes

int lineLength(const char* text, int line, int lines[3]) {
    int n = 0, l = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '|') {
            if (l < 3) lines[l] = n;
            ++l;
            n = 0;
        } else {
            ++n;
        }
    }
    if (l < 3) lines[l] = n;
    return lines[line];
}

void lengths(const char* text, int8_t out[3]) {
    int lines[3] = {0, 0, 0};
    lineLength(text, 0, lines);
    for (int i = 0; i < 3; ++i) out[i] = int8_t(lines[i] > 24 ? 24 : lines[i]);
}

bool build() {
    std::memset(nameDispMes, -1, sizeof nameDispMes);
    std::memset(messageString, 0, sizeof messageString);
    std::memset(demoMesString, 0, sizeof demoMesString);
    // Every string is made before a pointer is taken.
    std::vector<std::string> texts;
    for (const STORY_PAGE& p : storyPages)
        texts.push_back(p.speaker >= 0 && p.speaker < SPEAKER_COUNT ? std::string(speakerName[p.speaker]) + " : +" + p.text
                                                                    : std::string(p.text));
    gTexts = std::move(texts);
    constexpr int kPages = int(sizeof storyPages / sizeof storyPages[0]);
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int part = 0; part < STORY_PARTS; ++part) {
            const char** list = gLists[f][part];
            for (int i = 0; i < kMaxEntries; ++i) list[i] = nullptr;
            const STORY_LIST& l = storyLists[f][part];
            if (l.first < 0 || l.first >= kPages) continue;
            int n = 0;
            auto put = [&](const char* e) {
                if (n < kMaxEntries - 1) list[n++] = e;
            };
            auto page = [&](int i) { return l.first + i < kPages ? gTexts[size_t(l.first + i)].c_str() : nullptr; };
            if (part < EPISODE_NUM) {
                for (int i = 0; i < l.pre; ++i) put(page(i));
                if (l.pre > 0) put(messageCode(MESSAGE_SECTION));
                for (int i = 0; i < l.post; ++i) put(page(l.pre + i));
                for (int i = 0; i < l.pre + l.post && i < 7 && l.first + i < kPages; ++i) {
                    lengths(storyPages[l.first + i].text, messageString[f][part][i]);
                    nameDispMes[f][part][i] = storyPages[l.first + i].speaker;
                }
            } else {
                const int groups[3] = {l.pre, l.post, l.third};
                const int count = part == STORY_END ? 3 : 2;
                // The time-skip caption of fighters 8 and 10 is a page of the
                // pre-rendered ending only: the English one has a line of its own.
                const int from = part == STORY_END && (f == 8 || f == 10) ? 1 : 0;
                int at = 0;
                for (int g = 0; g < count; ++g) {
                    if (g > 0) put(messageCode(MESSAGE_GROUP));
                    if (groups[g] == 0) put(messageCode(MESSAGE_WAIT));
                    for (int i = 0; i < groups[g]; ++i, ++at)
                        if (at >= from) put(page(at));
                }
                for (int i = 0; i < at && i < 16 && l.first + i < kPages; ++i) {
                    lengths(storyPages[l.first + i].text, demoMesString[part - STORY_MID][f][i]);
                    nameDispMes[f][part][i] = storyPages[l.first + i].speaker;
                }
            }
        }
    return true;
}

const bool kBuilt = build();

}  // namespace

const char* const* messageE[FIGHTER_NUM][STORY_PARTS] = {
#define KS_ROW(f)                                                                                                   \
    {gLists[f][0], gLists[f][1], gLists[f][2], gLists[f][3], gLists[f][4], gLists[f][5], gLists[f][6], gLists[f][7], \
     gLists[f][8], gLists[f][9]}
    KS_ROW(0), KS_ROW(1), KS_ROW(2), KS_ROW(3), KS_ROW(4),  KS_ROW(5),  KS_ROW(6),
    KS_ROW(7), KS_ROW(8), KS_ROW(9), KS_ROW(10), KS_ROW(11), KS_ROW(12),
#undef KS_ROW
};
