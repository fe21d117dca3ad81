#include "pages/trade/trade_algorithm/trade_algorithm_view.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/btn_info.h"
#include "common/controls/color_ref.h"
#include "utils/translation/translator.h"
#include "widgets/column_fit.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/record_header_view.h"
#include "widgets/record_table.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace trade_algorithm_view {

using Link = TradeAlgorithmLogic::Link;
using Row = TradeAlgorithmRow;

constexpr int kHeadHeight = 46;
constexpr int kRowHeight = TradeAlgorithmLogic::kRowHeight;
constexpr int kProgressWidth = 75;
constexpr int kStartColumn = 6;
constexpr int kEndColumn = 7;
constexpr int kOrderRateColumn = 8;
constexpr int kDealRateColumn = 9;
constexpr int kOperationColumn = 11;
constexpr int kLinkGap = 12;
constexpr int kCellPadding = TradeAlgorithmPage::CellFit{}.inset;
// The inset of the cells where the list has no room for the whole one.
constexpr int kTightPadding = 3;

ColorRef cellColor() { return ColorRef::key("COLOR_EEEEEE_222222"); }
ColorRef rowColor() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
ColorRef selectedRowColor() { return ColorRef::key("COLOR_283139_EFF6FC"); }
ColorRef headerColor() { return ColorRef::key("COLOR_2A2E34_F7F9FB"); }
ColorRef headerTextColor() { return ColorRef::key("#COLOR_C5CDD8_555555"); }

// The links keep their colours in both themes.
ColorRef linkColor(Link link)
{
    switch (link) {
    case Link::Detail: return ColorRef::fixed(0xFF2992E4);
    case Link::Orders: return ColorRef::fixed(0xFFF4B019);
    case Link::Terminate: return ColorRef::fixed(0xFFFF8A00);
    case Link::TerminateAndCancel: return ColorRef::fixed(0xFFFB5B51);
    }
    return ColorRef::fixed(0xFF2992E4);
}

QString linkKey(Link link)
{
    switch (link) {
    case Link::Detail: return QStringLiteral("详情");
    case Link::Orders: return QStringLiteral("委托");
    case Link::Terminate: return QStringLiteral("终止");
    case Link::TerminateAndCancel: return QStringLiteral("终止并撤单");
    }
    return {};
}

// The width the links take side by side: four with the least gap around each, fewer with the
// fixed gap between them.
int linksWidth(const QList<Link>& links, const QFontMetrics& metrics)
{
    int total = 0;
    for (Link l : links)
        total += metrics.horizontalAdvance(Translator::tr(linkKey(l)));
    const int n = int(links.size());
    return n == 4 ? total + 4 * (n + 1) : total + kLinkGap * std::max(0, n - 1);
}

// The width two lines of the links take, the first `first` of them on the first line.
int twoLinesWidth(const QList<Link>& links, qsizetype first, const QFontMetrics& metrics)
{
    return std::max(linksWidth(links.mid(0, first), metrics), linksWidth(links.mid(first), metrics));
}

// How many of four links the first of two lines takes: two where the cell has room for that,
// else the cut whose wider line is narrowest.
qsizetype firstLineCount(const QList<Link>& links, int cellWidth, const QFontMetrics& metrics)
{
    qsizetype first = 2;
    if (twoLinesWidth(links, first, metrics) <= cellWidth)
        return first;
    for (qsizetype count : {3, 1})
        if (twoLinesWidth(links, count, metrics) < twoLinesWidth(links, first, metrics))
            first = count;
    return first;
}

// The links of a status in lines: one line where the cell has room for them side by side, else
// two lines (the row is high enough for two lines of its text).
QList<QList<Link>> linkLines(const QString& status, int cellWidth, const QFontMetrics& metrics)
{
    const QList<Link> links = TradeAlgorithmLogic::linksFor(status);
    if (links.size() < 4 || linksWidth(links, metrics) <= cellWidth)
        return {links};
    const qsizetype first = firstLineCount(links, cellWidth, metrics);
    return {links.mid(0, first), links.mid(first)};
}

// The least width of a cell that holds all four links on two lines.
int twoLinesNeed(const QFontMetrics& metrics)
{
    const QList<Link> links{Link::Detail, Link::Orders, Link::Terminate, Link::TerminateAndCancel};
    return twoLinesWidth(links, firstLineCount(links, 0, metrics), metrics);
}

// Where each link of a status sits in its cell: four on a line spread over the cell, fewer
// centred; on two lines each line is centred in its half of the cell.
QList<std::pair<Link, QRect>> linkRects(const QString& status, const QRect& cell, const QFontMetrics& metrics)
{
    const QList<QList<Link>> lines = linkLines(status, cell.width(), metrics);
    const int lineHeight = cell.height() / int(lines.size());
    QList<std::pair<Link, QRect>> out;
    for (int line = 0; line < int(lines.size()); ++line) {
        const QList<Link>& links = lines[line];
        QList<int> widths;
        int total = 0;
        for (Link l : links) {
            widths.append(metrics.horizontalAdvance(Translator::tr(linkKey(l))));
            total += widths.last();
        }
        // Four links share the cell's free room evenly; fewer sit centred with a fixed gap.
        const int n = int(links.size());
        const int gap = n == 4 ? std::max(4, (cell.width() - total) / (n + 1)) : kLinkGap;
        int x = n == 4 ? cell.left() + gap : cell.left() + (cell.width() - total - kLinkGap * (n - 1)) / 2;
        const int top = cell.top() + line * lineHeight;
        for (int i = 0; i < n; ++i) {
            out.append({links[i], QRect(x, top, widths[i], lineHeight)});
            x += widths[i] + gap;
        }
    }
    return out;
}

std::vector<RowColumn<Row>> columns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment narrow = Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap);
    return {
        {QStringLiteral("算法"), left, [](const Row& r) { return r.detail.algoName; }, {}},
        {QStringLiteral("证券名称"), left, [](const Row& r) { return r.detail.name; }, {}},
        {QStringLiteral("证券代码"), centre, [](const Row& r) { return r.detail.code; }, {}},
        {QStringLiteral("方向"), centre, [](const Row& r) { return r.detail.tradeTypeName; }, {}},
        {QStringLiteral("价格"), centre, [](const Row& r) { return r.detail.price; }, {}},
        {QStringLiteral("交易数量"), left,
         [](const Row& r) { return r.detail.num.isEmpty() ? QString() : AppTool::formatMoney(r.detail.num); }, {}},
        {QStringLiteral("开始时间"), centre, [](const Row& r) { return r.detail.startTime; }, {}},
        {QStringLiteral("结束时间"), centre, [](const Row& r) { return r.detail.endTime; }, {}},
        // Long English titles of the narrow progress columns take two lines rather than being cut.
        {QStringLiteral("委托进度"), narrow, [](const Row& r) { return r.detail.weiTuoRate; }, {}},
        {QStringLiteral("成交进度"), narrow, [](const Row& r) { return r.detail.cengJiaoRate; }, {}},
        {QStringLiteral("状态"), centre, [](const Row& r) { return r.detail.statusName; }, {}},
        {QStringLiteral("操作"), centre, [](const Row&) { return QString(); }, {}},
    };
}

// Rows in their selection colour, and the links of the last column underlined in their colours.
class AlgoRowDelegate final : public QStyledItemDelegate {
public:
    // `fit` tells how the cells stand now.
    AlgoRowDelegate(const RowTableModel<Row, qint64>* model, const TradeAlgorithmPage::CellFit* fit, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model), m_fit(fit)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto& rows = m_model->rows();
        if (index.row() >= int(rows.size()))
            return;
        const Row& row = rows[size_t(index.row())];
        painter->fillRect(option.rect, (row.detail.selected ? selectedRowColor() : rowColor()).resolve());
        if (index.column() == kOperationColumn) {
            painter->save();
            QFont font = option.font;
            font.setUnderline(true);
            painter->setFont(font);
            for (const auto& [link, rect] : linkRects(row.detail.status, option.rect, QFontMetrics(font))) {
                painter->setPen(linkColor(link).resolve());
                painter->drawText(rect, Qt::AlignCenter, Translator::tr(linkKey(link)));
            }
            painter->restore();
            return;
        }
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        // Left-aligned texts keep off the cell's edge, as the titles above them do.
        if (index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft)
            plain.rect.adjust(m_fit->inset, 0, 0, 0);
        if (m_fit->timesWrap && (index.column() == kStartColumn || index.column() == kEndColumn))
            plain.features |= QStyleOptionViewItem::WrapText;
        plain.palette.setColor(QPalette::Text, cellColor().resolve());
        QStyledItemDelegate::paint(painter, plain, index);
    }

private:
    const RowTableModel<Row, qint64>* m_model;
    const TradeAlgorithmPage::CellFit* m_fit;
};

}  // namespace trade_algorithm_view
}  // namespace

bool TradeAlgorithmRow::operator==(const TradeAlgorithmRow& other) const
{
    return detail.selected == other.detail.selected && detail.toJson() == other.detail.toJson();
}

namespace {
namespace trade_algorithm_view {

QString algoTableRules()
{
    return QStringLiteral("QTableView#algo_table { background: %1; color: %2; }\n"
                          "#algo_table QHeaderView::section { background: %3; color: %4; border: none; padding: 0 %5px; }\n")
        .arg(ControlPaint::css(trade_algorithm_view::rowColor().resolve()), ControlPaint::css(trade_algorithm_view::cellColor().resolve()),
             ControlPaint::css(trade_algorithm_view::headerColor().resolve()), ControlPaint::css(trade_algorithm_view::headerTextColor().resolve()))
        .arg(trade_algorithm_view::kCellPadding);
}

}  // namespace trade_algorithm_view
}  // namespace

QString ThemeScreenRules::algoTableRules()
{
    return trade_algorithm_view::algoTableRules();
}

TradeAlgorithmPage::TradeAlgorithmPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeAlgorithmPage"));
    setFocusPolicy(Qt::StrongFocus);
    TradeAlgorithmLogic* logic = &m_host.logic();

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("algo_head"));
    head->setFixedHeight(trade_algorithm_view::kHeadHeight);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 0, 16, 0);
    headRow->setSpacing(20);
    const QStringList names{QString(), QStringLiteral("TWAP"), QStringLiteral("VWAP"), QStringLiteral("Trigger")};
    for (int kind = 0; kind < 4; ++kind) {
        auto* title = new QLabel(names[kind], head);
        title->setFont(ControlPaint::font(this, 13));
        ThemeRole::setText(title, trade_algorithm_view::cellColor());
        if (kind == 0)
            m_allTitle = title;
        auto* radio = new RadioListTileSuper(kind, logic->state().algoType,
                                             [logic](int value) { logic->changeOrderListType(value); }, title,
                                             RadioListTileSuper::RadioPosition::Leading, head);
        radio->setObjectName(QStringLiteral("algo_kind_%1").arg(kind));
        m_radios.append(radio);
        headRow->addWidget(radio);
    }
    headRow->addStretch(1);
    BtnInfo info;
    info.title = Translator::tr(QStringLiteral("刷新"));
    info.image = QStringLiteral("assets/images/list_icon_refresh.png");
    info.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    info.size = QSizeF(18, 18);
    m_refresh = new OBIconButton(info, [logic] { logic->refreshList(); }, head);
    m_refresh->setObjectName(QStringLiteral("algo_refresh"));
    headRow->addWidget(m_refresh);

    m_model = new RowTableModel<trade_algorithm_view::Row, qint64>([](const trade_algorithm_view::Row& r) { return r.detail.id; }, trade_algorithm_view::columns(), this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("algo_table"));
    m_table->setModel(m_model);
    RecordHeaderView::Look look;
    look.textSize = 12;
    look.title = trade_algorithm_view::headerTextColor();
    look.background = trade_algorithm_view::headerColor();
    look.line = trade_algorithm_view::headerColor();
    look.padding = trade_algorithm_view::kCellPadding;
    // Titles take a second line where that spares the list its sideways scroll.
    look.wrap = true;
    m_header = new RecordHeaderView(look, {}, m_table);
    m_header->setFixedHeight(trade_algorithm_view::kRowHeight);
    RecordTable::setUp(m_table, {.rowHeight = trade_algorithm_view::kRowHeight,
                                 .header = m_header,
                                 .cells = new trade_algorithm_view::AlgoRowDelegate(m_model, &m_cellFit, m_table),
                                 .textSize = 12,
                                 .viewportWatcher = this});
    m_table->setFrameShape(QFrame::NoFrame);
    // Where the columns' needs pass the width the list scrolls sideways rather than cut them.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(head);
    column->addWidget(m_table, 1);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

TradeAlgorithmPage::~TradeAlgorithmPage() = default;

void TradeAlgorithmPage::refresh(const QString& part)
{
    const TradeAlgorithmState& s = m_host.state();
    for (RadioListTileSuper* radio : m_radios)
        radio->setGroupValue(s.algoType);
    if (part == QLatin1String("head"))
        return;
    if (part == QLatin1String("scroll")) {
        auto* animation = new QPropertyAnimation(m_table->verticalScrollBar(), "value", this);
        animation->setDuration(200);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setEndValue(s.scrollOffset / trade_algorithm_view::kRowHeight);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    std::vector<trade_algorithm_view::Row> rows;
    rows.reserve(size_t(s.algoList.size()));
    for (const TradeAlgorithmDetail& d : s.algoList)
        rows.push_back(trade_algorithm_view::Row{d});
    m_model->setRows(rows);
    fitColumns();
    m_table->viewport()->update();
}

void TradeAlgorithmPage::restyle()
{
    m_allTitle->setText(Translator::tr(QStringLiteral("全部")));
    m_model->retranslate();
    fitColumns();
    update();
}

void TradeAlgorithmPage::fitColumns()
{
    namespace v = trade_algorithm_view;
    // Shares of the width left over; the two progress columns are fixed, and the links need more
    // room in English. No column is narrower than its title and its widest cell. Where that
    // passes the width the columns give way step by step until the list fits: the links on two
    // lines, then the titles on two lines, the progress columns down to their figures, the times
    // on two lines, and last the room around each text. Where even that does not fit, nothing
    // gives way and the list scrolls sideways.
    enum Step { Whole, LinksTwoLines, TitlesTwoLines, ProgressTight, TimesTwoLines, InsetsTight };
    const bool chinese = Translator::isChinese();
    const int room = m_table->viewport()->width();
    const QFontMetrics metrics(m_table->font());
    QFont underlined = m_table->font();
    underlined.setUnderline(true);
    const QFontMetrics linkMetrics(underlined);
    using Link = v::Link;
    // Four links spread over the cell keep at least 4 pixels around each.
    const int oneLine = v::linksWidth({Link::Detail, Link::Orders, Link::Terminate, Link::TerminateAndCancel}, linkMetrics) + 4;
    const int twoLines = v::twoLinesNeed(linkMetrics) + 8;
    const int textMargin = m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1;
    const auto cellNeed = [&](int column, bool wordsApart, int inset) {
        int widest = 0;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QString text = m_model->index(row, column).data().toString();
            if (!wordsApart) {
                widest = std::max(widest, metrics.horizontalAdvance(text));
                continue;
            }
            for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
        }
        if (widest == 0)
            return 0;
        // The cells' own text margins, inside the inset a left-aligned text keeps off the edge.
        const bool left = m_model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft;
        return widest + 2 + std::max(2 * inset, 2 * textMargin + (left ? inset : 0));
    };
    const auto place = [&](Step step) {
        const int inset = step >= InsetsTight ? v::kTightPadding : v::kCellPadding;
        // The titles' needs follow the header's inset.
        m_header->setPadding(inset);
        std::vector<int> shares = {2, 2, 2, 1, 2, 2, 3, 3, -v::kProgressWidth, -v::kProgressWidth, 2, chinese ? 5 : 6};
        std::vector<int> needs;
        for (int i = 0; i < int(shares.size()); ++i) {
            const int title = step >= TitlesTwoLines ? m_header->neededWidth(i) : m_header->oneLineWidth(i);
            int cell = 0;
            if (i == v::kOperationColumn)
                cell = step >= LinksTwoLines ? twoLines : oneLine;
            else
                cell = cellNeed(i, step >= TimesTwoLines && (i == v::kStartColumn || i == v::kEndColumn), inset);
            if (step >= ProgressTight && (i == v::kOrderRateColumn || i == v::kDealRateColumn))
                shares[size_t(i)] = 0;
            needs.push_back(std::max(title, cell));
        }
        return ColumnFit::widths(shares, needs, room);
    };
    const auto fits = [room](const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0) <= room; };
    Step step = Whole;
    std::vector<int> widths = place(step);
    for (Step next : {LinksTwoLines, TitlesTwoLines, ProgressTight, TimesTwoLines, InsetsTight}) {
        if (fits(widths))
            break;
        step = next;
        widths = place(step);
    }
    if (!fits(widths)) {
        step = Whole;
        widths = place(step);
    }
    m_cellFit.timesWrap = step >= TimesTwoLines;
    m_cellFit.inset = step >= InsetsTight ? v::kTightPadding : v::kCellPadding;
    m_header->setPadding(m_cellFit.inset);
    for (int i = 0; i < int(widths.size()); ++i)
        m_table->setColumnWidth(i, widths[size_t(i)]);
    m_table->viewport()->update();
}

bool TradeAlgorithmPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport()) {
        if (event->type() == QEvent::Resize)
            fitColumns();
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                tapCell(mouse->position().toPoint());
        }
    }
    return QWidget::eventFilter(watched, event);
}

QRect TradeAlgorithmPage::linkRect(int row, trade_algorithm_view::Link link) const
{
    if (row < 0 || row >= int(m_model->rows().size()))
        return {};
    QFont font = m_table->font();
    font.setUnderline(true);
    const QRect cell = m_table->visualRect(m_model->index(row, trade_algorithm_view::kOperationColumn));
    for (const auto& [l, rect] : trade_algorithm_view::linkRects(m_model->rows()[size_t(row)].detail.status, cell, QFontMetrics(font)))
        if (l == link)
            return rect;
    return {};
}

void TradeAlgorithmPage::tapCell(const QPoint& point)
{
    const QModelIndex index = m_table->indexAt(point);
    if (!index.isValid() || index.row() >= int(m_model->rows().size()))
        return;
    TradeAlgorithmLogic& logic = m_host.logic();
    const int row = index.row();
    if (index.column() == trade_algorithm_view::kOperationColumn) {
        QFont font = m_table->font();
        font.setUnderline(true);
        const trade_algorithm_view::Row& r = m_model->rows()[size_t(row)];
        // A link does not select the row; a tap between links does nothing.
        for (const auto& [link, rect] : trade_algorithm_view::linkRects(r.detail.status, m_table->visualRect(index), QFontMetrics(font))) {
            if (!rect.adjusted(-4, 0, 4, 0).contains(point))
                continue;
            switch (link) {
            case trade_algorithm_view::Link::Detail: logic.orderDetailDialog(row); break;
            case trade_algorithm_view::Link::Orders: logic.orderSkipAction(row); break;
            case trade_algorithm_view::Link::Terminate: logic.orderTerminateDialog(row); break;
            case trade_algorithm_view::Link::TerminateAndCancel: logic.terminateAndRevocationDialog(row); break;
            }
            return;
        }
        return;
    }
    setFocus();
    logic.onPositionClick(row);
}

void TradeAlgorithmPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down) {
        m_host.logic().keyBoardDown();
        return;
    }
    if (event->key() == Qt::Key_Up) {
        m_host.logic().keyBoardUp();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TradeAlgorithmPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), trade_algorithm_view::rowColor().resolve());
}

void TradeAlgorithmPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The tab takes the keyboard when shown, so the arrow keys work at once.
    setFocus();
}
