#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/FrameMeter.h"
#include "engine/core/FrameTimeHistogram.h"

using engine::FrameMeter;
using engine::FrameTimeHistogram;

TEST(FrameTimeHistogramTest, MedianOfFrameTimes) {
    FrameTimeHistogram m;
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
    FrameTimeHistogram z;
    z.Add(-3.0);
    z.Add(std::numeric_limits<double>::quiet_NaN());
    z.Add(1.0);
    EXPECT_EQ(z.Median(), 0.0);
    z.Add(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isfinite(z.worst()));
    z.Clear();
    EXPECT_EQ(z.count(), 0);
    EXPECT_EQ(z.worst(), 0.0);
}

TEST(FrameTimeHistogramTest, TailFiguresOfAThousandFrames) {
    FrameTimeHistogram h;
    // 985 smooth frames, 10 slow ones and 5 stalls, one far past the table's end.
    for (int i = 0; i < 985; ++i) h.Add(16.0 + (i % 5) * 0.1);
    for (int i = 0; i < 10; ++i) h.Add(45.0);
    for (double ms : {50.0, 50.02, 80.0, 120.0, 900.0}) h.Add(ms);
    EXPECT_NEAR(h.Median(), 16.2, 0.01);
    // The 990th frame is a slow one, the 999th a stall.
    EXPECT_NEAR(h.Percentile(0.99), 45.0, 0.01);
    EXPECT_NEAR(h.Percentile(0.999), 120.0, 0.01);
    EXPECT_DOUBLE_EQ(h.Percentile(1.0), 900.0) << "past the table's end, the worst frame";
    EXPECT_NEAR(h.Percentile(0.0), 16.0, 0.01);
    EXPECT_DOUBLE_EQ(h.worst(), 900.0) << "the worst frame is kept exactly";
    // Exactly 50 ms is not over 50 ms; everything beyond is, the clipped one too.
    EXPECT_EQ(h.CountOver(50.0), 4);
    EXPECT_EQ(h.CountOver(1000.0), 0);
    EXPECT_EQ(h.CountOver(0.0), 1000);
}

TEST(FrameMeterTest, CountsIntervalsAndCpuOnlyOnceStarted) {
    FrameMeter m;
    m.FrameBegan(1.0, 0.5); // before Start: the loading frames are not play
    EXPECT_EQ(m.intervalsMs().count(), 0);
    EXPECT_EQ(m.cpuMsPerFrame(), 0.0);
    m.Start(10.0, 2.0);
    // Two frames of 20 ms and 30 ms that used 60 ms of CPU between them (two threads busy).
    m.FrameBegan(10.020, 2.025);
    m.FrameBegan(10.050, 2.060);
    EXPECT_EQ(m.intervalsMs().count(), 2);
    EXPECT_NEAR(m.intervalsMs().worst(), 30.0, 1e-6);
    EXPECT_NEAR(m.cpuMsPerFrame(), 30.0, 1e-6);
    m.Reset();
    EXPECT_FALSE(m.started());
    EXPECT_EQ(m.intervalsMs().count(), 0);
    // The process clock moves forward.
    double a = FrameMeter::ProcessCpuSeconds();
    volatile double x = 0;
    for (int i = 0; i < 2000000; ++i) x = x + std::sqrt(double(i));
    EXPECT_GT(FrameMeter::ProcessCpuSeconds(), a);
}
