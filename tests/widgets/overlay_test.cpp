// The window's overlay over an open dialog: the toast stays readable, the loading layer holds the
// dialog still until it goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "common/controls/tip_dialog_route.h"
#include "controls_fixture.h"
#include "router/app_window.h"
#include "support/test_support.h"
#include "widgets/ob_overlay.h"
#include "widgets/tip_dialog.h"

namespace {

using OverlayOverDialogs = ControlsTest;

QLabel* shownToast()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("overlay_toast") && w->isVisible())
            return qobject_cast<QLabel*>(w);
    }
    return nullptr;
}

}  // namespace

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

    overlay.showLoading();
    EXPECT_FALSE(dialog->isEnabled());
    overlay.dismissLoading();
    EXPECT_TRUE(dialog->isEnabled());
    overlay.showLoading();
    overlay.dismissTopmost();  // the loading layer goes first, and the dialog takes taps again
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
    Navigator::install(nullptr);
}
