// The signed-in window on a display whose screen changes under it, through the window system and
// the platform's own screen adapter: the program runs on Qt's X11 platform against an X server of
// its own (ctest starts it with xvfb-run, tests/e2e/CMakeLists.txt), and xrandr changes the RandR
// monitor the window is on, as a desktop's display settings do. The X server has no window
// manager: the window has no frame and the screen's whole area is available.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStringList>

#include "e2e/program_fixture.h"
#include "router/app_window.h"
#include "support/reach_check.h"

namespace {
namespace screen_change_e2e_test {

constexpr int kScreenWait = 15000;
const QRegularExpression kRailEntry(QStringLiteral("^main_rail_item_\\d$"));

// Runs xrandr on the test's display; true when it did what it was asked.
bool xrandr(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("xrandr"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class ScreenChangeE2E : public ProgramTest {
protected:
    void SetUp() override
    {
        platform.realScreens = true;
        screen = QSize(1920, 1080);
        ProgramTest::SetUp();
    }

    // The rail's entries this user has, each whole in sight.
    int railEntries() const
    {
        int shown = 0;
        for (const QWidget* entry : window().findChildren<QWidget*>(kRailEntry))
            shown += entry->isVisible() && wholeInSight(entry, entry->rect(), &window()) ? 1 : 0;
        return shown;
    }

    // The window lies whole on `area`, the trade page is still shown and every panel of it is in
    // sight and can be pressed: the rail's `rail` entries, the order form and its book.
    void expectWholeOn(const QRect& area, int rail, const QString& what)
    {
        EXPECT_TRUE(area.contains(window().frameGeometry())) << qPrintable(what) << ": the window lies off the screen";
        EXPECT_EQ(currentPage(), 3) << qPrintable(what);
        waitForSettledLayout(&window());
        QStringList faults = unreachableControls(&window());
        faults << fewerWholeThan(&window(), kRailEntry, rail);
        faults << fewerWholeThan(&window(), QRegularExpression(QStringLiteral("^trade_buy_book_(ask|bid)_\\d$")), 10);
        faults << fewerWholeThan(&window(), QRegularExpression(QStringLiteral("^trade_buy_(kind|search|order_button)$")), 3);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(what) << ":\n  " << qPrintable(faults.join(QStringLiteral("\n  ")));
    }
};

TEST_F(ScreenChangeE2E, TheWindowFollowsItsScreen)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X display: ctest runs it under xvfb-run";
    signIn();
    showPage(3);
    ASSERT_NE(waitFor(QStringLiteral("trade_buy_order_button")), nullptr);
    const QSize full = window().size();
    ASSERT_TRUE(QRect(0, 0, 1920, 1080).contains(window().frameGeometry()));
    const int rail = railEntries();
    ASSERT_GE(rail, 5);

    // The X server's one output ("screen") shows a monitor of 1280 by 720 in place of its own:
    // the window's screen turns into one of 1280 by 720, whose window is the least, 1126 by 667.
    ASSERT_TRUE(screen_change_e2e_test::xrandr(
        {QStringLiteral("--setmonitor"), QStringLiteral("hd720"), QStringLiteral("1280/339x720/191+0+0"), QStringLiteral("screen")}));
    ASSERT_TRUE(waitUntil([&] { return window().size() == QSize(1126, 667); }, screen_change_e2e_test::kScreenWait))
        << "on 1280x720 the window stays " << window().width() << "x" << window().height();
    expectWholeOn(QRect(0, 0, 1280, 720), rail, QStringLiteral("on 1280x720"));

    // And back to the output's own 1920 by 1080: the window takes its full size again.
    ASSERT_TRUE(screen_change_e2e_test::xrandr({QStringLiteral("--delmonitor"), QStringLiteral("hd720")}));
    ASSERT_TRUE(waitUntil([&] { return window().size() == full; }, screen_change_e2e_test::kScreenWait))
        << "back on 1920x1080 the window stays " << window().width() << "x" << window().height();
    expectWholeOn(QRect(0, 0, 1920, 1080), rail, QStringLiteral("back on 1920x1080"));
}

}  // namespace screen_change_e2e_test
}  // namespace
