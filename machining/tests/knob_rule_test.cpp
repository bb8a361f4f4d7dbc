// The pendant knobs' rule: where a drag leaves a knob and what the
// controller is told.
#include "scene/knob_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using knob::kBottom;
using knob::kMiddle;
using knob::kOneDegree;
using knob::kTop;

// k is the knob's angle before the drag, d the drag, angle where the knob must end and report
// whether the controller must be told. Angles are in radians, from kBottom (-pi/2) through kMiddle
// (-pi/4) and 0 to kTop (pi/4).
struct StepCase {
    const char* what;
    float k;
    float d;
    float angle;
    bool report;
};

TEST(knob, EachRuleMovesTheKnobWhereItShould) {
    // One degree is about 0.01745. At 0.02 the knob is past it, so a drag of only 0.001 snaps to
    // pi/4; at 0 a drag of 0.01 just turns it.
    const StepCase cases[] = {
        {"at pi/4, further up stays", kTop, 0.1f, kTop, false},
        {"at -pi/2, further down stays", kBottom, -0.1f, kBottom, false},
        {"past 0 by over a degree, up snaps to pi/4", 0.02f, 0.001f, kTop, true},
        {"below pi/4 by over a degree, down snaps to 0", 0.5f, -0.001f, 0.0f, true},
        {"below 0 by over a degree, down snaps to -pi/4", -0.02f, -0.001f, kMiddle, true},
        {"above -pi/4 by over a degree, up snaps to 0", -0.5f, 0.001f, 0.0f, true},
        {"below -pi/4 by over a degree, down snaps to -pi/2", -0.9f, -0.001f, kBottom, true},
        {"at -pi/2, the first drag up snaps to -pi/4", kBottom, 0.001f, kMiddle, true},
        {"within a degree of 0 turns freely", 0.0f, 0.01f, 0.01f, false},
        {"within a degree of pi/4 turns freely", kTop, -0.01f, kTop - 0.01f, false},
        {"a fast drag up stops at pi/4 and says so", 0.0f, 2.0f, kTop, true},
        {"a fast drag down stops at -pi/2 and says so", kMiddle, -2.0f, kBottom, true},
    };
    for (const StepCase& c : cases) {
        const knob::Step step = knob::Turn(c.k, c.d);
        EXPECT_FLOAT_EQ(step.angle, c.angle) << c.what;
        EXPECT_EQ(step.report, c.report) << c.what;
        // turn is the distance really moved, not the drag: from 0 a drag of 2.0 stops at pi/4, so
        // turn is 0.7854.
        EXPECT_NEAR(step.turn, step.angle - c.k, 1e-6f) << c.what;
    }
}

TEST(knob, IncrementKnobLeavesZeroOnlyAfterOneDegreeAndThenStaysAtTheTop) {
    float k = 0.0f;
    knob::Step step = knob::Turn(k, 0.5f * kOneDegree);
    EXPECT_FALSE(step.report);
    EXPECT_FLOAT_EQ(step.angle, 0.5f * kOneDegree);
    k = step.angle;
    // The knob now stands at 1.1 degrees, but it was at 0.5 when this drag began, so the snap
    // waits for the next one.
    step = knob::Turn(k, 0.6f * kOneDegree);
    EXPECT_FALSE(step.report) << "the rule looks at where the knob was";
    k = step.angle;
    ASSERT_GT(k, kOneDegree);
    step = knob::Turn(k, 0.001f);
    EXPECT_TRUE(step.report);
    EXPECT_EQ(step.angle, kTop);
    k = step.angle;
    for (float d : {0.001f, 0.3f, 5.0f}) {
        step = knob::Turn(k, d);
        EXPECT_EQ(step.angle, kTop);
        EXPECT_EQ(step.turn, 0.0f);
        EXPECT_FALSE(step.report);
    }
}

// Any sequence of drags keeps a knob in its range, turns its frames exactly
// as far as the knob moves, and every position it comes to rest at is the
// last one the controller was told.
TEST(knob, RandomDragsStayInRangeAndEveryRestPositionIsReported) {
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(41);
    std::uniform_real_distribution<float> small(-2.0f * kOneDegree, 2.0f * kOneDegree);
    // The whole range is 3pi/4, about 2.36, so a large drag can run past either end from anywhere.
    std::uniform_real_distribution<float> large(-3.0f, 3.0f);
    std::bernoulli_distribution fast(0.1);
    const float rests[] = {kTop, 0.0f, kMiddle, kBottom};
    for (float start : {kTop, 0.0f}) {
        float k = start;
        // The starting position counts as already told.
        float reported = start;
        double turned = 0.0;
        int reports = 0;
        for (int drag = 0; drag < 10000; ++drag) {
            const float d = fast(random) ? large(random) : small(random);
            const knob::Step step = knob::Turn(k, d);
            ASSERT_GE(step.angle, kBottom) << "drag " << drag;
            ASSERT_LE(step.angle, kTop) << "drag " << drag;
            ASSERT_NEAR(step.turn, step.angle - k, 1e-6f);
            turned += step.turn;
            k = step.angle;
            if (step.report) {
                reported = k;
                ++reports;
            }
            for (float rest : rests) {
                // Exact comparison works because snaps and stops set the constant itself and do
                // not add up to it.
                if (k == rest) {
                    ASSERT_EQ(reported, rest) << "drag " << drag;
                }
            }
        }
        EXPECT_NEAR(turned, static_cast<double>(k) - start, 1e-3);
        // Guards against a run that passes because hardly anything was reported.
        EXPECT_GT(reports, 100);
    }
}

}  // namespace
