#include "dialog/setting/authorize_trade_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "dialog/dialog_frame.h"
#include "dialog/setting/setting_info_colors.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"

namespace {

constexpr QSize kSize(360, 220);
constexpr QSize kConfirmSize(104, 34);
constexpr int kMargin = 16;
constexpr int kSpacing = 8;

}  // namespace

AuthorizeTradePage::AuthorizeTradePage(bool granted, QWidget* parent) : RouteDialog(parent)
{
    DialogFrame::initAssets();
    setObjectName(QStringLiteral("authorize_trade_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(kSize);
    m_logic = new AuthorizeTradeLogic(granted, this);

    // The title reads the same whether the dialog grants or withdraws.
    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("调整授权")), this);
    m_label = new QLabel(this);
    m_label->setFont(ControlPaint::font(this, 14));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("authorize_password"));
    m_password->setFixedHeight(26);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_password->setFont(ControlPaint::font(this, 13));
    m_password->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[^\\s]*$")), m_password));
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("authorize_confirm"));
    m_confirm->setMinimumSize(kConfirmSize);
    m_confirm->setFont(ControlPaint::font(this, 14));
    m_confirm->setCursor(Qt::PointingHandCursor);
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_logic->confirm(m_password->text()); });

    auto* row = new QHBoxLayout;
    row->setSpacing(kSpacing);
    row->addWidget(m_label);
    row->addWidget(m_password);
    row->addStretch(1);
    auto* form = new QVBoxLayout;
    form->setContentsMargins(kMargin, 30, kMargin, 24);
    form->setSpacing(0);
    form->addLayout(row);
    form->addStretch(1);
    form->addWidget(m_confirm, 0, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(form, 1);

    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

AuthorizeTradePage::~AuthorizeTradePage() = default;

RouteDialog* AuthorizeTradePage::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new AuthorizeTradePage(argument.toBool(), parent);
}

void AuthorizeTradePage::refresh()
{
    if (!m_logic->state().done)
        return;
    m_password->clear();
    answer(m_logic->newGrant());
}

void AuthorizeTradePage::restyle()
{
    const bool chinese = Translator::localeName() == QLatin1String("zh_CN");
    m_label->setText(Translator::tr(QStringLiteral("交易密码")));
    // A label longer than the design's width takes what it needs from the input.
    const int label = std::max(chinese ? 70 : 90, m_label->sizeHint().width());
    m_label->setFixedWidth(label);
    m_password->setFixedWidth(std::min(chinese ? 220 : 240, kSize.width() - 2 * kMargin - kSpacing - label));
    ControlPaint::setTextColor(m_label, SettingInfoColors::text().resolve());
    m_password->setPlaceholderText(Translator::tr(QStringLiteral("请输入交易密码")));
    m_password->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; border: 1px solid %2;"
                                             " padding: 0 6px; } QLineEdit:focus { border-color: %3; }")
                                  .arg(ControlPaint::css(SettingInfoColors::text().resolve()),
                                       ControlPaint::css(SettingInfoColors::inputBorder().resolve()),
                                       ControlPaint::css(SettingInfoColors::inputFocus().resolve())));
    m_confirm->setText(Translator::tr(QStringLiteral("确认调整授权")));
    m_confirm->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 2px;"
                                            " padding: 0 10px; }")
                                 .arg(ControlPaint::css(SettingInfoColors::goldButtonText().resolve()),
                                      ControlPaint::css(SettingInfoColors::goldButton().resolve())));
}

void AuthorizeTradePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingInfoColors::dialogBackground().resolve());
}
