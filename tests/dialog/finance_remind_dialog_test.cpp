// The financing-expiry reminder over its real logic against the devserver.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/controller_registry.h"
#include "dialog/dialog_fixture.h"
#include "pages/finance/finance_remind_dialog_logic.h"
#include "pages/main/main_logic.h"
#include "support/screenshot.h"

namespace {
namespace finance_remind_dialog_test {

// Drives the financing-expiry reminder from opening to closing. openReminder builds the dialog
// through the route table with a date and an application id, and the tests then press its buttons
// by object name. What came of a press is read from the devserver's request log, from the toasts
// held by the overlay and from the controller registry. An accepted request closes the dialog and
// lets its logic go, a refused one leaves it open. The last test turns to the wording and the
// layout in both languages.
const QString kNoRemindPath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/levelRecordNotRemind");

class FinanceRemindDialogTest : public DialogTest {
protected:
    // The date travels as plain text and the id as a 64-bit number in one map, under the keys the
    // reminder is expected to read. The result is null when the route table creates no dialog.
    RouteDialog* openReminder(const QString& date, qint64 applyId)
    {
        return open(MainLogic::kFinanceRemindDialog,
                    QVariantMap{{QStringLiteral("expireDate"), date}, {QStringLiteral("applyId"), applyId}});
    }
    static QString message(RouteDialog* dialog)
    {
        return dialog->findChild<QLabel*>(QStringLiteral("finance_remind_message"))->text();
    }
};

TEST_F(FinanceRemindDialogTest, NeverNotifySendsTheApplicationAndClosesOnSuccess)
{
    // Held by QPointer because the fixture opens dialogs with WA_DeleteOnClose: after the close a
    // raw pointer would dangle, while this one turns null and isClosed can still ask it.
    QPointer<RouteDialog> dialog = openReminder(QStringLiteral("2026-05-31"), 7004);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(ControllerRegistry::instance().find<FinanceRemindDialogLogic>(), nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("finance_remind_no_remind"))->click();
    ASSERT_TRUE(waitUntil([&] { return isClosed(dialog); }));
    EXPECT_EQ(server->requestCount(kNoRemindPath), 1);
    // The match is on the raw body, so the id must be a bare JSON number with no space after the
    // colon; "id":"7004" would not pass.
    EXPECT_TRUE(server->lastRequest(kNoRemindPath).body.contains(R"("id":7004)"))
        << server->lastRequest(kNoRemindPath).body.constData();
    EXPECT_TRUE(overlay.toasts.isEmpty());
    drainEvents();
    // Looked up after the drain, since a closed dialog is deleted on a later turn and its logic is
    // expected to be gone by then.
    EXPECT_EQ(ControllerRegistry::instance().find<FinanceRemindDialogLogic>(), nullptr);
}

TEST_F(FinanceRemindDialogTest, AFailedRequestToastsTheMessageAndStaysForAnotherTry)
{
    // The devserver refuses application 1, and its message is what the toast must show, word for
    // word.
    QPointer<RouteDialog> dialog = openReminder(QStringLiteral("2026-05-31"), 1);
    auto* never = dialog->findChild<QPushButton*>(QStringLiteral("finance_remind_no_remind"));
    never->click();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("融资记录不存在")});
    drainEvents();
    // The events are drained first, so a close queued behind the toast would already show here.
    ASSERT_FALSE(isClosed(dialog));
    EXPECT_FALSE(overlay.loading);

    // A server that answers again takes the second press.
    server->injectFault(kNoRemindPath, DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1});
    never->click();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.size() == 2; }));
    drainEvents();
    EXPECT_FALSE(isClosed(dialog));
    EXPECT_EQ(server->requestCount(kNoRemindPath), 2);
}

TEST_F(FinanceRemindDialogTest, GotItAndTheCloseIconCloseWithoutARequest)
{
    for (const char* control : {"finance_remind_got_it", "dialog_close"}) {
        SCOPED_TRACE(control);
        QPointer<RouteDialog> dialog = openReminder(QStringLiteral("2026-05-31"), 7004);
        // Looked up as QAbstractButton so that one line finds both the text button and the close
        // icon.
        auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(control));
        ASSERT_NE(button, nullptr);
        button->click();
        ASSERT_TRUE(waitUntil([&] { return isClosed(dialog); }));
        drainEvents();
        EXPECT_EQ(ControllerRegistry::instance().find<FinanceRemindDialogLogic>(), nullptr);
    }
    // Counted after both rounds, so it covers both ways of closing.
    EXPECT_EQ(server->requestCount(kNoRemindPath), 0);
}

TEST_F(FinanceRemindDialogTest, TheDateIsShownAsStoredInEitherLanguage)
{
    // Three spellings of a date, one with a time of day. Each must appear unchanged inside the
    // sentence, which shows that the dialog neither parses nor reformats it.
    const QString dates[] = {QStringLiteral("2026-05-31"), QStringLiteral("2026/5/31 23:59:59"), QStringLiteral("31.05.2026")};
    for (const QString& date : dates) {
        SCOPED_TRACE(date.toStdString());
        RouteDialog* dialog = openReminder(date, 7004);
        EXPECT_EQ(message(dialog), QStringLiteral("您申请的融资合同将于") + date +
                                       QStringLiteral("到期，请您选择到期方式。如未进行操作，到期后合同将自动顺延3个月。"));
        // Deleted at once so that the next round opens alone. The fixture's list holds QPointers,
        // so its own delete in TearDown then meets null and does nothing.
        delete dialog;
    }
    RouteDialog* dialog = openReminder(QStringLiteral("2026-05-31"), 7004);
    EXPECT_EQ(dialog->size(), QSize(350, 186));
    saveScreenshot(dialog, QStringLiteral("finance_remind_dark_zh"));

    // The shown reminder follows a language switch; the longer English text makes it taller. The
    // English sentence sets the date apart by spaces.
    useLightEnglish();
    EXPECT_EQ(message(dialog), QStringLiteral("The financing contract you applied for will expire on the 2026-05-31 please "
                                              "select the expiration method. If no action is taken, the contract will be "
                                              "automatically extended for 3 months after the expiration."));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("finance_remind_no_remind"))->text(), QStringLiteral("Never notify"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("finance_remind_got_it"))->text(), QStringLiteral("Got it"));
    drainEvents();
    EXPECT_EQ(dialog->width(), 350);
    EXPECT_GT(dialog->height(), 186);
    const QWidget* text = dialog->findChild<QLabel*>(QStringLiteral("finance_remind_message"));
    EXPECT_LT(text->geometry().bottom(), dialog->findChild<QPushButton*>(QStringLiteral("finance_remind_got_it"))->y());
    // A wrapped label needs heightForWidth of its actual width; with less than that its last line
    // would be cut.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    saveScreenshot(dialog, QStringLiteral("finance_remind_light_en"));
}

}  // namespace finance_remind_dialog_test
}  // namespace
