/*
 * Lays out the account box: a title bar, the account line, and a stack that shows either the
 * principal figures or a sign-in placeholder. refresh() reads the login type from the session and
 * decides from it which texts, buttons and stack page show. restyle() writes the translated
 * captions, then calls refresh() and fitHeight(), since new text can change the height the box
 * needs. The session pointer may be null, which is handled as login type 0.
 */
#include "pages/trade/trade_account/trade_account_view.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "common/controls/btn_info.h"
#include "common/controls/color_ref.h"
#include "pages/trade/order_trade/common/trade_login_page.h"
#include "pages/main/main_logic.h"
#include "services/bean/unit_asset.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_icon_button.h"
#include "widgets/theme_role.h"

namespace {
namespace trade_account_view {


const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kBorder = ColorRef::key("COLOR_111111_EEF1F3");
const ColorRef kTitleBar = ColorRef::key("COLOR_292D32_EEF1F3");
const ColorRef kAccent = ColorRef::fixed(0xFFFCBD31);
const ColorRef kTitle = ColorRef::key("#COLOR_C5CDD8_222222");
const ColorRef kLine = ColorRef::key("#COLOR_C5CDD8_555555");
const ColorRef kMuted = ColorRef::fixed(0xFF67737D);
const ColorRef kCurrent = ColorRef::fixed(0xFFFCBD31);
const ColorRef kAvailable = ColorRef::key("COLOR_EEEEEE_222222");

// Makes a label in the box's text size whose colour is set through ThemeRole; the parent owns it.
QLabel* label(QWidget* parent, const char* name, const ColorRef& color)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(ControlPaint::font(l, ControlPaint::kTextSize));
    ThemeRole::setText(l, color);
    return l;
}

}  // namespace trade_account_view
}  // namespace

TradeAccountPage::TradeAccountPage(QWidget* parent, const MainState* mainState)
    : QWidget(parent),
      m_host(this, &TradeAccountPage::refresh,
             std::make_unique<TradeAccountLogic>(mainState))
{
    setObjectName(QStringLiteral("TradeAccountPage"));
    // A starting height only: fitHeight() raises it when the layout needs more.
    setFixedHeight(kHeight);
    TradeAccountLogic* logic = &m_host.logic();

    // Title bar: accent mark, "账户", the refresh button.
    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("account_title_bar"));
    titleBar->setFixedHeight(32);
    titleBar->setAutoFillBackground(true);
    ThemeRole::setBackground(titleBar, trade_account_view::kTitleBar);
    auto* titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(10, 0, 10, 0);
    titleRow->setSpacing(6);
    auto* accent = new QWidget(titleBar);
    accent->setObjectName(QStringLiteral("account_accent"));
    accent->setFixedSize(4, 14);
    accent->setAutoFillBackground(true);
    ThemeRole::setBackground(accent, trade_account_view::kAccent);
    m_title = trade_account_view::label(titleBar, "account_title", trade_account_view::kTitle);
    BtnInfo refreshInfo;
    refreshInfo.title = QStringLiteral("刷新");
    refreshInfo.image = QStringLiteral("assets/images/list_icon_refresh.png");
    refreshInfo.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    // The button stays hidden until refresh() finds login type 2, so the reload is offered to a
    // signed-in user only.
    m_refresh = new OBIconButton(refreshInfo, [logic] { logic->refresh(); }, titleBar);
    m_refresh->setObjectName(QStringLiteral("account_refresh"));
    titleRow->addWidget(accent);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    titleRow->addWidget(m_refresh);

    // The account line.
    auto* line = new QWidget(this);
    line->setFixedHeight(36);
    auto* lineRow = new QHBoxLayout(line);
    lineRow->setContentsMargins(15, 0, 15, 0);
    lineRow->setSpacing(15);
    m_accountKey = trade_account_view::label(line, "account_line", trade_account_view::kLine);
    m_accountState = trade_account_view::label(line, "account_state", trade_account_view::kMuted);
    lineRow->addWidget(m_accountKey);
    lineRow->addWidget(m_accountState);
    lineRow->addStretch(1);

    // The figures, or the placeholder.
    m_body = new QStackedWidget(this);
    m_figures = new QWidget(m_body);
    auto* grid = new QVBoxLayout(m_figures);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Figures are numbered currency times 2 plus kind: 0 and 1 are the current and available
    // principal in HKD, 2 and 3 the same in CNH. For example c = 1 and k = 0 give 2, named
    // "account_value_2". refresh() and restyle() rely on this order.
    for (int c = 0; c < 2; ++c) {
        if (c == 1)
            grid->addSpacing(15);
        m_currency[c] = trade_account_view::label(m_figures, c == 0 ? "account_currency_hkd" : "account_currency_cnh",
                                                  trade_account_view::kLine);
        m_currency[c]->setFixedHeight(20);
        m_currency[c]->setContentsMargins(15, 0, 0, 0);
        m_currency[c]->setText(c == 0 ? QStringLiteral("HKD") : QStringLiteral("CNH"));
        grid->addWidget(m_currency[c]);
        for (int k = 0; k < 2; ++k) {
            const int i = c * 2 + k;
            auto* row = new QWidget(m_figures);
            // A minimum, not a fixed height, so that the row can grow when its label wraps.
            row->setMinimumHeight(25);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(25, 0, 15, 0);
            m_labels[i] = trade_account_view::label(row, "account_label", trade_account_view::kLine);
            // The amount keeps its width; a label longer than what is left ("Available
            // Principal" on a narrow window) wraps, and the box grows by its second line.
            m_labels[i]->setWordWrap(true);
            m_values[i] = trade_account_view::label(row, "", k == 0 ? trade_account_view::kCurrent : trade_account_view::kAvailable);
            m_values[i]->setObjectName(QStringLiteral("account_value_%1").arg(i));
            m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The stretch gives the label the width that the amount leaves over.
            h->addWidget(m_labels[i], 1);
            h->addWidget(m_values[i]);
            grid->addWidget(row);
        }
    }
    // Takes up spare height below the figures, so the rows stay together at the top.
    grid->addStretch(1);
    // The box gives the sign-in button no action of its own.
    m_placeholder = new TradeLoginPage({}, [logic] { logic->openAccount(); }, m_body);
    m_body->addWidget(m_figures);
    m_body->addWidget(m_placeholder);

    auto* column = new QVBoxLayout(this);
    // Room for the 2-wide top and right borders.
    column->setContentsMargins(0, 2, 2, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addWidget(line);
    column->addSpacing(10);
    column->addWidget(m_body, 1);

    // The first restyle() fills in the texts. It has to come after the widgets and the layout are
    // made, because it writes to the labels, switches the stack and measures the layout.
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

TradeAccountPage::~TradeAccountPage() = default;

void TradeAccountPage::refresh(const QString&)
{
    const MainState* main = m_host.state().mainState;
    // No session counts as type 0, so the branches for 1 and 2 can use `main` without a null check
    // of their own.
    const int loginType = main ? main->loginType : 0;
    m_refresh->setVisible(loginType == 2);
    // Shown for the types other than 2, and the two branches below that serve them are the ones
    // that set its text.
    m_accountState->setVisible(loginType != 2);
    if (loginType == 2) {
        m_accountKey->setText(Translator::tr(QStringLiteral("证券账号")) + QLatin1Char(' ')
                              + TradeAccountLogic::accountText(loginType, main->tradeAccount));
    } else if (loginType == 1) {
        m_accountKey->setText(QStringLiteral("证券 ") + TradeAccountLogic::accountText(loginType, main->tradeAccount));
        m_accountState->setText(QStringLiteral("(未登录)"));
    } else {
        m_accountKey->setText(QStringLiteral("证券"));
        m_accountState->setText(QStringLiteral("(未开户)"));
    }
    m_body->setCurrentWidget(loginType == 2 ? m_figures : m_placeholder);
    // Told the type even while the figures are on show, so it is up to date when the stack turns
    // back to it.
    m_placeholder->setLoginType(loginType);
    if (loginType == 2) {
        // Copies of the two optional records, in the order of the currency labels. A currency
        // without a record shows "--" for both its figures, and the other one is unaffected.
        const std::optional<UnitAssetInfo> assets[2] = {main->hkdAsset, main->cnhAsset};
        for (int c = 0; c < 2; ++c) {
            m_values[c * 2]->setText(TradeAccountLogic::figureText(assets[c], &UnitAssetInfo::currentCash));
            m_values[c * 2 + 1]->setText(TradeAccountLogic::figureText(assets[c], &UnitAssetInfo::fycash));
        }
    }
}

void TradeAccountPage::restyle()
{
    m_title->setText(Translator::tr(QStringLiteral("账户")));
    // Even indexes are the current principal and odd ones the available principal, matching the
    // numbering in the constructor.
    for (int i = 0; i < 4; ++i)
        m_labels[i]->setText(Translator::tr(i % 2 == 0 ? QStringLiteral("当前本金") : QStringLiteral("可用本金")));
    refresh(QString());
    // Measured after the texts are set, because a longer caption may need a second line at the
    // same width.
    fitHeight();
    update();
}

void TradeAccountPage::fitHeight()
{
    // The height wanted at the present width, never below kHeight. A narrower box can wrap a label
    // and ask for more; a wider one lets the height fall back.
    const int needed = std::max(int(kHeight), layout()->totalHeightForWidth(width()));
    // setFixedHeight() sets both the minimum and the maximum, so both are compared. The test also
    // ends the loop through resizeEvent(): the changed height brings a new resize, but the width
    // is the same, so the second pass finds nothing to do.
    if (needed != minimumHeight() || needed != maximumHeight())
        setFixedHeight(needed);
}

void TradeAccountPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can change how the labels wrap, so the height is worked out again at each
    // resize.
    fitHeight();
}

void TradeAccountPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background goes first, since the border strips are painted over it.
    painter.fillRect(rect(), trade_account_view::kBackground.resolve());
    // The top and right borders, 2 wide.
    painter.fillRect(QRect(0, 0, width(), 2), trade_account_view::kBorder.resolve());
    // Starts at width() - 2 to cover the last 2 columns: in a box 300 wide, columns 298 and 299.
    // The layout's right margin of 2 keeps the child widgets off them.
    painter.fillRect(QRect(width() - 2, 0, 2, height()), trade_account_view::kBorder.resolve());
}
