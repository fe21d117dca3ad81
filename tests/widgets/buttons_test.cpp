// The shared buttons, the title strips, the tip dialog and the radio row, driven like a user does.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "common/controls/btn_info.h"
#include "common/controls/control_colors.h"
#include "common/controls/tip_dialog_route.h"
#include "controls_fixture.h"
#include "router/app_window.h"
#include "support/test_support.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/keep_alive_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/ob_click_image_and_title_btn.h"
#include "widgets/ob_click_image_top_title_btn.h"
#include "widgets/ob_icon_button.h"
#include "widgets/ob_svg_image.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/tip_dialog.h"

namespace {
namespace buttons_test {

// The plain and hover pictures are shared constants because the icon button test compares
// shownImage() with them and the scale test renders the first one.
const QString kRefresh = QStringLiteral("assets/images/list_icon_refresh.png");
const QString kRefreshHover = QStringLiteral("assets/images/list_icon_refresh_hover.png");

// Gives each combination of selected and hovered its own picture, so one comparison with
// shownImage() tells exactly which state the button is in.
BtnInfo chartHead(bool selected, const QString& title)
{
    BtnInfo info;
    info.title = title;
    info.image = kRefresh;
    info.hoverImage = kRefreshHover;
    info.selectedImage = QStringLiteral("assets/images/btn_icon_order.png");
    info.selectedHoverImage = QStringLiteral("assets/images/my_logo.png");
    info.selected = selected;
    return info;
}

using Buttons = ControlsTest;

TEST_F(Buttons, IconButtonSwapsImagesOnHoverAndAfterARebuild)
{
    int taps = 0;
    BtnInfo info = chartHead(false, QStringLiteral("刷新"));
    // The lambda holds info by reference and changes the test's own descriptor. The test then
    // hands it back through setInfo, as an owner that rebuilds would.
    OBIconButton button(info, [&] {
        ++taps;
        info.selected = !info.selected;  // the owner flips the descriptor and rebuilds
    });
    button.resize(24, 24);
    button.show();
    EXPECT_EQ(button.shownImage(), kRefresh);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button.toolTip(), QStringLiteral("刷新"));

    hover(&button, true);
    EXPECT_EQ(button.shownImage(), kRefreshHover);  // tooltip and hover image together
    click(&button);
    EXPECT_EQ(taps, 1);
    button.setInfo(info);
    // Still over the button, but a rebuild shows the outside image of the new state.
    EXPECT_EQ(button.shownImage(), info.selectedImage);
    // Leaving changes nothing visible, since the rebuild already put the button back to its
    // outside picture. Only the next enter event brings up the hover picture of the selected
    // state.
    hover(&button, false);
    EXPECT_EQ(button.shownImage(), info.selectedImage);
    hover(&button, true);
    EXPECT_EQ(button.shownImage(), info.selectedHoverImage);

    // The keyboard reaches it too.
    button.setFocus();
    // The mouse click gave one tap, and Return and Space must add one each, which makes three. The
    // callback flips info.selected on both presses, but without a setInfo no picture is checked
    // here.
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(taps, 3);
}

TEST_F(Buttons, IconButtonWithoutATitleHasNoTooltip)
{
    // A null QString and an empty one differ in isNull(), so both are tried: neither may leave a
    // tooltip behind.
    for (const QString& title : {QString(), QStringLiteral("")}) {
        OBIconButton button(chartHead(false, title), {});
        EXPECT_TRUE(button.toolTip().isEmpty());
        click(&button);  // no callback: nothing happens, nothing breaks
    }
    // This one starts without a title and gains it later, which fails if the tooltip is set only
    // in the constructor.
    OBIconButton titled(chartHead(false, QString()), {});
    titled.setInfo(chartHead(false, QStringLiteral("今日汇率")));
    EXPECT_EQ(titled.toolTip(), QStringLiteral("今日汇率"));
}

TEST_F(Buttons, ImageAndTitleButtonTakesTapsAnywhereOnlyWithACallback)
{
    // The empty callback at the end turns the control into a plain label, with an arrow cursor and
    // no place in the focus order.
    OBClickImageAndTitleBtn label(QStringLiteral("assets/images/btn_icon_network_connected.png"), QSize(96, 30),
                                  QStringLiteral("已连接"), 6, 14, ColorRef::key("COLOR_C5CDD8_888888"),
                                  {});
    label.show();
    EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    click(&label);  // ignored

    int taps = 0;
    OBClickImageAndTitleBtn order(QStringLiteral("assets/images/btn_icon_order.png"), QSize(80, 30),
                                  QStringLiteral("下单"), 6, 14, ControlColors::accent(), [&] { ++taps; });
    order.resize(160, 40);  // wider than its content: empty space on both sides
    order.show();
    EXPECT_EQ(order.cursor().shape(), Qt::PointingHandCursor);
    // The size given to the constructor is a lower bound for the hint. A longer title may ask for
    // more than 80 by 30.
    EXPECT_GE(order.sizeHint().width(), 80);
    EXPECT_GE(order.sizeHint().height(), 30);
    // Both points lie within a few pixels of opposite corners of the 160 by 40 widget, so the taps
    // count only if the whole rectangle answers and not just the picture and title.
    click(&order, QPoint(155, 35));
    click(&order, QPoint(2, 2));
    EXPECT_EQ(taps, 2);
}

TEST_F(Buttons, ImageTopTitleButtonAnswersOnTheImageAndTheTitleBox)
{
    int taps = 0;
    OBClickImageTopTitleBtn button(QStringLiteral("assets/images/btn_icon_order.png"), QStringLiteral("开户"), 5, 12,
                                   ControlColors::topTitle(), 73, [&] { ++taps; });
    button.resize(120, 60);
    button.show();
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    // The content is centred vertically, so half of the spare height lies above it. With a hint of
    // 40, for example, top is 10 and the first click lands at y 18.
    const int top = (60 - button.sizeHint().height()) / 2;
    click(&button, QPoint(60, top + 8));   // the image
    // The 16 and 5 step over the picture and the gap below it, and 4 more goes into the title. The
    // box is centred on x 60 and reaches from 23.5 to 96.5, so x 30 is still inside.
    click(&button, QPoint(60 - 30, top + 16 + 5 + 4));  // inside the 73-wide title box
    // This point is inside the widget but left of 23.5, so the count must stay at 2. Unlike the
    // image-and-title button, the empty space here does not answer.
    click(&button, QPoint(2, 2));  // beside both
    EXPECT_EQ(taps, 2);
}

TEST_F(Buttons, RadioRowReportsOnlyAValueNotChosenYet)
{
    QList<int> reports;
    // Makes a shown tile that the caller owns. Its callback writes to reports by reference, so
    // reports is declared before the tiles and outlives them.
    const auto row = [&](int value, int group, RadioListTileSuper::RadioPosition position) {
        auto* tile = new RadioListTileSuper(value, group, [&](int v) { reports.append(v); },
                                            new QLabel(value == 0 ? QStringLiteral("简体中文") : QStringLiteral("English")),
                                            position);
        // The width of 200 puts the middle at x 100, which the checks on the radio's side rely on,
        // and leaves x 20 and x 150 on the titles.
        tile->resize(200, 30);
        tile->show();
        return std::unique_ptr<RadioListTileSuper>(tile);
    };
    // Both rows get the group value 0. A row is chosen when its own value equals the group's, so
    // the row with 0 is chosen and the row with 1 is not.
    auto chosen = row(0, 0, RadioListTileSuper::RadioPosition::Leading);
    auto other = row(1, 0, RadioListTileSuper::RadioPosition::Trailing);
    EXPECT_TRUE(chosen->isChosen());
    EXPECT_FALSE(other->isChosen());
    // Leading radio at the left end, trailing at the right end.
    EXPECT_LT(chosen->radioRect().center().x(), 100);
    EXPECT_GT(other->radioRect().center().x(), 100);

    // The chosen row is pressed on its radio and then on its title, and neither press may report a
    // value again.
    click(chosen.get(), chosen->radioRect().center());
    click(chosen.get(), QPoint(150, 15));
    EXPECT_TRUE(reports.isEmpty());
    click(other.get(), other->radioRect().center());
    click(other.get(), QPoint(20, 15));  // on the title
    other->setFocus();
    QTest::keyClick(other.get(), Qt::Key_Space);
    // All three presses report 1 because the row never moves the group value itself. It stays
    // unchosen, and keeps reporting, until its owner calls setGroupValue.
    EXPECT_EQ(reports, (QList<int>{1, 1, 1}));

    // The owner moves the group value: the other row is now the quiet one.
    other->setGroupValue(1);
    click(other.get());
    EXPECT_EQ(reports.size(), 3);
}

TEST_F(Buttons, TitleStripsCloseAndTakeTheirThemeColours)
{
    // Both strips add to the same counter, so one click on each close button must end at 2.
    int closes = 0;
    BaseDialogTitleBar bar([&] { ++closes; }, QStringLiteral("提示"));
    MyAlertHeadPage head([&] { ++closes; }, QStringLiteral("添加银行卡"));
    // The casts give the two unrelated strip classes the one element type that a braced list
    // needs.
    for (QWidget* strip : {static_cast<QWidget*>(&bar), static_cast<QWidget*>(&head)}) {
        strip->resize(350, 38);
        strip->show();
        EXPECT_EQ(strip->height(), 38);
        auto* close = strip->findChild<QAbstractButton*>(QStringLiteral("dialog_close"));
        // A missing close button ends the test here, before click() would use the null pointer.
        ASSERT_TRUE(close);
        click(close);
    }
    EXPECT_EQ(closes, 2);
    // Reads the label's palette at the moment of the call, so the same helper serves before and
    // after the theme switch. The values include the alpha byte, hence the leading FF.
    const auto titleColour = [](QWidget* strip) {
        return strip->findChild<QLabel*>(QStringLiteral("dialog_title"))->palette().color(QPalette::WindowText).rgba();
    };
    EXPECT_EQ(titleColour(&bar), 0xFFFFFFFFu);
    EXPECT_EQ(titleColour(&head), 0xFFFFFFFFu);
    switchTo(true, false);
    // Light: the dialogs' title is 555555, the forms' title 222222.
    EXPECT_EQ(titleColour(&bar), 0xFF555555u);
    EXPECT_EQ(titleColour(&head), 0xFF222222u);
    // Looks at a painted pixel near the top edge instead of a palette entry, so the background is
    // checked as it is really drawn.
    EXPECT_EQ(bar.grab().toImage().pixel(200, 3), 0xFFF7F9FBu);
}

TEST_F(Buttons, TipDialogGrowsInHeightNotWidthAndClosesByKeyOrButton)
{
    TipDialog shortTip(QStringLiteral("提示"), QStringLiteral("撤单失败"));
    shortTip.show();
    QString lines;
    for (int i = 0; i < 8; ++i)
        lines += QStringLiteral("委托 %1 撤单失败：订单状态已变更，无法撤销\n").arg(1000 + i);
    // Trimming drops the newline after the eighth line, which would otherwise add an empty ninth
    // line to the height.
    TipDialog longTip(QStringLiteral("提示"), lines.trimmed());
    longTip.show();
    // Pending layout work has to run before the sizes are read.
    drainEvents();
    EXPECT_EQ(shortTip.width(), 350);
    EXPECT_EQ(longTip.width(), 350);
    // Seven extra lines must add more than 80 pixels, about 11.4 a line. That is a loose lower
    // bound, so the check does not hang on one font's exact line height.
    EXPECT_GT(longTip.height(), shortTip.height() + 80);
    auto* confirm = shortTip.findChild<QPushButton*>(QStringLiteral("tip_confirm"));
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->text(), QStringLiteral("确定"));
    // The label is in the dialogs' 14-pixel text from the first show, not only after a theme switch.
    EXPECT_EQ(QFontInfo(confirm->font()).pixelSize(), ControlPaint::kTextSize);

    // The keys go to the dialogs themselves and not to the confirm button, so closing does not
    // depend on which child has the focus.
    QTest::keyClick(&shortTip, Qt::Key_Return);
    EXPECT_FALSE(shortTip.isVisible());
    QTest::keyClick(&longTip, Qt::Key_Escape);
    EXPECT_FALSE(longTip.isVisible());

    switchTo(false, true);
    // The dialog is built after the switch, so its button takes the English caption at
    // construction.
    TipDialog english(QStringLiteral("Tip"), QStringLiteral("x"));
    EXPECT_EQ(english.findChild<QPushButton*>(QStringLiteral("tip_confirm"))->text(), QStringLiteral("Confirm"));
}

TEST_F(Buttons, LogicOpensTheTipDialogByItsRouteAndHearsNoAnswer)
{
    AppWindow window;
    // The navigator is pointed at a window on the stack, so it is reset to null at the end of the
    // test, before that window is destroyed.
    Navigator::install(&window);
    window.showCentred(QSize(620, 420));
    QObject context;
    bool done = false;
    // Starts as a non-null value, so the final isNull() check proves that the callback replaced it
    // with an empty answer.
    QVariant answer = QStringLiteral("unset");
    window.showDialog(QString::fromLatin1(TipDialogRoute::id),
                      TipDialogRoute::argument(QStringLiteral("提示"), QStringLiteral("两笔委托撤单失败")), &context,
                      [&](const QVariant& a) {
                          done = true;
                          answer = a;
                      });
    auto* tip = window.findChild<TipDialog*>(QStringLiteral("tip_dialog"));
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->findChild<QLabel*>(QStringLiteral("tip_message"))->text(), QStringLiteral("两笔委托撤单失败"));
    EXPECT_EQ(tip->findChild<QLabel*>(QStringLiteral("dialog_title"))->text(), QStringLiteral("提示"));
    tip->findChild<QAbstractButton*>(QStringLiteral("dialog_close"))->click();
    // The answer may arrive after click() has returned, so the test waits for the callback instead
    // of reading answer at once.
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(answer.isNull());
    Navigator::install(nullptr);
}

TEST_F(Buttons, KeepAlivePageKeepsTheEnteredTextAcrossPageSwitches)
{
    QStackedWidget pages;
    auto* field = new QLineEdit;
    auto* first = new KeepAlivePage(field);
    // The stacked widget takes over both pages and deletes them with itself, so the bare new calls
    // need no cleanup.
    pages.addWidget(first);
    pages.addWidget(new KeepAlivePage(new QLabel(QStringLiteral("second"))));
    pages.show();
    EXPECT_TRUE(first->wantKeepAlive());
    QTest::keyClicks(field, QStringLiteral("00700"));
    pages.setCurrentIndex(1);
    // Going to the second page and back hides and shows the first. The same child pointer shows
    // that the field was not rebuilt, and its text shows that nothing was reset.
    pages.setCurrentIndex(0);
    EXPECT_EQ(first->child(), field);
    EXPECT_EQ(field->text(), QStringLiteral("00700"));
}

TEST_F(Buttons, PicturesAreRenderedAtTheDisplayScale)
{
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap pixmap = OBSvgImage::render(kRefresh, QSize(16, 16), ratio);
        ASSERT_FALSE(pixmap.isNull());
        // At ratio 2 the pixmap has 32 by 32 real pixels, yet it still measures 16 by 16 in
        // device-independent units, so a layout does not change with the display scale.
        EXPECT_EQ(pixmap.size(), QSize(16, 16) * ratio);
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(16, 16));
    }
    // A light picture not drawn apart falls back to the dark one; an unknown one is nothing.
    EXPECT_EQ(OBSvgImage::resourceFor(QStringLiteral("assets/images/my_logo_light.png")),
              QStringLiteral(":/assets/images/my_logo.svg"));
    EXPECT_TRUE(OBSvgImage::render(QStringLiteral("assets/images/none.png"), QSize(16, 16), 1).isNull());
    // A descriptor with nothing filled in has no picture to draw. The grab forces a paint, so this
    // also runs the drawing code without one.
    OBIconButton missing(BtnInfo{}, {});
    missing.show();
    EXPECT_FALSE(missing.grab().isNull());
}

}  // namespace buttons_test
}  // namespace
