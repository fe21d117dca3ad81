// The window's overlay over an open dialog: the toast stays readable, the loading layer holds the
// dialog still until it goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "common/controls/tip_dialog_route.h"
#include "controls_fixture.h"
#include "router/app_window.h"
#include "support/shown_toast.h"
#include "support/test_support.h"
#include "widgets/ob_overlay.h"
#include "widgets/tip_dialog.h"

namespace {
namespace overlay_test {

using OverlayOverDialogs = ControlsTest;

}  // namespace overlay_test
}  // namespace

using overlay_test::OverlayOverDialogs;

TEST_F(OverlayOverDialogs, TheToastShowsAboveAnOpenDialogAndLoadingHoldsIt)
{
    AppWindow window;
    OBOverlay overlay(&window);
    Navigator::install(&window);
    window.showCentred(QSize(900, 600));
    QObject context;
    window.showDialog(QString::fromLatin1(TipDialogRoute::id),
                      TipDialogRoute::argument(QStringLiteral("提示"), QStringLiteral("重置登录密码")), &context, {});
    auto* dialog = window.findChild<TipDialog*>(QStringLiteral("tip_dialog"));
    ASSERT_TRUE(dialog);
    ASSERT_EQ(QApplication::activeModalWidget(), dialog);

    overlay.toast(QStringLiteral("请输入验证码"));
    QLabel* toast = shownToast();
    ASSERT_TRUE(toast);
    // A window of its own, so no dialog covers it, placed near the bottom of the main window.
    EXPECT_TRUE(toast->isWindow());
    EXPECT_EQ(toast->text(), QStringLiteral("请输入验证码"));
    const QRect host(window.mapToGlobal(QPoint(0, 0)), window.size());
    EXPECT_NEAR(toast->geometry().center().x(), host.center().x(), 1);
    EXPECT_EQ(toast->geometry().bottom() + 1, host.bottom() + 1 - 40);

    // Held, the dialog shows that its request is under way: the window's own layer lies under it.
    const auto dialogLayer = [dialog] {
        auto* layer = dialog->findChild<QLabel*>(QStringLiteral("overlay_loading"));
        return layer && layer->isVisible() ? layer : nullptr;
    };
    overlay.showLoading();
    EXPECT_FALSE(dialog->isEnabled());
    ASSERT_NE(dialogLayer(), nullptr);
    EXPECT_EQ(dialogLayer()->geometry(), dialog->rect());
    EXPECT_EQ(dialog->childAt(dialog->rect().center()), dialogLayer());
    overlay.dismissLoading();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(dialogLayer(), nullptr);
    overlay.showLoading();
    overlay.dismissTopmost();  // the loading layer goes first, and the dialog takes taps again
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialogLayer(), nullptr);
    Navigator::install(nullptr);
}

// A sign-out makes the window small and centres it again while its toast is up: the toast goes
// with the window rather than hang where the window was.
TEST_F(OverlayOverDialogs, TheToastFollowsTheWindowWhenItShrinksAndMoves)
{
    AppWindow window;
    OBOverlay overlay(&window);
    window.showCentred(QSize(1366, 800));
    window.move(window.pos() + QPoint(-120, -60));
    drainEvents();
    overlay.toast(QStringLiteral("登录过期，请重新登录"));
    window.showCentred(QSize(620, 420));
    drainEvents();
    QLabel* toast = shownToast();
    ASSERT_TRUE(toast);
    const QRect host(window.mapToGlobal(QPoint(0, 0)), window.size());
    EXPECT_NEAR(toast->geometry().center().x(), host.center().x(), 1);
    EXPECT_EQ(toast->geometry().bottom() + 1, host.bottom() + 1 - 40);
    EXPECT_TRUE(host.contains(toast->geometry())) << "the toast hangs off the window";
}

TEST_F(OverlayOverDialogs, EachToastFitsItsOwnTextAndShowsMarkupAsWritten)
{
    AppWindow window;
    OBOverlay overlay(&window);
    window.showCentred(QSize(900, 600));
    const auto oneLine = [](QLabel* toast, const QString& text) {
        const QFontMetrics metrics(toast->font());
        return toast->contentsRect().width() >= metrics.horizontalAdvance(text) &&
               toast->contentsRect().height() < 2 * metrics.lineSpacing();
    };

    // A long message wraps within the window; a short one after it takes its own width on one
    // line, not the width before (which cut "提现金额需大于0!" after "于"); a longer one after a
    // short one widens again.
    const QString longText = QStringLiteral("当前账户存在未完成的委托订单, 请先撤销全部委托后再进行资金划转操作, "
                                            "如有疑问请联系客服热线, 我们将尽快为您处理相关业务, 感谢您的耐心与支持, "
                                            "祝您投资顺利, 生活愉快");
    const QStringList texts = {longText, QStringLiteral("提现金额需大于0!"), QStringLiteral("请输入验证码"),
                               QStringLiteral("Order failed: insufficient buying power")};
    for (const QString& text : texts) {
        overlay.toast(text);
        QLabel* toast = shownToast();
        ASSERT_TRUE(toast);
        EXPECT_LE(toast->width(), window.width() - 40) << text.toStdString();
        if (text == longText)
            EXPECT_FALSE(oneLine(toast, text));
        else
            EXPECT_TRUE(oneLine(toast, text)) << text.toStdString() << " in " << toast->width() << " px";
    }

    // A run without break points wider than the window (a long reference) breaks inside itself
    // rather than running past the toast's edge; it reads the same.
    const QString run = QStringLiteral("Reference ") + QString(160, QLatin1Char('A')) + QStringLiteral("7F");
    overlay.toast(run);
    QLabel* wrapped = shownToast();
    ASSERT_TRUE(wrapped);
    EXPECT_LE(wrapped->width(), window.width() - 40);
    const QRect drawn = wrapped->fontMetrics().boundingRect(wrapped->contentsRect(), Qt::TextWordWrap | Qt::AlignCenter,
                                                            wrapped->text());
    EXPECT_LE(drawn.width(), wrapped->contentsRect().width());
    EXPECT_LE(drawn.height(), wrapped->contentsRect().height());
    EXPECT_EQ(QString(wrapped->text()).remove(QChar(0x200B)), run);

    // A server's message with markup reads as the server wrote it: the tags take their room on
    // the line, no bold face, no picture.
    const QString markup = QStringLiteral("<b>资金不足</b><img src=\"https://example.test/a.png\" width=\"200\">");
    overlay.toast(markup);
    QLabel* toast = shownToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), markup);
    EXPECT_TRUE(oneLine(toast, markup)) << toast->width();
    EXPECT_EQ(toast->textFormat(), Qt::PlainText);
}
