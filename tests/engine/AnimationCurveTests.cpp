// AnimationCurve: Hermite segments with tangents scaled by the segment length, behaviour
// outside the keys per wrap mode, key insertion, and loading from JSON with errors that name
// the offending field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/AnimationCurve.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::WrapMode;

TEST(AnimationCurveTest, LinearCurveInterpolatesAndClampsOutsideItsKeys) {
    AnimationCurve c = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 12.0f);
    struct Case {
        float t, expected;
    } cases[] = {{1.0f, 2.0f},  {1.5f, 4.5f},  {2.0f, 7.0f},   {2.9f, 11.5f},  {3.0f, 12.0f},
                 {-5.0f, 2.0f}, {0.99f, 2.0f}, {3.01f, 12.0f}, {100.0f, 12.0f}};
    for (const Case& c0 : cases) EXPECT_NEAR(c.Evaluate(c0.t), c0.expected, 1e-5f) << c0.t;
}

TEST(AnimationCurveTest, EmptyCurveIsZeroAndSingleKeyIsConstant) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(3.0f), 0.0f);
    AnimationCurve one({Keyframe{2.0f, 7.5f, 3.0f, -4.0f}});
    for (float t : {-10.0f, 2.0f, 2.5f, 50.0f}) EXPECT_EQ(one.Evaluate(t), 7.5f) << t;
    // Wrap modes have nothing to repeat with a single key.
    one.SetPostWrapMode(WrapMode::Loop);
    EXPECT_EQ(one.Evaluate(9.0f), 7.5f);
}

TEST(AnimationCurveTest, HermiteSegmentsFollowTheTangents) {
    // Flat tangents: the classic smoothstep 3s^2 - 2s^3.
    AnimationCurve flat = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.75f), 0.84375f, 1e-6f);

    // A hump over a segment two seconds long: tangents are per second, so the basis terms are
    // scaled by the segment length (h10 * 2 * 2 + h11 * 2 * -2 = 1 at the middle).
    AnimationCurve hump({Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{2.0f, 0.0f, -2.0f, 0.0f}});
    EXPECT_NEAR(hump.Evaluate(1.0f), 1.0f, 1e-6f);
    // The slope at each key is its tangent.
    const float h = 1e-3f;
    EXPECT_NEAR((hump.Evaluate(h) - hump.Evaluate(0.0f)) / h, 2.0f, 0.01f);
    EXPECT_NEAR((hump.Evaluate(2.0f) - hump.Evaluate(2.0f - h)) / h, -2.0f, 0.01f);

    // With both tangents equal to the chord slope the segment is a straight line.
    AnimationCurve line({Keyframe{1.0f, 1.0f, 0.0f, 3.0f}, Keyframe{3.0f, 7.0f, 3.0f, 0.0f}});
    for (float t : {1.3f, 2.0f, 2.7f})
        EXPECT_NEAR(line.Evaluate(t), 1.0f + 3.0f * (t - 1.0f), 1e-5f);
}

TEST(AnimationCurveTest, EachSegmentUsesItsOwnKeys) {
    AnimationCurve c(
        {Keyframe{0, 0, 0, 1}, Keyframe{1, 1, 1, 0}, Keyframe{3, 1, 0, 0}, Keyframe{4, -1, 0, 0}});
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(2.0f), 1.0f, 1e-6f);  // flat between two equal keys
    EXPECT_NEAR(c.Evaluate(3.5f), 0.0f, 1e-6f);  // symmetric smoothstep from 1 to -1
    EXPECT_EQ(c.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(c.Evaluate(4.0f), -1.0f);
}

TEST(AnimationCurveTest, WrapModesRepeatOrMirrorTheKeyedRange) {
    AnimationCurve c = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);  // range 1..3
    struct Case {
        WrapMode pre, post;
        float t, expected;
    } cases[] = {
        {WrapMode::Clamp, WrapMode::Loop, 3.5f, 2.5f},          // 3.5 -> 1.5
        {WrapMode::Clamp, WrapMode::Loop, 6.0f, 10.0f * 0.5f},  // 6 -> 2
        {WrapMode::Loop, WrapMode::Clamp, 0.5f, 7.5f},          // 0.5 -> 2.5
        {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 7.5f},      // mirrored back to 2.5
        {WrapMode::Clamp, WrapMode::PingPong, 5.5f, 2.5f},      // and forward again to 1.5
        {WrapMode::PingPong, WrapMode::Clamp, 0.5f, 2.5f},      // mirrored to 1.5
        {WrapMode::Loop, WrapMode::Clamp, 4.0f, 10.0f},         // post mode applies after the end
    };
    for (const Case& k : cases) {
        c.SetPreWrapMode(k.pre);
        c.SetPostWrapMode(k.post);
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-4f)
            << AnimationCurve::WrapModeName(k.pre) << "/" << AnimationCurve::WrapModeName(k.post)
            << " at " << k.t;
    }
}

TEST(AnimationCurveTest, KeysStaySortedAndTimesUnique) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(c.AddKey(1.0f, 99.0f), -1);  // a key already sits there
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[1].value, 10.0f);
    c.RemoveKey(0);
    c.RemoveKey(7);  // ignored
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[0].time, 1.0f);

    // Built from an unsorted list, the last key of equal times wins.
    AnimationCurve d({Keyframe{3, 3}, Keyframe{1, 1}, Keyframe{3, 30}});
    ASSERT_EQ(d.length(), 2);
    EXPECT_EQ(d.keys()[0].time, 1.0f);
    EXPECT_EQ(d.keys()[1].value, 30.0f);
}

TEST(AnimationCurveTest, ConstantAndDegenerateConstructors) {
    EXPECT_EQ(AnimationCurve::Constant(0, 5, 4.0f).Evaluate(2.5f), 4.0f);
    AnimationCurve point = AnimationCurve::Linear(1, 0, 1, 8);
    EXPECT_EQ(point.length(), 1);
    EXPECT_EQ(point.Evaluate(0.0f), 8.0f);
}

TEST(AnimationCurveJsonTest, LoadsKeysTangentsAndWrapModes) {
    auto json = nlohmann::json::parse(R"({
        "keys": [{"time": 0, "value": 0, "outTangent": 2},
                 {"time": 2, "value": 0, "inTangent": -2}],
        "preWrapMode": "Clamp", "postWrapMode": "PingPong"})");
    std::string error;
    auto curve = AnimationCurve::FromJson(json, &error);
    ASSERT_TRUE(curve) << error;
    ASSERT_EQ(curve->length(), 2);
    EXPECT_EQ(curve->keys()[0].inTangent, 0.0f);  // omitted tangents are flat
    EXPECT_EQ(curve->keys()[1].outTangent, 0.0f);
    EXPECT_EQ(curve->postWrapMode(), WrapMode::PingPong);
    EXPECT_NEAR(curve->Evaluate(1.0f), 1.0f, 1e-6f);

    // What ToJson writes loads back to the same curve.
    auto again = AnimationCurve::FromJson(curve->ToJson(), &error);
    ASSERT_TRUE(again) << error;
    for (float t : {-1.0f, 0.3f, 1.0f, 2.5f, 5.0f})
        EXPECT_EQ(again->Evaluate(t), curve->Evaluate(t)) << t;

    auto empty = AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": []})"), nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurveJsonTest, ErrorsNameTheField) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"([1, 2])", "expected an object"},
        {R"({"keyz": []})", "keys: missing"},
        {R"({"keys": {"time": 0}})", "keys: expected an array"},
        {R"({"keys": [{"time": 0, "value": 0}, 5]})", "keys[1]: expected an object"},
        {R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1},
                      {"time": "late", "value": 2}]})",
         "keys[2].time: expected a number"},
        {R"({"keys": [{"time": 0}]})", "keys[0].value: missing"},
        {R"({"keys": [{"value": 0}]})", "keys[0].time: missing"},
        {R"({"keys": [{"time": 0, "value": true}]})", "keys[0].value: expected a number"},
        {R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0, "inTangent": "flat"}]})",
         "keys[1].inTangent: expected a number"},
        {R"({"keys": [{"time": 0, "value": 0, "outTangent": null}]})",
         "keys[0].outTangent: expected a number"},
        {R"({"keys": [{"time": 1, "value": 0}, {"time": 1, "value": 2}]})", "keys[1].time:"},
        {R"({"keys": [], "preWrapMode": "Bounce"})", "preWrapMode: expected"},
        {R"({"keys": [], "postWrapMode": 2})", "postWrapMode: expected"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto curve = AnimationCurve::FromJson(nlohmann::json::parse(c.json), &error);
        EXPECT_FALSE(curve) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos)
            << "for " << c.json << " got \"" << error << "\"";
    }
    // No error text wanted: still a clean failure.
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse("3"), nullptr));
}

}  // namespace
