/*
 * Builds a centred column of picture, line and button from a Look and runs the caller's action on
 * a click. The two static functions supply the ready-made Looks, while the action comes from
 * whoever creates the widget, so nothing here knows what signing in or opening an account
 * involves. The button gets its colours through ThemeRole and its shape from the style rule handed
 * out by ThemeScreenRules, and the two are tied together by the role name.
 */
#include "dialog/setting/account_safety_placeholder.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog/setting/account_safety_colors.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace account_safety_placeholder {

constexpr int kHeight = 346;
constexpr QSize kImageSize(100, 100);

QString safetyPlaceholderRules()
{
    // The selector matches one word in the theme property. Its role name must stay the same as the
    // one given to ThemeRole::set() in the constructor, or the button loses its rounded corners
    // and padding.
    return QStringLiteral("QPushButton[theme~=\"role:safetyPlaceholder\"] { border-radius: 2px; padding: 0 12px; }\n");
}

}  // namespace account_safety_placeholder
}  // namespace

QString ThemeScreenRules::safetyPlaceholderRules()
{
    // The call is qualified because the plain name would find this very function and recurse.
    return account_safety_placeholder::safetyPlaceholderRules();
}

AccountSafetyPlaceholder::AccountSafetyPlaceholder(const Look& look, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(look.objectName);
    setMinimumHeight(account_safety_placeholder::kHeight);
    auto* image = new QLabel(this);
    image->setFixedSize(account_safety_placeholder::kImageSize);
    image->setPixmap(OBSvgImage::render(look.image, account_safety_placeholder::kImageSize, devicePixelRatioF()));
    auto* text = new QLabel(look.text, this);
    // The child names are derived from the Look, for example UnLoginAccountPage_text and
    // UnLoginAccountPage_button, so the two placeholders can be told apart by name.
    text->setObjectName(look.objectName + QStringLiteral("_text"));
    text->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(text, AccountSafetyColors::placeholderText());
    auto* button = new QPushButton(look.button, this);
    button->setObjectName(look.objectName + QStringLiteral("_button"));
    // This is a minimum, not a fixed size: a label that needs more than the Look's width still
    // widens the button.
    button->setMinimumSize(look.buttonWidth, 34);
    button->setFont(ControlPaint::font(this, 14));
    button->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(button, "safetyPlaceholder");
    ThemeRole::setText(button, AccountSafetyColors::placeholderLabel());
    ThemeRole::setBackground(button, AccountSafetyColors::placeholderBackground());
    ThemeRole::setBorder(button, AccountSafetyColors::placeholderBorder());
    // The action is moved into the connection and lives as long as it does. Calling an empty
    // std::function throws, so a placeholder made without an action simply ignores the click.
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });

    auto* column = new QVBoxLayout(this);
    // The fixed parts take 70 + 100 + 12 + 20 + 34 = 236 pixels of the minimum height of 346,
    // leaving 110 for the line of text and the stretch. The stretch at the end keeps the group 70
    // pixels from the top in a taller tab.
    column->setContentsMargins(0, 70, 0, 0);
    column->setSpacing(0);
    column->addWidget(image, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

AccountSafetyPlaceholder::~AccountSafetyPlaceholder() = default;

AccountSafetyPlaceholder::Look AccountSafetyPlaceholder::unLoginAccount()
{
    return Look{QStringLiteral("UnLoginAccountPage"), QStringLiteral("assets/images/defaultpage_signin@2x.png"),
                QStringLiteral("登录交易账户后查看详情"), QStringLiteral("登录交易账户"), 110};
}

AccountSafetyPlaceholder::Look AccountSafetyPlaceholder::unopenAccount()
{
    return Look{QStringLiteral("UnopenAccountPage"), QStringLiteral("assets/images/defaultpage_land@2x.png"),
                QStringLiteral("你当前未开通交易账户"), QStringLiteral("前往开户"), 100};
}

void AccountSafetyPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AccountSafetyColors::placeholderBackground().resolve());
}
