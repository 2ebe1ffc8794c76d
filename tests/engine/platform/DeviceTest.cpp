/*
 * Checks which links are opened, when posted actions run and how frames are paced. The first two
 * go through the engine, while the pacer is fed its times by hand and so needs neither engine nor
 * clock.
 */
#include "engine/platform/Device.h"

#include "engine/platform/FramePacer.h"
#include "engine/platform/MainThread.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using Platform = EngineTest;

TEST_F(Platform, OnlyWebAndMailLinksAreOpened) {
    for (const char* address : {"", "file:///etc/passwd", "/bin/sh", "--help", "app://user", " https://example.org"}) {
        EXPECT_FALSE(Device::OpenLink(address)) << address;
    }
    // The scheme counts in capitals too, and the link is passed on as it was written.
    EXPECT_TRUE(Device::OpenLink("HTTPS://example.org"));
    EXPECT_TRUE(Device::OpenLink("mailto:help@example.org"));
    EXPECT_THAT(Device::Requests().Links, ElementsAre("HTTPS://example.org", "mailto:help@example.org"));
}

TEST_F(Platform, WhatAPostedActionPostsWaitsAnotherFrame) {
    std::string order;
    const Action last{nullptr, [&] { order += 'c'; }};
    MainThread::Post({nullptr, [&] { order += 'a', MainThread::Post(last); }});
    // The throw costs one reported error and does not keep the next action from running in the
    // same frame.
    MainThread::Post({nullptr, [] { throw std::runtime_error("broken"); }});
    MainThread::Post({nullptr, [&] { order += 'b'; }});
    Step();
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(TakeErrors().size(), 1u);
    Step();
    EXPECT_EQ(order, "abc");
}

TEST(FramePacer, HoldsTheRateWithSteadyStepsOnAnyDisplay) {
    const std::pair<int, double> cases[] = {{60, 59.94}, {60, 60}, {60, 75}, {60, 144}, {60, 1e6}, {30, 60}, {30, 144}};
    for (const auto& [rate, hertz] : cases) {
        FramePacer pacer;
        double now = 0;
        for (int i = 0; i < 60 * rate; ++i) {
            const FramePacer::Frame frame = pacer.Next(now, rate);
            ASSERT_FLOAT_EQ(frame.Seconds, 1.0f / rate) << rate << " at " << hertz << " Hz, frame " << i;
            // Plays the display: 2 ms of work follow the wait, and the frame shows at the next
            // refresh. At 59.94 Hz, 3600 frames take 60.06 s, within the 0.1 s allowed.
            now = std::ceil((now + frame.WaitSeconds + 0.002) * hertz) / hertz;
        }
        EXPECT_NEAR(now, 60, 0.1) << rate << " at " << hertz << " Hz";
    }
}

TEST(FramePacer, ALateFrameCountsInFullAndAPauseNotAtAll) {
    FramePacer pacer;
    pacer.Next(0, 60);
    EXPECT_FLOAT_EQ(pacer.Next(0.5, 60).Seconds, 0.5f);
    // The late frame starts the schedule anew: the next one waits a whole 1/60 s and does not
    // hurry to catch up.
    EXPECT_NEAR(pacer.Next(0.5, 60).WaitSeconds, 1.0 / 60, 1e-9);
    pacer.Restart();
    EXPECT_FLOAT_EQ(pacer.Next(100, 60).Seconds, 1.0f / 60);
}

}  // namespace
}  // namespace pelrook
