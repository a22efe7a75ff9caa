// Story mode in a whole game from a pad script: episode 1's dialogues, the
// first match, the post-match line, episode 2's dialogue and the second match,
// checked by the pictures of the frames looked at (checksums).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Story.h"
#include "game/mother.h"
#include "platform/headless/headless.h"
#include "player/player.h"
#include "program/mainx.h"
#include "runtime/di.h"
#include "runtime/reg.h"
#include "runtime/sysram.h"
#include "state/world.h"
#include "support/checksum_file.h"
#include "support/effect_data.h"
#include "support/game_session.h"
#include "support/select_screen.h"

namespace story_game_test {
namespace {

class StoryGame : public kstest::GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::copy(fs::path(kstest::storyDataDir()) / "BIN", fs::path(data.path()) / "BIN",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
    }
};

using kstest::fnv;

// The frames looked at (by the frame whose picture is presented) and what
// shows then: episode 1's first page, its second page with Dorak speaking, the
// post-match line after the won first match, episode 2's first page, and the
// second match's fight.
struct Checkpoint {
    uint32_t frame;
    uint16_t talker;  // talkPlID then
    uint8_t episode;
    int8_t play;
    uint64_t picture;
};
constexpr Checkpoint kLooked[] = {
    {455, 1, 1, 0, 0x45f0b4d824d0fd85ull},
    {490, 0, 1, 0, 0x5135a34f530b6ee9ull},
    {1110, 0, 2, 3, 0xddeb8af42ca63fedull},
    {1355, 1, 2, 0, 0x89a44b05498ab49cull},
    {1560, TALK_NOBODY, 2, 1, 0x67d685df3b834c70ull},
};

// Story mode as a player starts it: start pressed with the weak button held in
// the attract pass, Dorak on the select screen, one round to win a match.
// Forward and a weak tap every 20 frames type out and advance the dialogue
// pages and, in the fights, jab the standing CPU, whose vital is cut to 30 as
// each fight starts so that one jab wins the match. The game plays episode 1's
// pre-round dialogue, the first match, the post-match line, episode 2's
// dialogue and goes into the second match.
// Why from the boot: story mode is chosen by the join itself and its first
// scene runs before the first round, so no fixture starts later. The attract
// pass is the shortest (join at frame 130), the fights last a few frames, and
// only the five pictures looked at are drawn: 1,570 frames, about 3 s under
// the sanitizers.
TEST_F(StoryGame, EpisodeOnesDialoguesIntoTheSecondMatch) {
    std::string s = "0 0 0\n130 0050 0\n131 0 0\n" + kstest::selectPresses(130, true, false);
    char line[64];
    for (int f = 300; f < 1600; f += 20) {
        std::snprintf(line, sizeof line, "%d %04x 0\n%d %04x 0\n", f, unsigned(PAD_RIGHT | PAD_WEAK), f + 1,
                      unsigned(PAD_RIGHT));
        s += line;
    }
    const std::string path = run.file("pads.txt");
    std::ofstream(path) << s;
    ASSERT_EQ(regLoadSetting(), 0);
    GameSetting[SET_VS_CPU] = 1;  // one round wins a match
    ASSERT_EQ(regSaveSetting(), 0);
    KS_OPTIONS opt;
    opt.frames = 1700;
    opt.padScript = path;
    opt.fighters[0] = FT_DORAK;
    opt.drawnFrames = [](uint32_t f) {
        for (const Checkpoint& c : kLooked)
            if (c.frame == f) return true;
        return false;
    };
    ASSERT_TRUE(start(opt));
    const bool update = std::getenv("KS_UPDATE_GOLDEN") && std::strcmp(std::getenv("KS_UPDATE_GOLDEN"), "1") == 0;
    size_t next = 0;
    bool dialogue[3] = {};  // a page shown with the bars in place: episode 1, post-match, episode 2
    for (int f = 0; f < 1570; ++f) {
        ASSERT_EQ(runFrames(1), 1) << "the game stopped at frame " << f;
        if (playFlag == 1 && pl2data.vital > 30) pl2data.vital = 30;
        if (storyBarY == BAR_TOP_TARGET && storyBarY2 == BAR_BOTTOM_TARGET_J && talkPlID != TALK_NOBODY)
            dialogue[episode == 1 ? 0 : playFlag == 3 ? 1 : 2] = true;
        if (next >= std::size(kLooked) || kstest::presentedAfter(ksFrameNo) != kLooked[next].frame) continue;
        const Checkpoint& want = kLooked[next++];
        int w = 0, h = 0;
        const std::vector<uint16_t>& frame = plat::headless::presentedFrame(&w, &h);
        const uint64_t picture = fnv(14695981039346656037ull, frame.data(), frame.size() * sizeof(uint16_t));
        SCOPED_TRACE(want.frame);
        EXPECT_EQ(talkPlID, want.talker);
        EXPECT_EQ(episode, want.episode);
        EXPECT_EQ(playFlag, want.play);
        if (update)
            std::printf("    {%u, ..., 0x%016llxull},\n", want.frame, static_cast<unsigned long long>(picture));
        else
            EXPECT_EQ(picture, want.picture) << std::hex << "0x" << picture << " (KS_UPDATE_GOLDEN=1 prints them)";
    }
    EXPECT_EQ(next, std::size(kLooked));
    EXPECT_TRUE(dialogue[0]) << "episode 1's dialogue";
    EXPECT_TRUE(dialogue[1]) << "the post-match line";
    EXPECT_TRUE(dialogue[2]) << "episode 2's dialogue";
    EXPECT_EQ(pl1data.roundsWon, 0);
}

}  // namespace
}  // namespace story_game_test
