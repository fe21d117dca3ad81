#include "dialog/setting/account_safety_placeholder.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog/setting/account_safety_colors.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace account_safety_placeholder {

constexpr int kHeight = 346;
constexpr QSize kImageSize(100, 100);

}  // namespace account_safety_placeholder
}  // namespace

AccountSafetyPlaceholder::AccountSafetyPlaceholder(const Look& look, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(look.objectName);
    setMinimumHeight(account_safety_placeholder::kHeight);
    auto* image = new QLabel(this);
    image->setFixedSize(account_safety_placeholder::kImageSize);
    image->setPixmap(OBSvgImage::render(look.image, account_safety_placeholder::kImageSize, devicePixelRatioF()));
    auto* text = new QLabel(look.text, this);
    text->setObjectName(look.objectName + QStringLiteral("_text"));
    text->setFont(ControlPaint::font(this, 14));
    ControlPaint::setTextColor(text, AccountSafetyColors::placeholderText().resolve());
    auto* button = new QPushButton(look.button, this);
    button->setObjectName(look.objectName + QStringLiteral("_button"));
    button->setMinimumSize(look.buttonWidth, 34);
    button->setFont(ControlPaint::font(this, 14));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                                         " border-radius: 2px; padding: 0 12px; }")
                              .arg(ControlPaint::css(AccountSafetyColors::placeholderLabel().resolve()),
                                   ControlPaint::css(AccountSafetyColors::placeholderBackground().resolve()),
                                   ControlPaint::css(AccountSafetyColors::placeholderBorder().resolve())));
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });

    auto* column = new QVBoxLayout(this);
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
