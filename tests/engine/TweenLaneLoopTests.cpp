// Long runs of endless loops in the lane: each entry keeps where its loop under way starts and
// moves it on at every loop boundary, so after hundreds of loops of durations with no exact
// binary form, on frames of changing length, and after leaving the lane and joining it again,
// every tween must still match its general-path twin exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

TEST(TweenLaneLoopTest, HundredsOfLoopsOnUnevenFramesStayExactlyWithTheGeneralPath) {
    World world;
    struct Member {
        float seconds;
        LoopType type;
        Ease ease;
        UpdateType clock;
        float scale;
    };
    std::vector<Member> members;
    const LoopType types[] = {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental};
    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack};
    const UpdateType clocks[] = {UpdateType::Scaled, UpdateType::Unscaled};
    for (int i = 0; i < 48; ++i)
        members.push_back({0.037f + 0.0131f * static_cast<float>(i), types[i % 3], eases[i % 4],
                           clocks[(i / 4) % 2], i % 5 == 0 ? 1.7f : 1.0f});
    std::vector<float> laneValues(members.size()), generalValues(members.size());
    std::vector<Tween> lanes, generals;
    for (int general = 0; general < 2; ++general)
        for (std::size_t m = 0; m < members.size(); ++m) {
            const Member& c = members[m];
            float* out = general ? &generalValues[m] : &laneValues[m];
            Tween t = Tweens::Value(-2.0f, 5.0f, c.seconds, [out](float v) { *out = v; })
                          .SetLoops(-1, c.type)
                          .SetEase(c.ease)
                          .SetUpdate(c.clock)
                          .SetTimeScale(c.scale);
            if (general) t.OnUpdate([] {});
            (general ? generals : lanes).push_back(t);
        }
    for (int f = 0; f < 2400; ++f) {
        // Frames of three lengths in turn, none of them a divisor of any loop.
        world.frameSeconds = f % 3 == 0 ? 1.0 / 60 : f % 3 == 1 ? 1.0 / 47 : 1.0 / 90;
        // Now and then a few leave the lane for a while (paused) and join it again in the loop
        // they have reached.
        if (f % 500 == 100)
            for (std::size_t m = f / 500; m < members.size(); m += 7) {
                lanes[m].Pause();
                generals[m].Pause();
            }
        if (f % 500 == 130)
            for (std::size_t m = f / 500; m < members.size(); m += 7) {
                lanes[m].Play();
                generals[m].Play();
            }
        world.Step();
        for (std::size_t m = 0; m < members.size(); ++m) {
            SCOPED_TRACE("member " + std::to_string(m) + " frame " + std::to_string(f));
            ASSERT_EQ(laneValues[m], generalValues[m]);
            ASSERT_EQ(lanes[m].Elapsed(false), generals[m].Elapsed(false));
            ASSERT_EQ(lanes[m].CompletedLoops(), generals[m].CompletedLoops());
        }
    }
    // The shortest loops have been through hundreds of boundaries.
    EXPECT_GT(lanes[0].CompletedLoops(), 500);
}

}  // namespace
