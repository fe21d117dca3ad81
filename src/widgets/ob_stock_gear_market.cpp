/*
 * Builds the ten price lines once in the constructor and afterwards only rewrites their texts,
 * colours and margins. Both sides are stored by level, so index 0 is level 1 for asks and bids
 * alike, although the asks are laid out from level 5 down. setLevels has QuotePanelFormat turn
 * each level into texts and QuotePanelText put them on the labels. leastHeight and denseSaving
 * give the owner the figures for choosing a height and deciding on dense lines.
 */
#include "widgets/ob_stock_gear_market.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/quote_panel_format.h"
#include "widgets/quote_panel_text.h"
#include "widgets/theme_role.h"

namespace {
namespace ob_stock_gear_market {

constexpr int kWidth = 320;
// The top divider, and the gaps and divider between the two sides.
constexpr int kDividers = 1 + 5 + 1 + 5;

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    return line;
}

}  // namespace ob_stock_gear_market
}  // namespace

OBStockGearMarket::OBStockGearMarket(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stock_gear_market"));
    setFixedSize(ob_stock_gear_market::kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_topLine = ob_stock_gear_market::divider(this);
    column->addWidget(m_topLine);
    // This stretch and the one after the lines share the spare height equally, which keeps the
    // book centred. Both shrink to nothing at leastHeight().
    column->addStretch(1);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    // Counting down puts ask level 1 next to the middle divider, while the array index stays level
    // - 1: level 5 is the top line and goes to index 4.
    for (int level = kLevels; level >= 1; --level) {
        m_asks[size_t(level - 1)] = addLine(this, true, level);
        lines->addWidget(m_asks[size_t(level - 1)].label->parentWidget());
    }
    lines->addSpacing(5);
    m_middleLine = ob_stock_gear_market::divider(this);
    m_middleLine->setObjectName(QStringLiteral("gear_middle_line"));
    lines->addWidget(m_middleLine);
    lines->addSpacing(5);
    for (int level = 1; level <= kLevels; ++level) {
        m_bids[size_t(level - 1)] = addLine(this, false, level);
        lines->addWidget(m_bids[size_t(level - 1)].label->parentWidget());
    }
    column->addLayout(lines);
    column->addStretch(1);
    // Empty lists give each line its placeholder texts and colour the dividers, so the widget is
    // complete before the first quote.
    setLevels({}, {}, 0, 2, {}, {});
}

int OBStockGearMarket::leastHeight() const
{
    // One line can stand for all ten, since addLine builds them alike and setDense changes them
    // together. With lines of 21 px the result is 12 + 2 * 5 * 21 = 222.
    const QWidget* line = m_asks.front().label->parentWidget();
    return ob_stock_gear_market::kDividers + 2 * kLevels * line->sizeHint().height();
}

void OBStockGearMarket::setDense(bool dense)
{
    if (dense == m_dense)
        return;
    m_dense = dense;
    for (const auto* side : {&m_asks, &m_bids}) {
        for (const Line& line : *side) {
            QuotePanelText::setLineMargins(line.label->parentWidget()->layout(), dense);
        }
    }
}

int OBStockGearMarket::denseSaving()
{
    return 2 * kLevels * QuotePanelText::denseLineSaving();
}

OBStockGearMarket::Line OBStockGearMarket::addLine(QWidget* parent, bool ask, int level)
{
    const QString side = ask ? QStringLiteral("ask") : QStringLiteral("bid");
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("gear_%1_%2").arg(side).arg(level));
    auto* row = new QHBoxLayout(box);
    // Must agree with the initial m_dense of false, or a first setDense(false) would return early
    // and leave the wrong margins.
    QuotePanelText::setLineMargins(row, false);
    row->setSpacing(0);
    Line line;
    line.label = QuotePanelText::label(box, QStringLiteral("gear_%1_label_%2").arg(side).arg(level),
                                       Qt::AlignLeft | Qt::AlignVCenter);
    line.price = QuotePanelText::label(box, QStringLiteral("gear_%1_price_%2").arg(side).arg(level), Qt::AlignCenter);
    line.quantity = QuotePanelText::label(box, QStringLiteral("gear_%1_qty_%2").arg(side).arg(level),
                                          Qt::AlignRight | Qt::AlignVCenter);
    // The three parts share the width 2 : 3 : 2, whatever their texts.
    for (QLabel* part : {line.label, line.price, line.quantity})
        part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(line.label, 2);
    row->addWidget(line.price, 3);
    row->addWidget(line.quantity, 2);
    return line;
}

void OBStockGearMarket::setLevels(const QList<double>& bidQtys, const QList<double>& bidPrices, double preClosePrice,
                                  int decimals, const QList<double>& askQtys, const QList<double>& askPrices)
{
    const ColorRef lineColor = ColorRef::key("COLOR_292D32_EEF1F3");
    ThemeRole::setBackground(m_topLine, lineColor);
    ThemeRole::setBackground(m_middleLine, lineColor);
    const ColorRef labelColor = ColorRef::key("#COLOR_C5CDD8_555555");
    for (int level = 1; level <= kLevels; ++level) {
        // The formatter takes prices before quantities, while setLevels receives quantities before
        // prices. All four are QList<double>, so a swapped pair would still compile.
        const auto ask = QuotePanelFormat::level(true, level, askPrices, askQtys, preClosePrice, decimals);
        const auto bid = QuotePanelFormat::level(false, level, bidPrices, bidQtys, preClosePrice, decimals);
        const Line& a = m_asks[size_t(level - 1)];
        const Line& b = m_bids[size_t(level - 1)];
        QuotePanelText::show(a.label, {ask.label, labelColor});
        QuotePanelText::show(a.price, ask.price);
        QuotePanelText::show(a.quantity, ask.quantity);
        QuotePanelText::show(b.label, {bid.label, labelColor});
        QuotePanelText::show(b.price, bid.price);
        QuotePanelText::show(b.quantity, bid.quantity);
    }
}
