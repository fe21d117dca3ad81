/*
 * Shows one algorithmic order read-only, as two columns of labels and values under a title bar.
 * The constructor adds the rows through addRow, which also stores each label with its key.
 * Retranslate later turns those keys into text, first at the end of construction and then when the
 * control watch calls it. Values come from the given row and are not translated here. The height
 * is measured once, after the texts are in place.
 */
#include "dialog/trade/trade_algorithm/trade_algorithm_detail_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "pages/trade/algo/algo_routes.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/theme_role.h"

namespace {
namespace trade_algorithm_detail_page {
constexpr int kWidth = 600;
constexpr int kTextSize = 13;
constexpr int kLabelWidth = 120;

// Looked up by a theme key, unlike the sell colour below, which is one fixed value.
ColorRef buyColor()
{
    return ColorRef::key("COLOR_FB5B51_E14137");
}
ColorRef sellColor()
{
    return ColorRef::fixed(0xFF27BB81);
}
}  // namespace trade_algorithm_detail_page
}  // namespace

TradeAlgorithmDetailPage::TradeAlgorithmDetailPage(const TradeAlgorithmDetail& row, QWidget* parent)
    : RouteDialog(parent)
{
    setObjectName(QStringLiteral("trade_algorithm_detail"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    auto* titleBar = new MyAlertHeadPage([this] { reject(); }, Translator::tr(QStringLiteral("详情")), this);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    for (QGridLayout* g : {left, right}) {
        g->setVerticalSpacing(20);
        g->setHorizontalSpacing(5);
        // Both grids get the same measures so the halves match. Of the 600 pixels, 30 go to the
        // outer margins, leaving each half just under 285; after 120 for the label and a gap of 5,
        // a value has at most 160 before it wraps.
        g->setColumnMinimumWidth(0, trade_algorithm_detail_page::kLabelWidth);
        g->setColumnStretch(1, 1);
    }
    // A trigger order adds one row to each column, taking both from 7 to 8.
    const bool trigger = row.algoName == QLatin1String("Trigger");
    // An empty quantity stays blank instead of going through the money formatter.
    const QString num = row.num.isEmpty() ? QString() : AppTool::formatMoney(row.num);
    addRow(left, QStringLiteral("编号"), QString::number(row.id), QStringLiteral("detail_id"));
    addRow(left, QStringLiteral("证券"), row.name + QLatin1Char(' ') + row.code, QStringLiteral("detail_stock"));
    addRow(left, QStringLiteral("下单类型"), row.priceTypeName, QStringLiteral("detail_price_type"));
    addRow(left, QStringLiteral("股数"), num, QStringLiteral("detail_num"));
    addRow(left, QStringLiteral("结束时间"), row.endTime, QStringLiteral("detail_end"));
    if (trigger)
        addRow(left, QStringLiteral("触发条件"), row.triggerCondition, QStringLiteral("detail_trigger_condition"));
    addRow(left, QStringLiteral("成交进度"), row.cengJiaoRate, QStringLiteral("detail_deal_rate"));
    addRow(left, QStringLiteral("提交时间"), row.createTime, QStringLiteral("detail_create"));

    addRow(right, QStringLiteral("算法类型"), row.algoName, QStringLiteral("detail_algo"));
    QLabel* sideValue = addRow(right, QStringLiteral("方向"), row.tradeTypeName, QStringLiteral("detail_side"));
    // The server names a buy "买" or "买入" ("Buy" in English); its side number, where sent, says it too.
    const QString side = row.tradeTypeName.trimmed();
    // The name decides whenever there is one; the number counts only when the name is blank. So
    // "买入" and "buy" are buys, and so is an empty name with type 1. Whatever remains, such as "卖出"
    // or an empty name with another type, gets the sell colour.
    const bool buy = side.startsWith(QStringLiteral("买")) || side.startsWith(QLatin1String("Buy"), Qt::CaseInsensitive)
                     || (side.isEmpty() && row.tradeType == 1);
    // Replaces the ordinary value colour that addRow has just set.
    ThemeRole::setText(sideValue, buy ? trade_algorithm_detail_page::buyColor() : trade_algorithm_detail_page::sellColor());
    addRow(right, QStringLiteral("价格"), row.price, QStringLiteral("detail_price"));
    addRow(right, QStringLiteral("开始时间"), row.startTime, QStringLiteral("detail_start"));
    if (trigger)
        addRow(right, QStringLiteral("触发价格"), row.triggerPrice, QStringLiteral("detail_trigger_price"));
    addRow(right, QStringLiteral("委托进度"), row.weiTuoRate, QStringLiteral("detail_order_rate"));
    addRow(right, QStringLiteral("状态"), row.statusName, QStringLiteral("detail_status"));
    addRow(right, QStringLiteral("备注"), row.mark, QStringLiteral("detail_mark"));

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(10, 20, 20, 24);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    for (QGridLayout* g : {left, right})
        g->setRowStretch(g->rowCount(), 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(columns);

    new ControlWatch(this, [this] { retranslate(); });
    // Has to come before the size is fixed, since the labels have no text until now.
    retranslate();
    // Wrapped texts make the height follow the width.
    setFixedSize(trade_algorithm_detail_page::kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(trade_algorithm_detail_page::kWidth) : layout()->sizeHint().height());
}

TradeAlgorithmDetailPage::~TradeAlgorithmDetailPage() = default;

RouteDialog* TradeAlgorithmDetailPage::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new TradeAlgorithmDetailPage(AlgoDetailRoute::row(argument), parent);
}

// Appends one label and value pair to a column. The object name goes to the value, and the label
// gets the same name with "_label" added.
QLabel* TradeAlgorithmDetailPage::addRow(QGridLayout* column, const QString& key, const QString& value, const QString& name)
{
    // An empty QGridLayout already reports one row, so the first entry lands in row 1 and row 0
    // stays empty; later entries follow one by one.
    const int row = column->rowCount();
    auto* label = new QLabel(this);
    label->setObjectName(name + QStringLiteral("_label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(ControlPaint::font(this, trade_algorithm_detail_page::kTextSize));
    ThemeRole::setText(label, ControlColors::tradeLabel());
    auto* text = new QLabel(value, this);
    text->setObjectName(name);
    text->setFont(ControlPaint::font(this, trade_algorithm_detail_page::kTextSize));
    // Long values grow downwards, because the dialog's width is fixed.
    text->setWordWrap(true);
    ThemeRole::setText(text, ControlColors::tradeValue());
    column->addWidget(label, row, 0);
    column->addWidget(text, row, 1);
    // The label has no text yet; retranslate fills it from this list.
    m_labels.append({label, key});
    // Returned so the caller can restyle the value, as the side row does.
    return text;
}

void TradeAlgorithmDetailPage::retranslate()
{
    for (const auto& [label, key] : m_labels) {
        // Some English texts carry their own colon or a line break of a narrow column.
        QString text = Translator::tr(key).replace(QLatin1Char('\n'), QString()).trimmed();
        // Trimming comes first so that a trailing blank cannot hide a colon: "Price: " becomes
        // "Price:" and gets no second one, while "Price" becomes "Price:". The full-width colon,
        // U+FF1A, counts as well.
        if (!text.endsWith(QLatin1Char(':')) && !text.endsWith(QChar(0xFF1A)))
            text += QLatin1Char(':');
        label->setText(text);
    }
}

void TradeAlgorithmDetailPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

// The size is already fixed by the constructor, so the position can be worked out on each show.
void TradeAlgorithmDetailPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}

void TradeAlgorithmDetailPage::keyPressEvent(QKeyEvent* event)
{
    // Only the close icon leaves the details.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key and returning keeps it from the base class, since QDialog rejects on
        // Escape. Other keys are passed on as usual.
        event->accept();
        return;
    }
    RouteDialog::keyPressEvent(event);
}
