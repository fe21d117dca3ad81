#include "pages/mine/account/today_rate_view.h"

#include <iterator>

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {

constexpr int kWidth = 360;
constexpr int kLeftInset = 70;
constexpr int kTopInset = 20;
constexpr int kRowGap = 12;
constexpr int kValueGap = 20;
constexpr int kButtonGap = 30;
constexpr int kBottomGap = 30;
constexpr QSize kButtonSize(95, 32);
constexpr int kTextSize = 14;

const ColorRef kBackground = ColorRef::key(QStringLiteral("COLOR_1E1F22_FFFFFF"));
const ColorRef kTextColor = ColorRef::key(QStringLiteral("COLOR_EEEEEE_222222"));
const ColorRef kDivider = ColorRef::key(QStringLiteral("COLOR_111111_EEF1F3"));

struct RateRow {
    const char* pair;
    const char* side;
    std::optional<QString> TodayRateState::*field;
};

const RateRow kRateRows[] = {
    {"CNY/HKD", "卖出汇率", &TodayRateState::cnyHkdSell},
    {"CNY/HKD", "买入汇率", &TodayRateState::cnyHkdBuy},
    {"CNY/CNH", "卖出汇率", &TodayRateState::cnyCnhSell},
    {"CNY/CNH", "买入汇率", &TodayRateState::cnyCnhBuy},
};

}  // namespace

TodayRatePage::TodayRatePage(QWidget* parent) : OutsideCloseDialog(parent)
{
    setObjectName(QStringLiteral("today_rate_dialog"));
    // Every way of closing destroys the dialog and so its controller: the next opening asks again.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(kWidth);

    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("今日汇率")), this);
    titleBar->setObjectName(QStringLiteral("today_rate_title"));
    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("today_rate_divider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(kLeftInset, kTopInset, 0, 0);
    grid->setHorizontalSpacing(kValueGap);
    grid->setVerticalSpacing(kRowGap);
    grid->setColumnStretch(2, 1);
    for (int index = 0; index < int(std::size(kRateRows)); ++index) {
        Row row;
        row.label = new QLabel(this);
        row.label->setObjectName(QStringLiteral("today_rate_label_%1").arg(index));
        row.label->setFont(ControlPaint::font(this, kTextSize));
        row.value = new QLabel(this);
        row.value->setObjectName(QStringLiteral("today_rate_value_%1").arg(index));
        row.value->setFont(ControlPaint::font(this, kTextSize, true));
        grid->addWidget(row.label, index, 0);
        grid->addWidget(row.value, index, 1);
        m_rows.append(row);
    }

    m_known = new QPushButton(this);
    m_known->setObjectName(QStringLiteral("today_rate_known"));
    m_known->setFixedSize(kButtonSize);
    m_known->setCursor(Qt::PointingHandCursor);
    m_known->setFont(ControlPaint::font(this, kTextSize));
    connect(m_known, &QPushButton::clicked, this, [this] { reject(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kBottomGap);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addWidget(divider);
    column->addLayout(grid);
    column->addSpacing(kButtonGap);
    column->addWidget(m_known, 0, Qt::AlignHCenter);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
    refresh(QString());
}

TodayRatePage::~TodayRatePage() = default;

RouteDialog* TodayRatePage::fromRoute(const QVariant&, QWidget* parent)
{
    return new TodayRatePage(parent);
}

void TodayRatePage::refresh(const QString&)
{
    const TodayRateState& s = m_host.state();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const std::optional<QString>& value = s.*(kRateRows[i].field);
        // The server's text as it came: five decimals stay five.
        m_rows.at(i).value->setText(value ? *value : QStringLiteral("0.0"));
    }
}

void TodayRatePage::restyle()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const RateRow& r = kRateRows[i];
        m_rows.at(i).label->setText(QString::fromLatin1(r.pair) + Translator::tr(QStringLiteral("客户")) +
                                    Translator::tr(QString::fromUtf8(r.side)));
        ThemeRole::setText(m_rows.at(i).label, kTextColor);
        ThemeRole::setText(m_rows.at(i).value, kTextColor);
    }
    m_known->setText(Translator::tr(QStringLiteral("我已知晓")));
    ThemeRole::set(m_known, ThemeRole::dialog);
    ThemeRole::setBackground(m_known, ControlColors::tipButtonBackground());
    ThemeRole::setText(m_known, ControlColors::tipButtonText());
    if (QWidget* divider = findChild<QWidget*>(QStringLiteral("today_rate_divider")))
        ThemeRole::setBackground(divider, kDivider);
    adjustSize();
}

void TodayRatePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground.resolve());
}

void TodayRatePage::mousePressEvent(QMouseEvent* event)
{
    // A tap anywhere on the box takes the keyboard focus away from whatever holds it.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    OutsideCloseDialog::mousePressEvent(event);
}
