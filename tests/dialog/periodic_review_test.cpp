// The periodic review prompts over their logic against the devserver, opened through the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include "common/controller_registry.h"
#include "config/build_config.h"
#include "dialog/dialog_fixture.h"
#include "pages/main/main_logic.h"
#include "pages/review/periodic_review_logic.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "widgets/ob_overlay.h"

namespace {
namespace periodic_review_test {

const QString kOneClickPath = QStringLiteral("Customer/user/oneClickUpdate");

// A URL launcher that notes whether a review prompt was still on screen when it was asked.
class BrowserPlatform final : public Platform {
public:
    // Nothing is launched: the call notes the address and the state of the prompts at that very
    // moment, then reports the result chosen by the test.
    bool openUrl(const QUrl& url) override
    {
        opened.append(url.toString());
        promptShownAtOpen.append(promptShown());
        return allow;
    }
    // Searches the top-level widgets because a dialog is a window of its own even when it has a
    // parent. Visibility counts, not existence, since a closed prompt may still wait for its
    // deletion.
    static bool promptShown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<RouteDialog*>(widget) && widget->isVisible())
                return true;
        }
        return false;
    }

    // What openUrl reports back; false plays a machine on which the address could not be opened.
    bool allow = true;
    QStringList opened;
    // Runs parallel to opened: entry i tells whether a prompt was visible when address i was asked
    // for.
    QList<bool> promptShownAtOpen;
};

class PeriodicReviewTest : public WindowDialogTest {
protected:
    // Runs before the window is constructed, so the window already finds the recording platform in
    // place.
    void beforeWindow() override { Platform::install(&browser); }

    // Opens a prompt through the window; its answer lands in `answers` when it closes.
    RouteDialog* openPrompt(const QString& id, const QVariant& argument = {})
    {
        // The callback adds one entry for an answered prompt, so an empty list means that no
        // prompt has answered yet.
        window->showDialog(id, argument, window.get(), [this](const QVariant& answer) { answers.append(answer); });
        drainEvents();
        const auto dialogs = window->findChildren<RouteDialog*>();
        // The dialog is found among the window's children. An earlier prompt can still be there,
        // hidden and awaiting deletion, so the first visible one is taken; null means that none
        // came up.
        for (RouteDialog* dialog : dialogs) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    static QString message(RouteDialog* dialog)
    {
        return dialog->findChild<QLabel*>(QStringLiteral("periodic_review_message"))->text();
    }
    static QPushButton* button(RouteDialog* dialog, const char* name)
    {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    BrowserPlatform browser;
    // One entry per answer, in closing order: true after an accepted one-click update, an invalid
    // QVariant when the prompt closed for the site.
    QList<QVariant> answers;
};

TEST_F(PeriodicReviewTest, TheDuePromptShowsItsMessageAndThreeButtons)
{
    RouteDialog* dialog = openPrompt(MainLogic::kPeriodicReviewDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(message(dialog), QStringLiteral("根据监管规定，您的资料已到达更新时间，请在30天内完成信息确认!"));
    EXPECT_EQ(dialog->width(), 350);
    struct Expected {
        const char* name;
        QString text;
        QSize size;
    };
    const Expected buttons[] = {
        {"periodic_review_later", QStringLiteral("稍后处理"), QSize(80, 26)},
        {"periodic_review_site", QStringLiteral("查看更新"), QSize(100, 28)},
        {"periodic_review_one_click", QStringLiteral("一键更新"), QSize(80, 26)},
    };
    // Starts at -1 so that a first button at x = 0 would pass; after that each button must begin
    // further right than the one before, which fixes their order in the row.
    int left = -1;
    for (const Expected& e : buttons) {
        SCOPED_TRACE(e.name);
        QPushButton* b = button(dialog, e.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), e.text);
        EXPECT_EQ(b->size(), e.size);
        EXPECT_GT(b->x(), left);
        left = b->x();
    }
    saveScreenshot(dialog, QStringLiteral("periodic_review_dark_zh"));
    useLightEnglish();
    EXPECT_EQ(button(dialog, "periodic_review_one_click")->text(), QStringLiteral("One-click update"));
    // The new texts change the size hints, and the layout follows on a later turn, so the widths
    // are measured after the drain.
    drainEvents();
    // The longer English labels widen their buttons instead of being cut; the row stays inside.
    for (const QPushButton* b : dialog->findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
        EXPECT_GE(b->x(), 0);
        EXPECT_LE(b->geometry().right(), dialog->width());
    }
    saveScreenshot(dialog, QStringLiteral("periodic_review_light_en"));
}

TEST_F(PeriodicReviewTest, OneClickUpdateClosesOnlyOnceTheServerTookIt)
{
    QPointer<RouteDialog> dialog = openPrompt(MainLogic::kPeriodicReviewDialog);
    // The fault answers one request with an error envelope and its message. The first press is
    // therefore refused, and the second reaches the devserver's normal answer.
    server->injectFault(kOneClickPath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                        QStringLiteral("资料审核中，请勿重复提交"), 1});
    button(dialog, "periodic_review_one_click")->click();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("资料审核中，请勿重复提交")});
    EXPECT_FALSE(isClosed(dialog));
    // No answer yet: a refusal must not reach the caller of the prompt as a result.
    EXPECT_TRUE(answers.isEmpty());

    // Pressed again, the request goes again; this time it closes and answers true.
    button(dialog, "periodic_review_one_click")->click();
    ASSERT_TRUE(waitUntil([&] { return isClosed(dialog); }));
    drainEvents();
    // The refused request counts too, so two presses make two requests.
    EXPECT_EQ(server->requestCount(kOneClickPath), 2);
    EXPECT_EQ(answers, QList<QVariant>{QVariant(true)});
    // Still the single toast of the refusal; the success adds none.
    EXPECT_EQ(overlay.toasts.size(), 1);
    EXPECT_EQ(ControllerRegistry::instance().find<PeriodicReviewLogic>(), nullptr);
}

// While the one-click update runs, the veil over the prompt shows its mark clear of every text
// and button of the prompt, in both languages and with a long reason.
TEST_F(PeriodicReviewTest, ThePendingMarkLiesOnNoTextOfThePrompt)
{
    // A real overlay takes the place of the recording one, because this test needs the mark to be
    // drawn.
    OBOverlay veil(window.get());
    Overlay::install(&veil);
    // Declared after veil and so destroyed before it: the fixture's overlay is installed again
    // while veil still exists, also when an ASSERT leaves the test early.
    const auto guard = qScopeGuard([this] { Overlay::install(&overlay); });
    // Gives the area a widget's text takes up, in dialog coordinates. A label counts with its
    // drawn text rather than its full box: a centred text 40 pixels wide in a label of 300 without
    // margins starts near x = 130 and leaves the space beside it free. Other widgets, such as
    // buttons, count with their whole rectangle.
    const auto textRect = [](const QWidget* widget, const QWidget* dialog) {
        QRect rect = widget->rect();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            rect = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
        }
        return QRect(widget->mapTo(dialog, rect.topLeft()), rect.size());
    };
    struct Case {
        QString id;
        QVariant argument;
        bool english;
    };
    const QString longReason = QStringLiteral("地址证明已过期，请上传最近三个月内的水电费账单或银行月结单，并确认姓名与证件一致");
    // The English case stands last because useLightEnglish switches language and theme for the
    // rest of the test; TearDown sets the locale back to Chinese.
    const Case cases[] = {
        {MainLogic::kPeriodicReviewDialog, {}, false},
        {MainLogic::kPeriodicReviewNoticeDialog, QVariantMap{{QStringLiteral("annualMark"), longReason}}, false},
        {MainLogic::kPeriodicReviewDialog, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.id, c.english ? QStringLiteral("en") : QStringLiteral("zh")).toStdString());
        if (c.english)
            useLightEnglish();
        QPointer<RouteDialog> dialog = openPrompt(c.id, c.argument);
        ASSERT_NE(dialog, nullptr);
        // The prompt is made the active window before the veil goes up, as the mark is then looked
        // for among the prompt's own children.
        QApplication::setActiveWindow(dialog);
        drainEvents();
        const bool due = c.id == MainLogic::kPeriodicReviewDialog;
        // The due prompt gets its veil the real way, by a request the server holds back. The
        // refusal notice has no one-click button, so there the veil is raised directly.
        if (due) {
            server->injectFault(kOneClickPath, DevServer::Fault{DevServer::FaultKind::Hold, {}, {}, 1});
            button(dialog, "periodic_review_one_click")->click();
        } else {
            veil.showLoading();
        }
        // The mark lives inside the dialog and can be deleted with it, hence a QPointer.
        QPointer<QLabel> mark;
        ASSERT_TRUE(waitUntil([&] {
            mark = dialog->findChild<QLabel*>(QStringLiteral("overlay_loading"));
            return mark && mark->isVisible();
        })) << "no veil over the prompt";
        drainEvents();
        const QRect markText = textRect(mark, dialog);
        // The mark must also lie wholly inside the prompt; one drawn outside would overlap nothing
        // and pass the check below for the wrong reason.
        EXPECT_TRUE(QRect(QPoint(0, 0), dialog->size()).contains(markText));
        // Collects the names of all widgets hit, so a failure lists them together.
        QStringList under;
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(widget);
            const bool text = (label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(widget);
            if (widget == mark || !text || !widget->isVisibleTo(dialog))
                continue;
            if (textRect(widget, dialog).intersects(markText))
                under << widget->objectName();
        }
        EXPECT_TRUE(under.isEmpty()) << "the mark lies on " << under.join(QStringLiteral(", ")).toStdString();
        saveScreenshot(dialog, QStringLiteral("periodic_review_pending_%1%2").arg(due ? QStringLiteral("due") : QStringLiteral("refused"),
                                                                                 c.english ? QStringLiteral("_en") : QString()));
        if (due)
            server->releaseHeld(kOneClickPath);
        else
            veil.dismissLoading();
        // Releasing the held request lets the due prompt close by itself, while the refusal notice
        // merely loses its mark and has to be rejected by hand. Either way no prompt may stay
        // visible, since openPrompt in the next round takes the first visible one.
        ASSERT_TRUE(waitUntil([&] { return isClosed(dialog) || !mark || !mark->isVisible(); }));
        if (!isClosed(dialog))
            dialog->reject();
        ASSERT_TRUE(waitUntil([&] { return isClosed(dialog); }));
        drainEvents();
    }
}

TEST_F(PeriodicReviewTest, TheSiteOpensAfterThePromptHasClosed)
{
    struct Case {
        QString id;
        QVariant argument;
        bool browserOpens;
    };
    // The last case repeats the due prompt with a browser that refuses: the prompt must close just
    // the same and show no toast.
    const Case cases[] = {
        {MainLogic::kPeriodicReviewDialog, {}, true},
        {MainLogic::kPeriodicReviewNoticeDialog, QVariantMap{{QStringLiteral("annualMark"), QStringLiteral("地址证明已过期")}}, true},
        {MainLogic::kPeriodicReviewDialog, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        browser.allow = c.browserOpens;
        browser.opened.clear();
        browser.promptShownAtOpen.clear();
        answers.clear();
        QPointer<RouteDialog> dialog = openPrompt(c.id, c.argument);
        button(dialog, "periodic_review_site")->click();
        EXPECT_EQ(browser.opened, QStringList{QString::fromUtf8(BuildConfig::kDataUpdateUrl)});
        // Checked right after the click, without waiting. The single false says that the address
        // was asked for once, and that the prompt was already off the screen by then.
        EXPECT_EQ(browser.promptShownAtOpen, QList<bool>{false});
        drainEvents();
        EXPECT_TRUE(isClosed(dialog));
        // Leaving for the site answers with an invalid QVariant, so the caller can tell it from
        // the true of a finished one-click update.
        EXPECT_EQ(answers, QList<QVariant>{QVariant()});
        EXPECT_TRUE(overlay.toasts.isEmpty());
    }
    EXPECT_EQ(server->requestCount(kOneClickPath), 0);
}

TEST_F(PeriodicReviewTest, TheRefusalShowsTheReasonEvenWhenEmpty)
{
    struct Case {
        QVariant argument;
        QString message;
    };
    // A reason, an empty reason and no argument at all. The last two must give the same sentence,
    // ending at its colon, and the prompt must still open.
    const Case cases[] = {
        {QVariantMap{{QStringLiteral("annualMark"), QStringLiteral("地址证明已过期")}},
         QStringLiteral("您更新的资料未通过审核，原因：地址证明已过期")},
        {QVariantMap{{QStringLiteral("annualMark"), QString()}}, QStringLiteral("您更新的资料未通过审核，原因：")},
        {QVariant(), QStringLiteral("您更新的资料未通过审核，原因：")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        QPointer<RouteDialog> dialog = openPrompt(MainLogic::kPeriodicReviewNoticeDialog, c.argument);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(message(dialog), c.message);
        EXPECT_EQ(button(dialog, "periodic_review_one_click"), nullptr);
        EXPECT_EQ(button(dialog, "periodic_review_site")->text(), QStringLiteral("重新更新"));
        EXPECT_EQ(button(dialog, "periodic_review_site")->size(), QSize(80, 26));
        // A message ending in the full-width colon has no reason in it, so of the three cases the
        // picture is taken for the first.
        if (dialog->objectName() == QStringLiteral("periodic_review_notice_dialog") && !c.message.endsWith(QChar(u'：')))
            saveScreenshot(dialog, QStringLiteral("periodic_review_notice_dark_zh"));
        button(dialog, "periodic_review_later")->click();
        ASSERT_TRUE(waitUntil([&] { return isClosed(dialog); }));
        drainEvents();
    }
    useLightEnglish();
    RouteDialog* dialog = openPrompt(MainLogic::kPeriodicReviewNoticeDialog,
                                     QVariantMap{{QStringLiteral("annualMark"), QStringLiteral("地址证明已过期")}});
    EXPECT_EQ(button(dialog, "periodic_review_site")->text(), QStringLiteral("Renew"));
    saveScreenshot(dialog, QStringLiteral("periodic_review_notice_light_en"));
}

}  // namespace periodic_review_test
}  // namespace
