/*
 * Gives each control test a known start and the means to act on a widget. SetUp clears the local
 * state, then sets Chinese texts and the program's theme. TearDown takes down pop-ups and resets
 * theme, style sheet and language, because these are process-wide and would leak into the next
 * test. switchTo goes through the stored settings and an event, while the input helpers deliver
 * events straight to one widget.
 */
#include "controls_fixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include "common/color/theme_utils.h"
#include "support/started_view.h"
#include "support/test_support.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/pop_toast_manager.h"

void ControlsTest::SetUp()
{
    resetLocalState();
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    applyProgramTheme();
}

void ControlsTest::TearDown()
{
    PopToastManager::instance().dissmiss();
    drainEvents();
    ThemeUtils::resetForTest();
    qApp->setStyleSheet(QString());
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    resetLocalState();
}

void ControlsTest::switchTo(bool light, bool english)
{
    // The choice, 1 for light and 2 for dark, is stored first because the next line reads the
    // theme back from the local profile.
    SPUtil::instance().setInt(light ? 1 : 2);
    ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(), ThemeUtils::getLocalProfileAboutThemeData());
    if (english)
        Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    else
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    // Published after both theme and locale are set, so controls that refresh on it see the new
    // values.
    publish(EventLanguage{});
    drainEvents();
}

void ControlsTest::hover(QWidget* widget, bool inside)
{
    if (inside) {
        const QPointF at = QRectF(widget->rect()).center();
        QEnterEvent enter(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

void ControlsTest::click(QWidget* widget, QPoint pos)
{
    // A negative x alone selects the centre, and y is then ignored.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos.x() < 0 ? widget->rect().center() : pos);
}

void ControlsTest::type(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80 && ch != QLatin1Char('\n'))
            QTest::keyClick(widget, char(ch.unicode()));
        else if (ch == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}
