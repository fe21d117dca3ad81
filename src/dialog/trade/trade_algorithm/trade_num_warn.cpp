/*
 * Builds the modal warning that tells the user the limit an algorithmic order has passed. The
 * route factory unpacks the limit from the route's argument, and the constructor keeps it as a
 * number rather than as finished text, because the message is put together again whenever the
 * watch calls back. The message and button texts are set in one place, used both at construction
 * and by the watch. The button answers true, while the title bar's close rejects.
 */
#include "dialog/trade/trade_algorithm/trade_num_warn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "pages/trade/algo/algo_routes.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/theme_role.h"

namespace {
namespace trade_num_warn {
constexpr QSize kSize(350, 180);
}  // namespace trade_num_warn
}  // namespace

TradeNumWarn::TradeNumWarn(qint64 limitNum, QWidget* parent) : RouteDialog(parent), m_limitNum(limitNum)
{
    setObjectName(QStringLiteral("trade_num_warn"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // The size is fixed before the text is known, so a longer translation wraps inside the body
    // instead of making the window higher.
    setFixedSize(trade_num_warn::kSize);

    auto* titleBar = new MyAlertHeadPage([this] { reject(); }, Translator::tr(QStringLiteral("提示")), this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("num_warn_message"));
    m_message->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    ThemeRole::setText(m_message, ControlColors::tipMessage());
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("num_warn_ok"));
    m_ok->setFixedSize(80, 26);
    ControlPaint::dialogButton(m_ok, ControlColors::tipButtonBackground(), ControlColors::tipButtonText(),
                               ControlPaint::kTextSize);
    connect(m_ok, &QPushButton::clicked, this, [this] { answer(true); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 16);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 10, 20, 10);
    body->addWidget(m_message);
    // The stretch factor of 1 gives the message all the height that the title bar and the button
    // row leave, and the label centres its text in it.
    column->addLayout(body, 1);
    column->addLayout(buttons);

    // The watch's callback serves later changes, so the first texts need the direct call after it.
    // Both stand at the end because retranslate() uses m_message and m_ok without a null check.
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
}

TradeNumWarn::~TradeNumWarn() = default;

RouteDialog* TradeNumWarn::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new TradeNumWarn(TradeNumWarnRoute::limitNum(argument), parent);
}

// Fills the limit into the translated sentence, so the number stays right in whichever language is
// in effect; a limit of 10000 is shown as "10000".
void TradeNumWarn::retranslate()
{
    // The limit as a plain number, without separators.
    m_message->setText(Translator::trArgs(QStringLiteral("算法单x上限"), {QString::number(m_limitNum)}));
    m_ok->setText(Translator::tr(QStringLiteral("确定")));
}

void TradeNumWarn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void TradeNumWarn::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
    // Focus goes to the only button once the dialog is shown, so the keyboard can dismiss the
    // warning straight away.
    m_ok->setFocus();
}
