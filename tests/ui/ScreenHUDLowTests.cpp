// The coin HUD: the pool built when the screen starts, the counter's first text, the flight's
// draws (scatter, pop-up and flight durations), a piece's path and size on the way to the
// counter's icon (which may move meanwhile), and every piece gone once its time is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/ui/HUDLowFixture.h"

namespace {

using namespace HUDLowTest;
using Brisk::CurrentCoin;
using Brisk::ScreenHUDLow;

class ScreenHUDLowTest : public HUDLowFixture {
public:
    static Vector3 Where(const CurrentCoin& c) {
        return ScreenHUDLow::WorldPoint(c.CoinRect->transform());
    }
    Vector3 Icon() const { return ScreenHUDLow::WorldPoint(hud->endPositionCoins.get()); }
    static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 0.01f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }
};

TEST_F(ScreenHUDLowTest, StartBuildsAHiddenPoolAndShowsTheSavedTotal) {
    Build(9876543210LL);
    world.Step();
    EXPECT_EQ(Counter(), "9876543210");
    auto expectPool = [&](int quantity) {
        ASSERT_EQ(hud->liCurrentCoin.size(), static_cast<std::size_t>(quantity));
        for (const CurrentCoin& coin : hud->liCurrentCoin) {
            ASSERT_TRUE(coin.CoinRect);
            EXPECT_FALSE(coin.CoinRect->gameObject()->activeSelf());
            EXPECT_EQ(coin.CoinRect->transform()->parent(), hud->parentCoinAnimation.get());
        }
        world.Step();  // pieces of an earlier pool are gone, not left hidden
        EXPECT_EQ(hud->parentCoinAnimation->childCount(), quantity);
    };
    expectPool(30);
    for (int quantity : {5, 0}) {
        SCOPED_TRACE(quantity);
        hud->coinQuantity = quantity;
        hud->InstantiateCoin();
        expectPool(quantity);
    }
}

TEST_F(ScreenHUDLowTest, EveryFlightDrawsItsPiecesAfreshWithinTheAuthoredRanges) {
    Build();
    world.Step();
    const ScreenHUDLow& h = *hud;
    int lowest = 0, highest = 0;
    std::vector<float> firstDraws;
    for (int flight = 0; flight < 20; ++flight) {
        bool finished = false;
        hud->StartCoroutine([](ScreenHUDLow* s, bool* done) -> Coroutine {
            co_await s->CoinMoveAnimation();
            *done = true;
        }(hud.get(), &finished));
        // Every piece is out, from nothing, at a whole offset of the scatter.
        for (const CurrentCoin& c : h.liCurrentCoin) {
            EXPECT_TRUE(c.CoinRect->gameObject()->activeSelf());
            const Vector2 at = c.CoinRect->anchoredPosition;
            for (float v : {at.x, at.y}) {
                EXPECT_EQ(v, std::floor(v));
                EXPECT_GE(v, -500.0f);
                EXPECT_LE(v, 499.0f);
                lowest = std::min(lowest, static_cast<int>(v));
                highest = std::max(highest, static_cast<int>(v));
            }
            EXPECT_GE(c.MoveDuration, h.minMoveDurationSpeed);
            EXPECT_LE(c.MoveDuration, h.maxMoveDurationSpeed);
            EXPECT_GE(c.DisplayDuration, h.minDisplaySpeed);
            EXPECT_LE(c.DisplayDuration, h.maxDisplaySpeed);
        }
        if (flight == 0)
            for (const CurrentCoin& c : h.liCurrentCoin) firstDraws.push_back(c.MoveDuration);
        const float began = Time::time();
        for (int frame = 0; frame < 300 && !finished; ++frame) world.Step();
        ASSERT_TRUE(finished);
        // Two staggered starts per piece, one frame each.
        EXPECT_NEAR(Time::time() - began, 2 * 30 / 60.0f, 0.05f);
        // The last flight began a frame ago: all are gone within the longest flight time.
        world.StepSeconds(h.maxMoveDurationSpeed + 1.0 / 60);
        for (const CurrentCoin& c : h.liCurrentCoin)
            EXPECT_FALSE(c.CoinRect->gameObject()->activeSelf());
    }
    EXPECT_LT(lowest, -450);
    EXPECT_GT(highest, 450);
    std::vector<float> last;
    for (const CurrentCoin& c : h.liCurrentCoin) last.push_back(c.MoveDuration);
    EXPECT_NE(last, firstDraws);
}

// Two pieces flying at once with a straight-line curve, so progress equals time share: one
// taking the longest flight time, one the shortest.
TEST_F(ScreenHUDLowTest, APieceFliesToTheIconShrinkingAndStaysUntilTheLongestFlightIsOver) {
    Build(0, [](HUDLowFixture& f) {
        f.hud->animCurveMove = AnimationCurve::Linear(0, 0, 1, 1);
        f.hud->coinQuantity = 2;
    });
    world.Step();
    const float durations[] = {1.0f, 0.3f};
    std::vector<CurrentCoin> pieces;
    for (int i = 0; i < 2; ++i) {
        CurrentCoin coin = hud->liCurrentCoin.at(i);
        coin.CoinRect->anchoredPosition = {-300.0f + 500.0f * i, -600};
        coin.CoinRect->gameObject()->SetActive(true);
        coin.StartPosition = Where(coin);
        coin.MoveDuration = durations[i];
        pieces.push_back(coin);
        hud->StartCoroutine(hud->MoveCoinCoroutine(coin));
    }
    const float began = Time::time();
    const Vector3 end = Icon();
    auto progress = [&](const CurrentCoin& c) { return (Time::time() - began) / c.MoveDuration; };
    // Frame by frame: on the straight line from start to icon, at the size its progress gives.
    while (Time::time() - began < 1.0f - 1e-4f) {
        for (const CurrentCoin& c : pieces) {
            const float p = std::min(1.0f, progress(c));
            ExpectNear(Where(c), c.StartPosition + (end - c.StartPosition) * p, 0.05f);
            EXPECT_NEAR(c.CoinRect->transform()->localScale().x, 1.0f - 0.5f * p, 1e-4f);
            EXPECT_TRUE(c.CoinRect->gameObject()->activeSelf());
            if (std::abs(progress(c) - 0.5f) < 1e-3f) {
                // Halfway: half the distance, three quarters of the size.
                ExpectNear(Where(c), (c.StartPosition + end) * 0.5f, 0.05f);
                EXPECT_NEAR(c.CoinRect->transform()->localScale().x, 0.75f, 1e-4f);
            }
        }
        world.Step();
    }
    // 1 s after their flights began both are gone, the quick one after waiting on the icon.
    for (const CurrentCoin& c : pieces) EXPECT_FALSE(c.CoinRect->gameObject()->activeSelf());
}

TEST_F(ScreenHUDLowTest, APieceFollowsTheIconWhileItMoves) {
    Build(0, [](HUDLowFixture& f) { f.hud->coinQuantity = 1; });
    world.Step();
    CurrentCoin coin = hud->liCurrentCoin.at(0);
    coin.CoinRect->gameObject()->SetActive(true);
    coin.StartPosition = Where(coin);
    coin.MoveDuration = 0.5f;
    hud->StartCoroutine(hud->MoveCoinCoroutine(coin));
    world.StepSeconds(0.25);
    // The counter slides down and left mid-flight (as a safe area or a layout change would).
    auto* icon = Engine::UI::RectTransform::Find(hud->endPositionCoins->gameObject());
    icon->anchoredPosition += Vector2(-200, -350);
    world.StepSeconds(0.35);
    ExpectNear(Where(coin), Icon());
}

}  // namespace
