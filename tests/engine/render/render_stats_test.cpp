#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/RenderStats.h"

using engine::FrameTimeMedian;

TEST(FrameTimeMedianTest, MedianOfFrameTimes) {
    FrameTimeMedian m;
    EXPECT_EQ(m.Median(), 0.0);
    for (double ms : {16.7, 3.2, 40.0, 5.0, 4.1}) m.Add(ms);
    EXPECT_NEAR(m.Median(), 5.0, 0.01);
    m.Add(6.0); // an even count takes the lower middle
    EXPECT_NEAR(m.Median(), 5.0, 0.01);
    // One huge stall does not move the median, and is counted at the cap.
    m.Add(1e9);
    m.Add(1e9);
    EXPECT_NEAR(m.Median(), 6.0, 0.01);
    EXPECT_EQ(m.count(), 8);
    // Nonsense counts as zero instead of breaking the table.
    FrameTimeMedian z;
    z.Add(-3.0);
    z.Add(std::numeric_limits<double>::quiet_NaN());
    z.Add(1.0);
    EXPECT_EQ(z.Median(), 0.0);
    z.Clear();
    EXPECT_EQ(z.count(), 0);
}
