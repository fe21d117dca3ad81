/*
 * Builds the account panel from top to bottom: title row, review banner, a header that switches
 * between two cards, the figure grids and the operation row. The build methods create the widgets
 * once and leave the changing texts empty; restyle sets what is translated or themed and ends in a
 * full refresh, and refresh reads the session through logic().main() for the part that changed.
 * Clicks go to the controller, which the panel asks for at the moment of the click.
 */
#include "pages/mine/account/my_account_view.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controls/btn_info.h"
#include "common/controls/color_ref.h"
#include "common/color/ob_theme_image.h"
#include "common/stock_universe.h"
#include "pages/main/main_state.h"
#include "pages/mine/mine_assets.h"
#include "pages/mine/account/account_figures.h"
#include "pages/mine/account/my_operation_view.h"
#include "pages/mine/account/my_title_show_view.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_icon_button.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace my_account_view {

constexpr int kTitleRowHeight = 32;
constexpr int kHeaderHeight = 72;
constexpr int kInset = 16;
// Above the account box: a 7-pixel gap and an 8-pixel one. The review banner stands in both, so
// the box stays where it is whether the banner shows or not, and a low window keeps its rows.
constexpr int kBannerRoom = 7 + 8;
constexpr int kBannerTextSize = 11;

const ColorRef kPanel = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kLine = ColorRef::key("COLOR_111111_EEF1F3");
const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kQuiet = ColorRef::key("#COLOR_C5CDD8_555555");
const ColorRef kAccent = ColorRef::key("#COLOR_FCBD31_DD8A06");
const ColorRef kBorder = ColorRef::key("COLOR_393F48_E3EDF5");
const ColorRef kGrey = ColorRef::key("COLOR_A1ADBA_818B95");

// Renders at the widget's pixel ratio, so the picture stays sharp on a scaled screen.
QPixmap picture(const QWidget* widget, const QString& image, const QSize& size)
{
    return OBSvgImage::render(image, size, widget->devicePixelRatioF());
}

QString accountBoxRules()
{
    // The ~= selector matches one word of the space-separated theme property, so the box may carry
    // other words beside its role.
    return QStringLiteral("QWidget[theme~=\"role:accountBox\"] { border-radius: 4px; }\n");
}

}  // namespace my_account_view
}  // namespace

// Defined here, in another class's name, so that the rule stands beside the widget it styles.
QString ThemeScreenRules::accountBoxRules()
{
    return my_account_view::accountBoxRules();
}

MyAccountPage::MyAccountPage(QWidget* parent) : QWidget(parent)
{
    MineAssets::load();
    setObjectName(QStringLiteral("MyAccountPage"));
    auto* column = new QVBoxLayout(this);
    // The thin lines on the right and bottom sides stay free.
    column->setContentsMargins(0, 0, 1, 1);
    column->setSpacing(0);
    // The order of the addWidget calls is the order on screen.
    column->addWidget(buildTitleRow());
    column->addWidget(buildBanner());
    m_header = new QStackedWidget(this);
    m_header->setObjectName(QStringLiteral("account_header"));
    // Both cards share this height, so switching between them does not move the grids below.
    m_header->setFixedHeight(my_account_view::kHeaderHeight);
    m_header->addWidget(buildNoAccountCard());
    m_header->addWidget(buildAccountBox());
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(my_account_view::kInset, 0, my_account_view::kInset, 0);
    headerRow->addWidget(m_header);
    column->addLayout(headerRow);
    // Every figure shows whole: the grids keep the height their rows need, and on a low window
    // the lists below the panel give way to them.
    m_grids = new MyTitleShowPage(this);
    // The panel paints one background under everything; the grids let it show through.
    m_grids->setAutoFillBackground(false);
    // The stretch gives spare height to the grids, while the rows above keep their fixed heights.
    column->addWidget(m_grids, 1);
    MyOperationPage::Actions actions;
    // The actions call logic() when a button is pressed, not while the panel is being built.
    actions.operate = [this](AccountOperations::Operation operation) { logic().operate(operation); };
    actions.todayRate = [this] { logic().todayRate(); };
    actions.assetDesc = [this] { logic().assetDesc(); };
    m_operations = new MyOperationPage(std::move(actions), this);
    column->addWidget(m_operations);

    new ControlWatch(this, [this] { restyle(); });
    // Must stay last: it ends in refresh, which writes to the header, the grids and the operation
    // row, so they all have to exist by now.
    restyle();
}

MyAccountPage::~MyAccountPage() = default;

QWidget* MyAccountPage::buildTitleRow()
{
    auto* bar = new QWidget(this);
    bar->setFixedHeight(my_account_view::kTitleRowHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(my_account_view::kInset, 0, my_account_view::kInset, 0);
    row->setSpacing(8);
    m_accentBar = new QWidget(bar);
    m_accentBar->setFixedSize(3, 14);
    m_accentBar->setAutoFillBackground(true);
    ThemeRole::setBackground(m_accentBar, my_account_view::kAccent);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("account_title"));
    m_title->setFont(ControlPaint::font(this, 14, true));
    ThemeRole::setText(m_title, my_account_view::kText);
    BtnInfo info;
    info.image = QStringLiteral("assets/images/list_icon_refresh.png");
    info.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    m_refresh = new OBIconButton(info, [this] { logic().refresh(); }, bar);
    m_refresh->setObjectName(QStringLiteral("account_refresh"));
    row->addWidget(m_accentBar);
    row->addWidget(m_title);
    row->addStretch(1);
    row->addWidget(m_refresh);
    return bar;
}

// The holder contains the banner and an empty gap of the same height. showUser shows exactly one
// of them, which keeps the holder's height constant.
QWidget* MyAccountPage::buildBanner()
{
    auto* holder = new QWidget(this);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_banner = new QPushButton(holder);
    m_banner->setObjectName(QStringLiteral("account_banner"));
    m_banner->setFlat(true);
    m_banner->setCursor(Qt::PointingHandCursor);
    const QFont font = ControlPaint::font(this, my_account_view::kBannerTextSize);
    // The text may need more than the 15 pixels of room: a font 17 high makes both banner and gap
    // 17, while one 13 high leaves them at 15.
    const int room = qMax(my_account_view::kBannerRoom, QFontMetrics(font).height());
    m_banner->setFixedHeight(room);
    ThemeRole::set(m_banner, ThemeRole::bare);
    // The layout sits inside the button. Labels without text interaction pass mouse presses on to
    // their parent, so a click on the text or the arrow still presses the button.
    auto* row = new QHBoxLayout(m_banner);
    row->setContentsMargins(my_account_view::kInset, 0, my_account_view::kInset, 0);
    m_bannerText = new QLabel(m_banner);
    m_bannerText->setFont(font);
    ThemeRole::setText(m_bannerText, my_account_view::kAccent);
    auto* arrow = new QLabel(m_banner);
    arrow->setPixmap(OBSvgImage::render(QStringLiteral("assets/images/icon_more.png"), QSize(12, 12), devicePixelRatioF()));
    row->addWidget(m_bannerText, 1);
    row->addWidget(arrow);
    connect(m_banner, &QPushButton::clicked, this, [this] { logic().annualReview(); });
    m_bannerGap = new QWidget(holder);
    m_bannerGap->setFixedHeight(room);
    stack->addWidget(m_banner);
    stack->addWidget(m_bannerGap);
    return holder;
}

QWidget* MyAccountPage::buildNoAccountCard()
{
    // A label rather than a plain widget, so that its pixmap can serve as the background under the
    // logo and the texts.
    auto* card = new QLabel(this);
    m_noAccount = card;
    card->setObjectName(QStringLiteral("account_no_account"));
    // Stretches the picture, rendered 600 wide in restyle, to whatever width the card gets.
    card->setScaledContents(true);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(my_account_view::kInset, 0, my_account_view::kInset, 0);
    row->setSpacing(12);
    auto* logo = new QLabel(card);
    logo->setPixmap(OBSvgImage::render(QStringLiteral("assets/images/my_logo.png"), QSize(40, 40), devicePixelRatioF()));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // Both shown as they stand, in either language.
    m_noAccountText = new QLabel(QStringLiteral("您当前未开通交易账户"), card);
    m_noAccountText->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_noAccountText, my_account_view::kText);
    // The underlined font is set in restyle.
    m_openAccount = new QPushButton(QStringLiteral("立即开户"), card);
    m_openAccount->setObjectName(QStringLiteral("account_open"));
    m_openAccount->setFlat(true);
    m_openAccount->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(m_openAccount, ThemeRole::bare);
    ThemeRole::setText(m_openAccount, my_account_view::kAccent);
    connect(m_openAccount, &QPushButton::clicked, this, [this] { logic().openAccount(); });
    texts->addStretch(1);
    texts->addWidget(m_noAccountText);
    // Aligned left so that the button is only as wide as its text and the rest of the line does
    // not react to clicks.
    texts->addWidget(m_openAccount, 0, Qt::AlignLeft);
    texts->addStretch(1);
    row->addWidget(logo);
    row->addLayout(texts, 1);
    return card;
}

QWidget* MyAccountPage::buildAccountBox()
{
    auto* box = new QWidget(this);
    m_accountBox = box;
    box->setObjectName(QStringLiteral("account_box"));
    // Has Qt paint this plain widget's box from the style sheet, where accountBoxRules gives it
    // its rounded corners.
    box->setAttribute(Qt::WA_StyledBackground);
    ThemeRole::set(box, "accountBox");
    ThemeRole::setBorder(box, my_account_view::kBorder);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    auto* avatar = new QLabel(box);
    avatar->setPixmap(OBSvgImage::render(QStringLiteral("assets/images/my_logo.png"), QSize(44, 44), devicePixelRatioF()));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(6);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    m_name = new QLabel(box);
    m_name->setObjectName(QStringLiteral("account_name"));
    m_name->setFont(ControlPaint::font(this, 16, true));
    ThemeRole::setText(m_name, my_account_view::kText);
    m_gender = new QLabel(box);
    m_gender->setObjectName(QStringLiteral("account_gender"));
    nameLine->addWidget(m_name);
    nameLine->addWidget(m_gender);
    nameLine->addStretch(1);
    auto* infoLine = new QHBoxLayout;
    // No spacing between items, so the not-signed-in note follows the account number directly; the
    // leading space in its text and the two gaps of 24 do the separating.
    infoLine->setSpacing(0);
    m_idLabel = new QLabel(box);
    m_idLabel->setObjectName(QStringLiteral("account_user_id"));
    m_accountLabel = new QLabel(box);
    m_accountLabel->setObjectName(QStringLiteral("account_number"));
    m_notSignedIn = new QLabel(QStringLiteral(" (未登录)"), box);
    m_notSignedIn->setObjectName(QStringLiteral("account_not_signed_in"));
    m_total = new QLabel(box);
    m_total->setObjectName(QStringLiteral("account_total"));
    for (QLabel* label : {m_idLabel, m_accountLabel, m_notSignedIn, m_total}) {
        label->setFont(ControlPaint::font(this, 12));
        // Lets the user select and copy the id, the account number and the total.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ThemeRole::setText(label, label == m_notSignedIn ? my_account_view::kGrey : my_account_view::kQuiet);
    }
    infoLine->addWidget(m_idLabel);
    infoLine->addSpacing(24);
    infoLine->addWidget(m_accountLabel);
    infoLine->addWidget(m_notSignedIn);
    infoLine->addSpacing(24);
    infoLine->addWidget(m_total);
    infoLine->addStretch(1);
    lines->addStretch(1);
    lines->addLayout(nameLine);
    lines->addLayout(infoLine);
    // This stretch and the one above the name keep the two lines centred in the box's height.
    lines->addStretch(1);
    row->addWidget(avatar);
    row->addLayout(lines, 1);
    return box;
}

// An empty part runs both branches, the user first and then the figures. A named part runs its own
// branch alone.
void MyAccountPage::refresh(const QString& part)
{
    if (part.isEmpty() || part == MyAccountLogic::kPartUserAccount)
        showUser();
    if (part.isEmpty() || part == MyAccountLogic::kPartUnitAsset) {
        showTotal();
        const MainState& s = logic().main();
        // Both records are optional; a currency without one is handed over as it is, not as zeros.
        m_grids->showRecords(s.hkdAsset, s.cnhAsset);
    }
}

// Sets all that depends on the user. loginType picks the layout: 0 shows the open-account card, 1
// the account box with the not-signed-in note, and 2 the account box with the refresh button.
void MyAccountPage::showUser()
{
    const MainState& s = logic().main();
    m_refresh->setVisible(s.loginType == 2);
    // An absent annual state shows the banner too; no user loaded yet shows the gap.
    const bool userLoaded = s.user.userId.has_value();
    // With a user loaded, annualState 0 hides the banner and any other value shows it; an absent
    // one becomes -1 and so counts as other.
    const bool banner = userLoaded && s.user.annualState.value_or(-1) != 0;
    m_banner->setVisible(banner);
    m_bannerGap->setVisible(!banner);
    // The stacked widget takes the card itself, so the order in which the cards were added does
    // not matter here.
    m_header->setCurrentWidget(s.loginType == 0 ? m_noAccount : m_accountBox);
    m_name->setText(s.user.realName);
    // Until a user is loaded the man's picture stands in. After that only the exact text "1" gives
    // it, and any other value, an empty one included, gives the woman's.
    const bool man = !userLoaded || s.user.male == QLatin1String("1");
    m_gender->setPixmap(OBSvgImage::render(man ? QStringLiteral("assets/images/my_icon_man.png")
                                               : QStringLiteral("assets/images/my_icon_woman.png"),
                                           QSize(14, 14), devicePixelRatioF()));
    // Without an id the label shows its caption alone rather than a zero.
    const QString userId = s.user.userId ? QString::number(*s.user.userId) : QString();
    m_idLabel->setText(Translator::tr(QStringLiteral("鸥巴号")) + userId);
    m_accountLabel->setText(Translator::tr(QStringLiteral("证券账号")) + s.tradeAccount.accountNo);
    m_notSignedIn->setVisible(s.loginType == 1);
    m_operations->showFor(s.loginType, s.organUserType);
    // The total stands in the same box, so a user update rewrites it along with an asset update.
    showTotal();
}

void MyAccountPage::showTotal()
{
    const MainState& s = logic().main();
    // The rate is read at each redraw, so renewed rates show at the next asset update.
    const double total = AccountFigures::getCurrentBJ(s.hkdAsset, s.cnhAsset, StockUniverse::current().rateMaps);
    m_total->setText(Translator::tr(QStringLiteral("账号当前本金")) + QStringLiteral("：") +
                     AccountFigures::currentBJText(total));
}

// Redoes what was not fixed at construction: translated texts, the link's font and the themed
// picture. The constructor calls it once and the ControlWatch calls it again later.
void MyAccountPage::restyle()
{
    m_title->setText(Translator::tr(QStringLiteral("账户详情")));
    // The button's info is copied, given a new title and set back, so its two images stay as they
    // were.
    BtnInfo info = m_refresh->info();
    info.title = Translator::tr(QStringLiteral("刷新"));
    m_refresh->setInfo(info);
    m_bannerText->setText(Translator::tr(QStringLiteral("完成信息确认，点击此处可重新进行资料更新")));
    // The font is built afresh each time and then underlined, as the helper is not asked for an
    // underline.
    QFont link = ControlPaint::font(this, 14, true);
    link.setUnderline(true);
    m_openAccount->setFont(link);
    // The theme picks the picture, so it is rendered again here; its height is the header's, which
    // leaves only the width to be stretched.
    m_noAccount->setPixmap(my_account_view::picture(this, OBThemeImage::instance().configImage(QStringLiteral("my_account_bg")),
                                   QSize(600, my_account_view::kHeaderHeight)));
    // Rewrites the captions that showUser and showTotal translate together with their values;
    // without it they would keep the former language until the next update.
    refresh(QString());
}

void MyAccountPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), my_account_view::kPanel.resolve());
    const QColor line = my_account_view::kLine.resolve();
    // The lines fall in the single pixel the column's margins leave free on the right and at the
    // bottom: in a panel 800 wide the vertical one stands at x = 799. Child widgets would paint
    // over them otherwise.
    painter.fillRect(QRect(width() - 1, 0, 1, height()), line);
    painter.fillRect(QRect(0, height() - 1, width(), 1), line);
}
