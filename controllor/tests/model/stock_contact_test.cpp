// The contact test the motion loop asks before each step.
#include <controllor/machine_workpiece.h>

#include <gtest/gtest.h>

#include "stock_fixture.h"

namespace {

struct Case {
    const char* what;
    unsigned char axis;
    unsigned char direction;
    double dx, dy, dz;
    double step;
    // 1 means contact from outside the body, 2 a start inside it, 0 no contact.
    int answer;
    double distance;  // checked for answers 1 and 2
};

void Check(const CMachineWorkpiece& stock, const Case& c) {
    double distance = -1;
    // The origin is moved away from 0 so that the offsets are what counts.
    const int answer = stock.ContactTest(c.axis, c.direction, 7 + c.dx, -3 + c.dy, 11 + c.dz, 7, -3, 11, c.step, distance);
    EXPECT_EQ(answer, c.answer) << c.what;
    if (answer != 0) {
        EXPECT_NEAR(distance, c.distance, 1e-9) << c.what;
    } else {
        EXPECT_EQ(distance, -1) << c.what;
    }
}

TEST(contact_Block, Table) {
    StockFixture block(BlockInfo(100, 50, 100, 2, 1));
    block.Tool(14, 5);  // grown half sizes 55
    // Direction 0 goes toward larger values and 1 toward smaller ones. From -60 the grown side at
    // -55 is 5 away, so a step of 10 reaches it and 4 does not. A path exactly on the grown side
    // at 55 does not count. At -52 the start is 3 past the grown side but still outside the body
    // at -50, so the answer is 1 with distance 3, not 2.
    const Case cases[] = {
        {"x from -60 by +10: reaches the grown side", 0, 0, -60, 10, 0, 10, 1, 5},
        {"x from -60 by +4: short of it", 0, 0, -60, 10, 0, 4, 0, 0},
        {"x toward smaller from -60", 0, 1, -60, 10, 0, 10, 0, 0},
        {"x: bottom within 0.0001 below the top", 0, 0, -60, 49.99995, 0, 10, 0, 0},
        {"z: bottom within 0.0001 below the top", 1, 0, 0, 49.99995, -60, 10, 0, 0},
        {"z from -60 by +10", 1, 0, 0, 10, -60, 10, 1, 5},
        {"x along the grown long side", 0, 0, -60, 10, 55, 10, 0, 0},
        {"inside, axis 0", 0, 0, 0, 10, 0, 1, 2, 0},
        {"inside, axis 1", 1, 1, 0, 10, 0, 1, 2, 0},
        {"inside, axis 2", 2, 1, 0, 10, 0, 1, 2, 0},
        {"inside, any other axis", 7, 0, 0, 10, 0, 1, 2, 0},
        {"down from 60 by 5: above", 2, 1, 0, 60, 0, 5, 0, 0},
        {"down from 60 by 15", 2, 1, 0, 60, 0, 15, 1, 10},
        {"down beside the stock", 2, 1, 56, 60, 0, 15, 0, 0},
        {"down along the grown side", 2, 1, 55, 40, 0, 5, 0, 0},
        {"grown margin, not the body", 0, 0, -52, 10, 0, 1, 1, 3},
        {"other axis outside: classified", 9, 0, -80, 10, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // This row cannot go through Check, which would expect a distance of 0 after a non-zero
        // answer, whereas this axis leaves it at -1.
        if (c.axis == 9) {
            // Any other axis: classified as contact, the distance untouched.
            double distance = -1;
            EXPECT_EQ(block.stock->ContactTest(9, 0, -80, 10, 0, 0, 0, 0, 1, distance), 1);
            EXPECT_EQ(distance, -1);
            continue;
        }
        Check(*block.stock, c);
    }
}

TEST(contact_Cylinder, Table) {
    StockFixture cylinder(CylinderInfo(40, 50, 2, 1));
    cylinder.Tool(14, 5);  // grown radius 45
    // From -60 the grown radius 45 is 15 away. Going up from 49 by 5 would pass the top at 50, but
    // the start is inside, so the answer is 2. Going down from 53 meets the top after 3; at
    // exactly 45 from the axis it passes by.
    const Case cases[] = {
        {"x from -60 by +20", 0, 0, -60, 10, 0, 20, 1, 15},
        {"x from -60 by +10: short", 0, 0, -60, 10, 0, 10, 0, 0},
        {"x: at the top", 0, 0, -60, 49.99995, 0, 20, 0, 0},
        {"z from 60 toward smaller by 20", 1, 1, 0, 10, 60, 20, 1, 15},
        {"inside", 0, 0, 10, 10, 10, 1, 2, 0},
        {"upward out through the top", 2, 0, 0, 49, 0, 5, 2, 0},
        {"upward above the top", 2, 0, 0, 60, 0, 5, 0, 0},
        {"down from above, over the body", 2, 1, 0, 53, 0, 5, 1, 3},
        {"down on the grown radius", 2, 1, 45, 53, 0, 5, 0, 0},
        {"on the radius below the top: inside", 1, 0, 40, 10, 0, 1, 2, 0},
    };
    for (const Case& c : cases) Check(*cylinder.stock, c);

    // On the radius above the top (axis without pre-checks): not inside.
    double distance = -1;
    // Height 70 is above the top at 50, so the point is outside even though its radius of 40 fits,
    // and this axis then answers 1 instead of 2.
    EXPECT_EQ(cylinder.stock->ContactTest(5, 0, 40, 70, 0, 0, 0, 0, 1, distance), 1);
}

TEST(contact_Base, AnswersNoContact) {
    StockSharedState shared;
    CMachineWorkpiece base(shared);
    double distance = -1;
    // The plain base class reports no contact, and its Build returns false and leaves it unbuilt.
    EXPECT_EQ(base.ContactTest(0, 0, 0, 0, 0, 0, 0, 0, 1, distance), 0);
    EXPECT_FALSE(base.Build(BlockInfo(10, 10, 10, 1, 1), false));
    EXPECT_FALSE(base.IsBuilt());
}

}  // namespace
