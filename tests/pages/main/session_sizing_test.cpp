// Window sizing from the primary display, and the session's choices of login type and quote
// exchange.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "pages/main/session_choice.h"
#include "pages/main/window_sizing.h"
#include "support/recording_platform.h"
#include "support/test_support.h"

namespace {
namespace session_sizing_test {

// Checks two decisions by tables of cases: the size of the window on a given display, and the
// login type and quote exchange of a session. The sizing is tested first on plain numbers and then
// through a recording platform, where the message about an unreadable display is checked as well.
// The session's choices are chained, each result feeding the next call.
TEST(WindowSizing, FromTheDisplaySizeAndScale)
{
    // NaN compares false with any number, so a plain test for a scale of 0 or less would let it
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double width, height, scale;
        double expectedWidth, expectedHeight;
    };
    // Full HD at scale 1 takes 0.88 of the width and 0.926 of the height: 1689.6 by 1000.08. At
    // scale 1.5 the width's share is 0.95, so 1280 gives 1216. The 4K case would come to 3379.2 by
    // 2000.16 and is cut to 2880 by 1540. The small display is recognised by physical width,
    // 1092.8 times 1.25 being 1366.
    const Case cases[] = {
        {"1366 physical pixels wide", 1366, 768, 1, 1366, 720},
        {"full HD at scale 1", 1920, 1080, 1, 1689.6, 1000.08},
        {"1280x720 logical at scale 1.5", 1280, 720, 1.5, 1216, 666.72},
        {"4K at scale 1 is capped", 3840, 2160, 1, 2880, 1540},
        {"1366 physical at scale 1.25 (1092.8 logical)", 1092.8, 614.4, 1.25, 1366, 720},
        {"1365 physical is still that display", 1365, 768, 1, 1366, 720},
        {"1368 physical is not", 1368, 768, 1, 1368 * 0.88, 768 * 0.926},
        {"unreadable display: no size", 0, 0, 1, 1366, 800},
        {"unreadable display: no scale", 1920, 1080, 0, 1366, 800},
        {"unreadable display: NaN scale", 1920, 1080, nan, 1366, 800},
    };
    for (const Case& c : cases) {
        const QSizeF size = WindowSizing::forScreen(QSizeF(c.width, c.height), c.scale);
        EXPECT_DOUBLE_EQ(size.width(), c.expectedWidth) << c.name;
        EXPECT_DOUBLE_EQ(size.height(), c.expectedHeight) << c.name;
    }
}

TEST(WindowSizing, AnUnreadableDisplayIsSaidAndKeepsTheDefault)
{
    RecordingPlatform platform;
    platform.screenSize = QSize(2560, 1440);
    platform.screenScale = 2;
    // The size is logical and the scale is above 1, so the wider share applies: 2560 times 0.95 is
    // 2432, and 1440 times 0.926 is 1333.44.
    const QSizeF hiDpi = WindowSizing::forPlatform(platform);
    EXPECT_DOUBLE_EQ(hiDpi.width(), 2432);
    EXPECT_DOUBLE_EQ(hiDpi.height(), 1333.44);

    // A default QSize is invalid, with -1 for both sides, unlike the 0 by 0 of the table above.
    platform.screenSize = QSize();
    ConsoleCapture console;
    EXPECT_EQ(WindowSizing::forPlatform(platform), QSizeF(1366, 800));
    EXPECT_TRUE(console.all().contains(QStringLiteral("1366x800"))) << console.all().toStdString();
}

TEST(SessionChoice, LoginTypeAndQuoteExchange)
{
    struct Case {
        bool enabled;
        bool signedIn;
        std::optional<qint64> open;  // none: the entitlement query failed or was not made
        int loginType;
        const char* exchange;
    };
    // The login type is 0 when not enabled, 1 when enabled but signed out and 2 when both hold.
    // Only type 2 with an entitlement of 2 or 3 gets live quotes; no answer and values outside the
    // known range, such as 4 or -1, fall back to delayed ones.
    const Case cases[] = {
        {false, false, std::nullopt, 0, "Stock"},
        {true, false, std::nullopt, 1, "Stock"},
        {true, false, 3, 1, "Stock"},  // not signed in: no query, delayed quotes
        {true, true, std::nullopt, 2, "Stock"},
        {true, true, 0, 2, "Stock"},
        {true, true, 1, 2, "Stock"},
        {true, true, 2, 2, "StockLive"},
        {true, true, 3, 2, "StockLive"},
        {true, true, 4, 2, "Stock"},
        {true, true, -1, 2, "Stock"},
    };
    for (const Case& c : cases) {
        const int loginType = SessionChoice::loginType(c.enabled, c.signedIn);
        EXPECT_EQ(loginType, c.loginType) << c.enabled << c.signedIn;
        // Uses the login type just computed rather than the table's, so an error in the first
        // choice also shows in the exchange.
        const bool delay = SessionChoice::isDelayMarket(loginType == 2, c.open);
        EXPECT_EQ(SessionChoice::quoteExchange(delay), QString::fromLatin1(c.exchange))
            << c.enabled << c.signedIn << (c.open ? *c.open : -99);
    }
}

}  // namespace session_sizing_test
}  // namespace
