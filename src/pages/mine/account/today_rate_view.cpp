/*
 * Builds a small dialog of label and value pairs from one constant table, which keeps a row's
 * order, its words and the state field behind its value together. The constructor creates the
 * widgets, then runs restyle() for the texts and refresh() for the values. Later calls come
 * through the ControlWatch, which is given restyle(), and the screen host, which is given
 * refresh(). Both methods walk m_rows and the table with the same index, so the two must keep
 * equal length and order.
 */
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
namespace today_rate_view {

constexpr int kWidth = 360;
constexpr int kLeftInset = 70;
constexpr int kTopInset = 20;
constexpr int kRowGap = 12;
constexpr int kValueGap = 20;
constexpr int kButtonGap = 30;
constexpr int kBottomGap = 30;
constexpr QSize kButtonSize(95, 32);

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kTextColor = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kDivider = ColorRef::key("COLOR_111111_EEF1F3");

// The field is a pointer to member, so refresh() reads whichever rate a row names with one
// expression, and a further rate needs only another entry in the table.
struct RateRow {
    const char* pair;
    const char* side;
    std::optional<QString> TodayRateState::*field;
};

// The table order is the grid order: entry 0 becomes the top line with the object names
// today_rate_label_0 and today_rate_value_0, so moving an entry also moves those names.
const RateRow kRateRows[] = {
    {"CNY/HKD", "卖出汇率", &TodayRateState::cnyHkdSell},
    {"CNY/HKD", "买入汇率", &TodayRateState::cnyHkdBuy},
    {"CNY/CNH", "卖出汇率", &TodayRateState::cnyCnhSell},
    {"CNY/CNH", "买入汇率", &TodayRateState::cnyCnhBuy},
};

}  // namespace today_rate_view
}  // namespace

TodayRatePage::TodayRatePage(QWidget* parent) : OutsideCloseDialog(parent)
{
    setObjectName(QStringLiteral("today_rate_dialog"));
    // Every way of closing destroys the dialog and so its controller: the next opening asks again.
    setAttribute(Qt::WA_DeleteOnClose);
    // With the width fixed, adjustSize() in restyle() can change only the height.
    setFixedWidth(today_rate_view::kWidth);

    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("今日汇率")), this);
    titleBar->setObjectName(QStringLiteral("today_rate_title"));
    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("today_rate_divider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    ThemeRole::setBackground(divider, today_rate_view::kDivider);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(today_rate_view::kLeftInset, today_rate_view::kTopInset, 0, 0);
    grid->setHorizontalSpacing(today_rate_view::kValueGap);
    grid->setVerticalSpacing(today_rate_view::kRowGap);
    // The empty third column takes the spare width, which keeps labels and values packed to the
    // left.
    grid->setColumnStretch(2, 1);
    for (int index = 0; index < int(std::size(today_rate_view::kRateRows)); ++index) {
        Row row;
        row.label = new QLabel(this);
        row.label->setObjectName(QStringLiteral("today_rate_label_%1").arg(index));
        row.label->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
        ThemeRole::setText(row.label, today_rate_view::kTextColor);
        row.value = new QLabel(this);
        row.value->setObjectName(QStringLiteral("today_rate_value_%1").arg(index));
        row.value->setFont(ControlPaint::font(this, ControlPaint::kTextSize, true));
        ThemeRole::setText(row.value, today_rate_view::kTextColor);
        grid->addWidget(row.label, index, 0);
        grid->addWidget(row.value, index, 1);
        // Appended in table order, which lets the other methods use an m_rows index on kRateRows
        // as well.
        m_rows.append(row);
    }

    m_known = new QPushButton(this);
    m_known->setObjectName(QStringLiteral("today_rate_known"));
    m_known->setFixedSize(today_rate_view::kButtonSize);
    m_known->setCursor(Qt::PointingHandCursor);
    m_known->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::set(m_known, ThemeRole::dialog);
    ThemeRole::setBackground(m_known, ControlColors::tipButtonBackground());
    ThemeRole::setText(m_known, ControlColors::tipButtonText());
    connect(m_known, &QPushButton::clicked, this, [this] { reject(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, today_rate_view::kBottomGap);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addWidget(divider);
    column->addLayout(grid);
    column->addSpacing(today_rate_view::kButtonGap);
    column->addWidget(m_known, 0, Qt::AlignHCenter);

    new ControlWatch(this, [this] { restyle(); });
    // The row labels and the button have no text until this call. It uses m_known, so the button
    // must exist by now.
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
    // The argument is ignored and the values are rewritten together. A field without a value shows
    // "0.0", while an empty text in the state is shown empty.
    const TodayRateState& s = m_host.state();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const std::optional<QString>& value = s.*(today_rate_view::kRateRows[i].field);
        // The server's text as it came: five decimals stay five.
        m_rows.at(i).value->setText(value ? *value : QStringLiteral("0.0"));
    }
}

void TodayRatePage::restyle()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const today_rate_view::RateRow& r = today_rate_view::kRateRows[i];
        // The pair is plain ASCII, so Latin-1 reads it correctly, but the side is Chinese and
        // needs UTF-8. Row 0 joins CNY/HKD, the translated 客户 and the translated 卖出汇率.
        m_rows.at(i).label->setText(QString::fromLatin1(r.pair) + Translator::tr(QStringLiteral("客户")) +
                                    Translator::tr(QString::fromUtf8(r.side)));
    }
    m_known->setText(Translator::tr(QStringLiteral("我已知晓")));
    // New texts can change the size the layout asks for, so the box is fitted after the last of
    // them is set.
    adjustSize();
}

void TodayRatePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), today_rate_view::kBackground.resolve());
}

void TodayRatePage::mousePressEvent(QMouseEvent* event)
{
    // A tap anywhere on the box takes the keyboard focus away from whatever holds it.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    OutsideCloseDialog::mousePressEvent(event);
}
