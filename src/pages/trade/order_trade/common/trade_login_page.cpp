/*
 * Builds the page once, as a picture, a line of text and a button in one centred column, and
 * afterwards changes only what these show. The login type decides everything variable: lookOf
 * turns it into a picture, two texts and a button width, and the click handler uses it to pick the
 * callback. setLoginType stores a new type and then calls showLook, so the look and the button's
 * action change together.
 */
#include "pages/trade/order_trade/common/trade_login_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"

namespace {
namespace trade_login_page {
constexpr QSize kImageSize(100, 100);
constexpr int kButtonHeight = 26;
const ColorRef kText = ColorRef::fixed(0xFF67737D);

struct Look {
    const char* image;
    const char* text;
    const char* button;
    int buttonWidth;
};

// Only 1 has a look of its own; 0, which is the page's starting value, and unknown types all fall
// through to the account-opening look.
Look lookOf(int loginType)
{
    if (loginType == 1)
        return {"assets/images/defaultpage_signin@2x.png", "登录交易账户后查看详情", "登录交易账户", 110};
    return {"assets/images/defaultpage_land@2x.png", "你当前未开通交易账户", "前往开户", 100};
}
}  // namespace trade_login_page
}  // namespace

TradeLoginPage::TradeLoginPage(std::function<void()> onTradeLogin, std::function<void()> onOpenAccount, QWidget* parent)
    : QWidget(parent), m_onTradeLogin(std::move(onTradeLogin)), m_onOpenAccount(std::move(onOpenAccount))
{
    setObjectName(QStringLiteral("TradeLoginPage"));
    setFixedHeight(kHeight);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("trade_login_image"));
    m_image->setFixedSize(trade_login_page::kImageSize);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("trade_login_text"));
    m_text->setFont(ControlPaint::font(this, 12));
    ThemeRole::setText(m_text, trade_login_page::kText);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("trade_login_button"));
    m_button->setFixedHeight(trade_login_page::kButtonHeight);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setFont(ControlPaint::font(this, 12));
    ThemeRole::set(m_button, ThemeRole::outlined);
    ThemeRole::setText(m_button, ControlColors::accent());
    ThemeRole::setBorder(m_button, ControlColors::accent());
    // The type is read at the moment of the click, so this one connection serves both actions and
    // needs no reconnecting when the type changes. An empty callback makes the click do nothing.
    connect(m_button, &QPushButton::clicked, this, [this] {
        const std::function<void()>& action = m_loginType == 1 ? m_onTradeLogin : m_onOpenAccount;
        if (action)
            action();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This stretch and the equal one after the button share the spare height, which keeps the
    // group in the vertical middle of the fixed-height page.
    column->addStretch(1);
    column->addWidget(m_image, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(m_text, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Needed for the first look: setLoginType returns early for a type equal to the stored one, so
    // a page left at type 0 would otherwise stay without picture and texts.
    showLook();
}

TradeLoginPage::~TradeLoginPage() = default;

void TradeLoginPage::setLoginType(int loginType)
{
    if (loginType == m_loginType)
        return;
    m_loginType = loginType;
    showLook();
}

void TradeLoginPage::showLook()
{
    const trade_login_page::Look look = trade_login_page::lookOf(m_loginType);
    m_image->setPixmap(OBSvgImage::render(QString::fromLatin1(look.image), trade_login_page::kImageSize, devicePixelRatioF()));
    m_text->setText(QString::fromUtf8(look.text));
    m_button->setText(QString::fromUtf8(look.button));
    m_button->setFixedWidth(look.buttonWidth);
}
