// A window follows its screen: the screen shrinking under it or another screen taking it, the
// main window takes the room the program gives that screen, a window the user sized keeps its
// size where it fits, the login window and dialogs are brought onto the screen, and a maximised
// window stays maximised.
#include <gtest/gtest.h>

#include <QPointer>

#include "pages/main/main_view.h"
#include "router/app_window.h"
#include "support/recording_platform.h"
#include "support/test_support.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_fit.h"

namespace {
namespace screen_fit_test {

// A screen with a taskbar 40 pixels high along its bottom.
ScreenInfo screen(const char* name, const QRect& whole)
{
    return {QString::fromLatin1(name), whole, whole.adjusted(0, 0, 0, -40), 1.0};
}

const ScreenInfo kFullHd = screen("primary", QRect(0, 0, 1920, 1080));
const ScreenInfo kShrunk720 = screen("primary", QRect(0, 0, 1280, 720));
const ScreenInfo kShrunk768 = screen("primary", QRect(0, 0, 1366, 768));
const ScreenInfo kSecond768 = screen("second", QRect(1920, 0, 1366, 768));
const ScreenInfo kSecondFullHd = screen("second", QRect(1920, 0, 1920, 1080));

TEST(ScreenFit, PlacesAWindowOnTheScreenItIsOn)
{
    const WindowRoom login{QSize(620, 421), QSize(620, 421)};
    struct Case {
        const char* name;
        ScreenFit::Window window;
        ScreenInfo screen;
        // The screen it was on changed under it; else it has gone to this one.
        bool resized;
        ScreenFit::Placement expected;
    };
    const auto main = [](const QRect& normal, const ScreenInfo& on, bool programSized) {
        ScreenFit::Window window;
        window.normal = normal;
        window.programSized = programSized;
        window.room = MainPage::roomOn(on);
        return window;
    };
    const auto other = [](const QRect& normal, const std::optional<WindowRoom>& room) {
        ScreenFit::Window window;
        window.normal = normal;
        window.room = room;
        window.minimum = normal.size();
        return window;
    };
    const Case cases[] = {
        {"signed in at full HD, the screen shrinks to 1280x720", main(QRect(115, 20, 1690, 1000), kShrunk720, true),
         kShrunk720, true, {QRect(77, 6, 1126, 667), QSize(1126, 667)}},
        {"signed in at full HD, the screen shrinks to 1366x768", main(QRect(115, 20, 1690, 1000), kShrunk768, true),
         kShrunk768, true, {QRect(0, 4, 1366, 720), QSize(1126, 667)}},
        {"moved to a smaller second screen", main(QRect(1950, 30, 1690, 1000), kSecond768, true), kSecond768, false,
         {QRect(1920, 4, 1366, 720), QSize(1126, 667)}},
        {"docked again: the program's size for full HD", main(QRect(77, 6, 1126, 667), kFullHd, true), kFullHd, true,
         {QRect(115, 20, 1690, 1000), QSize(1126, 667)}},
        {"a window the user sized keeps its size, brought onto the shrunk screen",
         main(QRect(600, 300, 1200, 640), kShrunk720, false), kShrunk720, true, {QRect(80, 40, 1200, 640), QSize(1126, 640)}},
        {"a window the user sized too large for the screen takes the program's size",
         main(QRect(0, 0, 1800, 1000), kShrunk720, false), kShrunk720, true, {QRect(77, 6, 1126, 667), QSize(1126, 667)}},
        {"a window the user has moved onto another screen stays where it was put",
         main(QRect(3000, 100, 1200, 700), kSecondFullHd, false), kSecondFullHd, false,
         {QRect(3000, 100, 1200, 700), QSize(1126, 667)}},
        {"a window left off the screens comes onto the one it is on", main(QRect(2500, 100, 1200, 700), kFullHd, false),
         kFullHd, false, {QRect(720, 100, 1200, 700), QSize(1126, 667)}},
        {"the login window, brought onto the shrunk screen", other(QRect(650, 330, 620, 421), login), kShrunk720, true,
         {QRect(650, 259, 620, 421), QSize(620, 421)}},
        {"a dialog, brought onto the shrunk screen", other(QRect(1300, 400, 520, 600), std::nullopt), kShrunk720, true,
         {QRect(760, 80, 520, 600), QSize(520, 600)}},
        {"a dialog taller than the screen it went to", other(QRect(2000, 200, 900, 800), std::nullopt), kSecond768, false,
         {QRect(2153, 0, 900, 728), QSize(900, 728)}},
        {"a screen that cannot be read leaves the window", main(QRect(115, 20, 1690, 1000), kShrunk720, true),
         ScreenInfo{QStringLiteral("primary"), QRect(), QRect(), 1.0}, true, {QRect(115, 20, 1690, 1000), QSize(1126, 667)}},
    };
    for (const Case& c : cases) {
        const ScreenFit::Placement placed = ScreenFit::place(c.window, c.screen, c.resized);
        EXPECT_EQ(placed.normal, c.expected.normal) << c.name;
        EXPECT_EQ(placed.minimum, c.expected.minimum) << c.name;
    }
}

// The program's window and a dialog over it, told of their screen by the platform as the window
// system tells them.
class ScreenFitWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform.windowScreen = kFullHd;
        Platform::install(&platform);
    }
    void TearDown() override
    {
        Platform::install(nullptr);
        drainEvents();
    }

    RecordingPlatform platform;
};

TEST_F(ScreenFitWindows, TheWindowAndItsDialogFollowTheScreenMaximisedOrNot)
{
    AppWindow window;
    ScreenFit::of(&window).give(MainPage::roomOn(kFullHd), &MainPage::roomOn);
    window.show();
    window.move(115, 20);
    auto* dialog = new RouteDialog(&window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(520, 600);
    dialog->show();
    dialog->move(1300, 400);
    const QPointer<RouteDialog> open(dialog);
    drainEvents();

    platform.reportScreen(kShrunk720);
    EXPECT_EQ(window.geometry(), QRect(77, 6, 1126, 667));
    EXPECT_EQ(window.minimumSize(), QSize(1126, 667));
    ASSERT_FALSE(open.isNull());
    EXPECT_TRUE(kShrunk720.available.contains(dialog->frameGeometry())) << dialog->x() << "," << dialog->y();
    dialog->close();

    // Maximised, it stays so on the screen it goes to, its minimum no larger than that screen's
    // least window at once, and is restored fitted there.
    window.setMinimumSize(1690, 1000);
    window.showMaximized();
    drainEvents();
    platform.reportScreen(kSecond768);
    drainEvents();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.minimumSize(), QSize(1126, 667));
    window.showNormal();
    EXPECT_TRUE(waitUntil([&] { return window.geometry() == QRect(1920, 4, 1366, 720); }))
        << window.x() << "," << window.y() << " " << window.width() << "x" << window.height();

    // Minimised, it is fitted once it comes back.
    window.showMinimized();
    drainEvents();
    platform.reportScreen(kShrunk720);
    drainEvents();
    window.showNormal();
    EXPECT_TRUE(waitUntil([&] { return window.geometry() == QRect(77, 6, 1126, 667); }))
        << window.x() << "," << window.y() << " " << window.width() << "x" << window.height();
}

}  // namespace screen_fit_test
}  // namespace
