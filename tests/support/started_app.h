#pragma once

#include "support/recording_platform.h"
#include "support/test_support.h"

// A test on a started application: the devserver in-process as the bootstrap server, the start-up
// run to its end (service list, stock universe of `universeSize` instruments, markets, rates and
// start-up lists), and recording fakes behind Overlay, Navigator and Platform. The start's own
// route push is cleared, so `navigator` holds only what the test does.
class StartedAppTest : public DevServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    int universeSize = 300;
    RecordingPlatform platform;
};
