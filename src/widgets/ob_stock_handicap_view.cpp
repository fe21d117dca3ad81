/*
 * Lays out two columns of titled values once, then refills them in place on each setQuote. The
 * formatter's field lists decide both the lines built in the constructor and the values shown
 * later, and the two are matched by position. The untranslated title kept with each line is the
 * key for translating it again and for valueLabel.
 */
#include "widgets/ob_stock_handicap_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/quote_panel_format.h"
#include "utils/translation/translator.h"
#include "widgets/quote_panel_text.h"

namespace {
namespace ob_stock_handicap_view {

constexpr int kColumnGap = 5;

// Keeps only the titles, in order, so that the lines are built from the same lists setQuote reads
// its values from.
std::vector<QString> titlesOf(const std::vector<QuotePanelFormat::Field>& fields)
{
    std::vector<QString> titles;
    for (const auto& field : fields)
        titles.push_back(field.title);
    return titles;
}

}  // namespace ob_stock_handicap_view
}  // namespace

OBStockHandicapView::OBStockHandicapView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stock_handicap"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QWidget(this);
    auto* right = new QWidget(this);
    row->addWidget(left, 1, Qt::AlignTop);
    row->addWidget(right, 1, Qt::AlignTop);
    // Only the titles matter here, so the fields are asked for without a stock. Their order fixes
    // which value each line gets later.
    addColumn(left, m_left, ob_stock_handicap_view::titlesOf(QuotePanelFormat::leftFields(nullptr, 2)), true);
    addColumn(right, m_right, ob_stock_handicap_view::titlesOf(QuotePanelFormat::rightFields(nullptr, 2)), false);
    setQuote(nullptr, 2);
}

void OBStockHandicapView::addColumn(QWidget* column, std::vector<Line>& into, const std::vector<QString>& titles,
                                    bool bottomGap)
{
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, ob_stock_handicap_view::kColumnGap, 0, bottomGap ? ob_stock_handicap_view::kColumnGap : 0);
    lines->setSpacing(0);
    for (const QString& title : titles) {
        auto* line = new QHBoxLayout;
        QuotePanelText::setLineMargins(line, false);
        Line l;
        l.title = title;
        l.titleLabel = QuotePanelText::label(column, QString(), Qt::AlignLeft | Qt::AlignVCenter);
        l.value = QuotePanelText::label(column, QStringLiteral("handicap_value_") + title, Qt::AlignRight | Qt::AlignVCenter);
        l.line = line;
        // The title takes the spare width and the value keeps the width of its text, so values end
        // at the right edge.
        line->addWidget(l.titleLabel, 1);
        line->addWidget(l.value);
        lines->addLayout(line);
        into.push_back(l);
    }
}

void OBStockHandicapView::setQuote(const StockInfo* stock, int decimals)
{
    const QuotePanelFormat::Text titleStyle{QString(), ColorRef::key("#COLOR_C5CDD8_555555")};
    const auto apply = [&](std::vector<Line>& lines, const std::vector<QuotePanelFormat::Field>& fields) {
        // Lines and fields pair by index and titles are not compared, so both calls of the
        // formatter must give the same order. A shorter list ends the loop and leaves the
        // remaining lines as they were.
        for (size_t i = 0; i < lines.size() && i < fields.size(); ++i) {
            // The title is translated at each call, so a new language appears with the next
            // setQuote.
            QuotePanelText::show(lines[i].titleLabel, {Translator::tr(lines[i].title), titleStyle.color});
            QuotePanelText::show(lines[i].value, fields[i].value);
        }
    };
    apply(m_left, QuotePanelFormat::leftFields(stock, decimals));
    apply(m_right, QuotePanelFormat::rightFields(stock, decimals));
}

void OBStockHandicapView::setDense(bool dense)
{
    if (dense == m_dense)
        return;
    m_dense = dense;
    for (const auto* lines : {&m_left, &m_right}) {
        for (const Line& line : *lines) {
            QuotePanelText::setLineMargins(line.line, dense);
        }
    }
}

int OBStockHandicapView::denseSaving() const
{
    // The taller column sets the height.
    const size_t lines = std::max(m_left.size(), m_right.size());
    // Columns of 6 and 5 lines, for example, save six times the saving of one line, not eleven.
    return int(lines) * QuotePanelText::denseLineSaving();
}

QLabel* OBStockHandicapView::valueLabel(const QString& title) const
{
    for (const auto* lines : {&m_left, &m_right})
        for (const Line& line : *lines)
            if (line.title == title)
                return line.value;
    return nullptr;
}
