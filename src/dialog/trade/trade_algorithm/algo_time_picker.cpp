/*
 * Asks for a time of day with two spin boxes in a frameless modal dialog. They start from the
 * given time, and confirming joins their values into one QTime passed to the base dialog's answer,
 * while cancelling rejects. Seconds play no part: those of the initial time are dropped. The
 * translated texts are set in retranslate, which runs at the end of construction and again when
 * the control watch calls it.
 */
#include "dialog/trade/trade_algorithm/algo_time_picker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "pages/trade/algo/algo_routes.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace algo_time_picker {
constexpr int kWidth = 280;

// Two digits, as a clock shows them: 09 : 01, not 9 : 1.
class ClockSpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Pads the shown text alone; value() still returns the plain number that the answer is built
    // from.
    QString textFromValue(int value) const override { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
};

// Makes one field counting from 0 to max. The range is set before the value, so the value is
// checked against the final limits.
QSpinBox* spin(QWidget* parent, const QString& name, int max, int value)
{
    auto* s = new ClockSpinBox(parent);
    s->setObjectName(name);
    s->setRange(0, max);
    // Stepping up from 23 hours gives 0, and down from 0 gives 23. The fields are independent:
    // going from 59 minutes to 0 does not advance the hour.
    s->setWrapping(true);
    s->setValue(value);
    s->setFixedSize(72, 36);
    s->setAlignment(Qt::AlignCenter);
    s->setFont(ControlPaint::font(parent, 20));
    return s;
}
}  // namespace algo_time_picker
}  // namespace

AlgoTimePicker::AlgoTimePicker(const QTime& initial, QWidget* parent) : RouteDialog(parent)
{
    setObjectName(QStringLiteral("algo_time_picker"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Only the width is fixed; the height is left to the layout.
    setFixedWidth(algo_time_picker::kWidth);

    m_help = new QLabel(this);
    m_help->setObjectName(QStringLiteral("time_picker_help"));
    m_help->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(m_help, ControlColors::tradeLabel());
    m_hour = algo_time_picker::spin(this, QStringLiteral("time_picker_hour"), 23, initial.hour());
    m_minute = algo_time_picker::spin(this, QStringLiteral("time_picker_minute"), 59, initial.minute());
    m_hourLabel = new QLabel(this);
    m_minuteLabel = new QLabel(this);
    for (QLabel* l : {m_hourLabel, m_minuteLabel}) {
        l->setFont(ControlPaint::font(this, 12));
        ThemeRole::setText(l, ControlColors::tradeLabel());
    }
    auto* colon = new QLabel(QStringLiteral(":"), this);
    colon->setFont(ControlPaint::font(this, 20));

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->addWidget(m_hour, 0, 0);
    fields->addWidget(colon, 0, 1);
    fields->addWidget(m_minute, 0, 2);
    // The captions sit under their fields in columns 0 and 2; column 1 holds just the colon.
    fields->addWidget(m_hourLabel, 1, 0);
    fields->addWidget(m_minuteLabel, 1, 2);

    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("time_picker_cancel"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("time_picker_ok"));
    // Makes Enter confirm the time.
    m_ok->setDefault(true);
    for (QPushButton* b : {m_cancel, m_ok})
        b->setFixedSize(80, 28);
    ControlPaint::dialogButton(m_cancel, ControlColors::tradeCancelBackground(), ControlColors::tradeCancelText(),
                               ControlPaint::kTextSize);
    // The picker's primary colour is the gold accent.
    ControlPaint::dialogButton(m_ok, ControlColors::accent(), ControlColors::tipButtonText(), ControlPaint::kTextSize);
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The ranges of the two fields keep the result a valid time: 14 and 5 give 14:05:00. The
    // fields are read at the click, not when the handler is connected.
    connect(m_ok, &QPushButton::clicked, this,
            [this] { answer(QVariant::fromValue(QTime(m_hour->value(), m_minute->value()))); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(14);
    column->addWidget(m_help);
    column->addLayout(fields);
    column->addLayout(buttons);

    new ControlWatch(this, [this] { retranslate(); });
    // Gives the captions and buttons their first texts; they were created empty.
    retranslate();
}

AlgoTimePicker::~AlgoTimePicker() = default;

RouteDialog* AlgoTimePicker::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new AlgoTimePicker(AlgoTimePickerRoute::initial(argument), parent);
}

// The fields and the colon are left out, as they hold no words to translate.
void AlgoTimePicker::retranslate()
{
    m_help->setText(Translator::tr(QStringLiteral("请选择时间")));
    m_hourLabel->setText(Translator::tr(QStringLiteral("小时")));
    m_minuteLabel->setText(Translator::tr(QStringLiteral("分钟")));
    m_cancel->setText(Translator::tr(QStringLiteral("取消")));
    m_ok->setText(Translator::tr(QStringLiteral("确定")));
}

void AlgoTimePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

// Centring waits until the dialog is shown, because the constructor does not settle the height.
void AlgoTimePicker::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
    // Puts the keyboard in the hour field, so a time can be typed straight away.
    m_hour->setFocus();
}
