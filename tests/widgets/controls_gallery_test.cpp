// Every shared control on one page, in the dark theme with Chinese texts and in the light theme
// with English ones, written to build/screenshots/controls_gallery_{dark,light}.png (and at display
// scale 2 as ..._dark@2x.png), and in the other two pairings (..._light_zh, ..._dark_en), for a person
// to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/btn_info.h"
#include "common/controls/control_colors.h"
#include "common/text_editing_controller.h"
#include "controls_fixture.h"
#include "support/screenshot.h"
#include "support/test_support.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/button_switch_page.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/ob_click_image_and_title_btn.h"
#include "widgets/ob_click_image_top_title_btn.h"
#include "widgets/ob_icon_button.h"
#include "widgets/pop_layer.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/theme_role.h"
#include "widgets/tip_dialog.h"

namespace {
namespace controls_gallery_test {

// The keys are Chinese source literals, so they are decoded as UTF-8 before the lookup. The result
// follows the locale at the time of the call, so a gallery must be built after the language is
// set.
QString tr(const char* key)
{
    return Translator::tr(QString::fromUtf8(key));
}

// Builds the gallery in the theme and language in effect.
QWidget* buildGallery(QObject* owner)
{
    // The page has no parent and belongs to the caller. The controls become its children through
    // the layouts, while the text controllers are given to owner and outlive the page.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("controls_gallery"));
    ThemeRole::set(page, ThemeRole::page);
    page->resize(800, 640);
    auto* grid = new QGridLayout(page);
    // At 800 by 640 this margin keeps everything from x 788 and y 628 outward free of controls.
    // The test samples the page background at (790, 630) and relies on that.
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);

    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    auto* buttons = new QHBoxLayout;
    BtnInfo refresh;
    refresh.title = tr("刷新");
    refresh.image = QStringLiteral("assets/images/list_icon_refresh.png");
    refresh.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    buttons->addWidget(new OBIconButton(refresh, [] {}));
    // The same descriptor as the button before it, kept in a variable because it gets an enter
    // event later. The two then show the plain and the hovered look side by side.
    auto* hovered = new OBIconButton(refresh, [] {});
    buttons->addWidget(hovered);
    // This one has an empty callback and appears as a plain label, while the order button after it
    // gets a lambda that does nothing and so appears as a control that can be pressed.
    buttons->addWidget(new OBClickImageAndTitleBtn(QStringLiteral("assets/images/btn_icon_network_connected.png"),
                                                   QSize(96, 30), tr("已连接"), 6, 14,
                                                   ColorRef::key("COLOR_C5CDD8_888888"), {}));
    buttons->addWidget(new OBClickImageAndTitleBtn(QStringLiteral("assets/images/btn_icon_order.png"), QSize(80, 30),
                                                   tr("下单"), 6, 14, ControlColors::accent(), [] {}));
    buttons->addWidget(new OBClickImageTopTitleBtn(QStringLiteral("assets/images/my_logo.png"), tr("账户"), 5, 12,
                                                   ControlColors::topTitle(), 73, [] {}));
    buttons->addStretch(1);
    left->addLayout(buttons);
    left->addWidget(new BaseDialogTitleBar([] {}, tr("提示")));
    left->addWidget(new MyAlertHeadPage([] {}, tr("添加银行卡")));

    auto* language = new QLabel(QStringLiteral("简体中文"));
    auto* english = new QLabel(QStringLiteral("English"));
    // The titles are labels made here and handed to the rows, so they need their own theme role to
    // take the theme's text colour.
    for (QLabel* l : {language, english})
        ThemeRole::set(l, ThemeRole::text);
    // Both rows have the group value 0, so the first is drawn chosen and the second is not.
    left->addWidget(new RadioListTileSuper(0, 0, [](int) {}, language));
    left->addWidget(new RadioListTileSuper(1, 0, [](int) {}, english));

    auto* amount = new TextEditingController(owner);
    amount->setText(QStringLiteral("1000.50"));
    const ColorRef label = ColorRef::key("#COLOR_C5CDD8_555555");
    MyAlertFieldOptions money;
    money.textColor = label;
    money.isNumber = true;
    money.isSuffer = true;
    left->addWidget(new MyAlertFieldPage(ColorRef::key("#COLOR_4F535A_B9B9B9"), amount,
                                         ColorRef::key("COLOR_EEEEEE_222222"),
                                         ColorRef::key("#COLOR_67737D_A5ADB5"), tr("请输入"),
                                         tr("金额"), money));
    // This controller never gets a text, so the field is shown both locked and empty, in contrast
    // to the filled amount above it.
    MyAlertFieldOptions locked;
    locked.isCanEdit = false;
    locked.textColor = label;
    left->addWidget(new MyAlertFieldPage(ColorRef::key("#COLOR_4F535A_B9B9B9"),
                                         new TextEditingController(owner),
                                         ColorRef::key("COLOR_EEEEEE_222222"),
                                         ColorRef::key("#COLOR_67737D_A5ADB5"), tr("请输入"),
                                         tr("账户"), locked));
    // Created without a value, whereas the next button holds HKD, so the empty and the filled look
    // both appear. It is kept in a variable because the pick list opens under it.
    auto* pick = new MyAlertButtonPage([] {}, ColorRef::key("#COLOR_4F535A_B9B9B9"),
                                       ColorRef::key("COLOR_EEEEEE_222222"),
                                       ColorRef::key("#COLOR_67737D_A5ADB5"), QString(),
                                       label, tr("币种"));
    pick->setObjectName(QStringLiteral("gallery_pick"));
    left->addWidget(pick);
    left->addWidget(new MyAlertButtonPage([] {}, ColorRef::key("#COLOR_4F535A_B9B9B9"),
                                          ColorRef::key("COLOR_EEEEEE_222222"),
                                          ColorRef::key("#COLOR_67737D_A5ADB5"), QStringLiteral("HKD"),
                                          label, tr("开户行")));
    left->addWidget(new FieldDisablePage(ColorRef::key("COLOR_EEEEEE_222222"),
                                         QStringLiteral("CHAN TAI MAN"), label, tr("账户"),
                                         FieldDisableOptions{ColorRef::key("COLOR_292D32_EEF1F3")}));
    // The line break in the address shows how the control lays out more than one line.
    auto* details = new TextEditingController(owner);
    details->setText(QStringLiteral("Flat B, 8/F, 88 Queen's Road Central,\nHong Kong"));
    left->addWidget(new MyBankOtherPage(details, [] {}, false, [] {}, [](const QString&) {}));
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    ButtonSwitchOptions tabs;
    tabs.background = ColorRef::key("COLOR_1E1F22_FFFFFF");
    tabs.labelColor = ColorRef::key("#COLOR_C5CDD8_222222");
    tabs.itemWidth = 110;
    tabs.selectedIndex = 1;
    tabs.selectedBackground = ColorRef::key("COLOR_2A2E34_F1F6FB");
    tabs.selectedLabelColor = ColorRef::key("COLOR_FFFFFF_2222222");
    // These labels do not go through tr(), so they stay Chinese in the English galleries as well.
    tabs.labels = QStringList{QStringLiteral("账户"), QStringLiteral("持仓"), QStringLiteral("委托")};
    tabs.borderColor = ColorRef::key("COLOR_111111_EEF1F3");
    tabs.borderWidth = 0;
    tabs.textSelectedSize = 15;
    right->addWidget(new ButtonSwitchPage(tabs, [](int) {}));
    // A copy of the first strip's options with only border, corner, selected border and height
    // changed. Anything set on tabs above this line carries over to both strips, and later changes
    // to outlined leave the first alone.
    ButtonSwitchOptions outlined = tabs;
    outlined.borderWidth = 1;
    outlined.radius = 4;
    outlined.selectedBorderColor = ControlColors::accent();
    outlined.itemHeight = 32;
    right->addWidget(new ButtonSwitchPage(outlined, [](int) {}));
    auto* tip = new TipDialog(tr("提示"), tr("网络连接失败"));
    tip->setWindowFlags(Qt::Widget);  // shown inside the gallery rather than as its own window
    right->addWidget(tip);
    right->addStretch(1);

    grid->addLayout(left, 0, 0);
    // Aligned to the top so that the right column keeps its own height instead of being stretched
    // to match the longer left one.
    grid->addLayout(right, 0, 1, Qt::AlignTop);
    // The page is shown and its events are run before anything below, because the position of the
    // currency field is only right once the layout has been applied.
    page->show();
    drainEvents();
    // No leave event follows, so the button keeps its hover picture until the screenshots are
    // taken. The same point serves as local, window and global position, since only the arrival
    // matters here.
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(hovered, &enter);

    // A pick list under the currency field, as a screen opens it.
    auto* list = new QWidget;
    ThemeRole::set(list, ThemeRole::page);
    auto* column = new QVBoxLayout(list);
    for (const char* currency : {"HKD", "CNH", "USD"}) {
        auto* entry = new QLabel(QString::fromLatin1(currency));
        ThemeRole::set(entry, ThemeRole::text);
        column->addWidget(entry);
    }
    // Measured in window coordinates. The list takes its left edge, its top and its width from
    // this rectangle, so it follows the field when the rows above it change.
    const QRectF under = pick->fieldRectInWindow();
    // Shifted into the free space of the right column, so the rows below stay in sight.
    PopToastManager::instance().buildUI(under.left(), under.bottom(), list, pick, 96, 300, 2, under.width());
    // Lets the pop-up be laid out before the caller takes its pictures.
    drainEvents();
    return page;
}

// Draws the widget again with twice the pixels instead of enlarging a finished picture, so text
// and icons are really rendered at scale 2. An 800 by 640 page gives a file of 1600 by 1280.
void saveAtScaleTwo(QWidget* widget, const QString& name)
{
    QPixmap pixmap(widget->size() * 2);
    // Must be set before render(), because it lets the widget keep painting in its own units.
    // Without it the page would fill only the top left quarter of the pixmap.
    pixmap.setDevicePixelRatio(2);
    // A new pixmap starts with undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    widget->render(&pixmap);
    // Creates the folder if it is not there yet, since saving a pixmap does not create folders.
    QDir().mkpath(QStringLiteral(ORBADESK_SCREENSHOT_DIR));
    pixmap.save(QStringLiteral(ORBADESK_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
}

using ControlsGallery = ControlsTest;

TEST_F(ControlsGallery, RendersEveryControlInBothThemes)
{
    // Declared before the pages and therefore destroyed after them, so the text controllers it
    // owns outlive the fields that use them.
    QObject owner;
    std::unique_ptr<QWidget> dark(buildGallery(&owner));
    // Without the pick list the pictures would lack one of the controls, so the test stops here if
    // it did not open.
    ASSERT_TRUE(PopToastManager::instance().isShown());
    EXPECT_TRUE(saveScreenshot(dark.get(), QStringLiteral("controls_gallery_dark")));
    saveAtScaleTwo(dark.get(), QStringLiteral("controls_gallery_dark@2x"));
    // The image is taken while the page and its pop-up are still up. It does not depend on the
    // widget, so its pixel can be compared after the dark page is gone.
    const QImage darkImage = dark->grab().toImage();
    // The pop-up was opened for a field of this page, so it is dismissed before the page is
    // deleted. The same order is kept for each gallery below.
    PopToastManager::instance().dissmiss();
    dark.reset();

    // Theme and language change while no gallery exists. The next one is built in them from the
    // start, so these pictures show construction in a theme and not a live switch.
    switchTo(true, true);
    std::unique_ptr<QWidget> light(buildGallery(&owner));
    EXPECT_TRUE(saveScreenshot(light.get(), QStringLiteral("controls_gallery_light")));
    const QImage lightImage = light->grab().toImage();
    // The page behind the controls takes each theme's own background.
    EXPECT_EQ(darkImage.pixel(790, 630), 0xFF1E1F22u);
    EXPECT_EQ(lightImage.pixel(790, 630), 0xFFFFFFFFu);
    PopToastManager::instance().dissmiss();
    light.reset();

    // The other two pairings of theme and language, for a person to look at.
    switchTo(true, false);
    std::unique_ptr<QWidget> lightChinese(buildGallery(&owner));
    EXPECT_TRUE(saveScreenshot(lightChinese.get(), QStringLiteral("controls_gallery_light_zh")));
    PopToastManager::instance().dissmiss();
    lightChinese.reset();
    switchTo(false, true);
    std::unique_ptr<QWidget> darkEnglish(buildGallery(&owner));
    EXPECT_TRUE(saveScreenshot(darkEnglish.get(), QStringLiteral("controls_gallery_dark_en")));
    // The last page needs no reset. It is deleted at the end of the test, after the pop-up is
    // dismissed and before owner.
    PopToastManager::instance().dissmiss();
}

}  // namespace controls_gallery_test
}  // namespace
