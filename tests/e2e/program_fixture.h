#pragma once

#include <memory>

#include <QPoint>
#include <QString>
#include <QWidget>

#include "router/my_app.h"
#include "support/recording_platform.h"
#include "support/test_support.h"

// The presses must pass through the window and Qt's hit testing, as a real mouse's do (see
// tests/e2e/CMakeLists.txt); without this QTest hands them to the widget itself.
#ifndef QTEST_QPA_MOUSE_HANDLING
#error "the whole-program tests are built with QTEST_QPA_MOUSE_HANDLING"
#endif

class AppWindow;
class QAbstractItemView;

// The program as main() assembles it (MyApp: the same window, overlay, routes, pages and
// controllers in the same order), against the devserver in this process and the broker of the
// test run, which carries the devserver's live quotes. The display reports 1600 by 1000 logical
// pixels. Tests drive it with real input only (presses and releases, double clicks, keys) and
// read what a user sees: texts, rows, geometry, the current page.
class ProgramTest : public DevServerTest {
protected:
    static constexpr QSize kScreen{1600, 1000};

    void SetUp() override;
    void TearDown() override;

    AppWindow& window() const;
    QWidget* mainPages() const;

    // The visible widget of that object name in the window or its dialogs; nullptr when none is.
    QWidget* visible(const QString& name) const;
    template <class T>
    T* visibleAs(const QString& name) const
    {
        return qobject_cast<T*>(visible(name));
    }
    // The item `index` of the visible tab switch of that name; nullptr when none shows.
    QWidget* tab(const QString& switchName, int index) const;
    // The shown tab of the tab bar `bar` whose title reads `title`; nullptr when none does.
    QWidget* tab(const QString& bar, const QString& title) const;
    // Waits until a visible widget of that name exists; the widget or nullptr.
    QWidget* waitFor(const QString& name, int timeoutMs = 10000) const;

    // A press and a release of the left button, at `at` of `widget` (its centre when null). They
    // reach whatever widget of the window lies under that point.
    static void click(QWidget* widget, QPoint at = QPoint());
    // The double click a real mouse sends: press, release, double-click press, release.
    static void doubleClick(QWidget* widget, QPoint at);
    // Clicks into `field` (or its line edit), selects all and types `text`.
    static void type(QWidget* field, const QString& text);
    // Presses a key meant for `to`, which must hold the keyboard focus by then.
    static void key(QWidget* to, Qt::Key key);
    // Presses a key on whatever has the keyboard focus of the window.
    void keyToWindow(Qt::Key key) const;

    // The centre of a row of a list (first column when `column` is negative: the middle one).
    static QPoint rowCentre(QAbstractItemView* view, int row, int column = 0);

    // Signs in through the login window as a user does: the password form with the demo user's
    // e-mail address, password and the drawn check code, then the trade account's password. Waits
    // for the main window.
    void signIn();
    // Types `code` into the buy form's code field and presses Enter, as a user picks the stock to
    // trade; waits until the trading server quotes `stockId`.
    void chooseToBuy(const QString& code, qint64 stockId, int timeoutMs = 20000);
    // Clicks the rail's entry `index` (0 market .. 5 notices) and waits for its page.
    void showPage(int index);
    int currentPage() const;

    // Opens the settings from the rail unless they are open, shows their tab `tab` (0 basic
    // information, 1 account, 2 display) and clicks `control` on it. A theme is applied at once
    // and every screen redrawn a moment later: after a theme's control this returns once both are
    // done.
    void chooseInSettings(int tab, const QString& control);
    // Closes the settings with the dialog's cross.
    void closeSettings();
    // Both, as a user who changes one thing and closes the settings again.
    void chooseSetting(int tab, const QString& control);

    // The display the platform reports; a fixture may give another before SetUp.
    QSize screen = kScreen;
    // Where the devserver's market clock starts, as `--market-clock` takes it ("HH:mm" of the last
    // weekday, or "yyyy-MM-dd HH:mm"); a fixture may give another before SetUp.
    QString marketClock = QStringLiteral("10:30");
    RecordingPlatform platform;
    std::unique_ptr<MyApp> program;
    int brokerPort = 0;
};
