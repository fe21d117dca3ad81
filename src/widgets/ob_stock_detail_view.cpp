/*
 * Shows rows of data in a scrolling list under a header of three titles, with a message laid over
 * the list while there are no rows. New data enters through setRows, which passes it to the model
 * and switches the message; restyle sets the texts and colours without touching the rows. The
 * constructor ends by calling both, so the widgets they use must exist before that point.
 */
#include "widgets/ob_stock_detail_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/quote_panel_text.h"
#include "widgets/stock_detail_delegate.h"
#include "widgets/stock_detail_model.h"
#include "widgets/theme_role.h"

namespace {
namespace ob_stock_detail_view {

constexpr int kHeaderHeight = 30;
constexpr int kPadding = 10;

}  // namespace ob_stock_detail_view
}  // namespace

OBStockDetailView::OBStockDetailView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stock_detail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("stock_detail_header"));
    m_header->setFixedHeight(ob_stock_detail_view::kHeaderHeight);
    m_header->setAttribute(Qt::WA_StyledBackground);
    auto* cells = new QHBoxLayout(m_header);
    cells->setContentsMargins(ob_stock_detail_view::kPadding, 0, ob_stock_detail_view::kPadding, 0);
    cells->setSpacing(ob_stock_detail_view::kPadding);
    m_details = QuotePanelText::label(m_header, QStringLiteral("stock_detail_title"), Qt::AlignLeft | Qt::AlignVCenter);
    m_price = QuotePanelText::label(m_header, QString(), Qt::AlignRight | Qt::AlignVCenter);
    m_quantity = QuotePanelText::label(m_header, QString(), Qt::AlignRight | Qt::AlignVCenter);
    // The texts' own widths are ignored, so a long translation can't widen its column; the stretch
    // factors alone share out the width.
    for (QLabel* cell : {m_details, m_price, m_quantity})
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // At 300 wide, 20 of margins and 20 of spacing leave 260 for 13 parts: 100, 60 and 100.
    cells->addWidget(m_details, 5);
    cells->addWidget(m_price, 3);
    cells->addWidget(m_quantity, 5);
    column->addWidget(m_header);

    m_list = new QListView(this);
    ListDragScroll::enable(m_list);
    m_list->setObjectName(QStringLiteral("stock_detail_list"));
    m_model = new StockDetailModel(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new StockDetailDelegate(m_list));
    // The view takes one row's size for the whole list, so the delegate must keep its rows equally
    // high.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMinimumHeight(kLeastTicks * StockDetailDelegate::kRowHeight);
    column->addWidget(m_list, 1);

    // A child of the viewport, it covers the rows' area and not the header. No layout holds it, so
    // placeEmpty must size it.
    m_empty = new QLabel(m_list->viewport());
    m_empty->setObjectName(QStringLiteral("stock_detail_empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    // Wheel and drag reach the list beneath.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    restyle();
    // Starts without rows, so the message shows until data arrives.
    setRows({}, 0, 0, 2);
}

void OBStockDetailView::setRows(const QList<StockDetailInfo>& rows, quint64 added, double preClosePrice, int decimals)
{
    m_model->take(rows, added, preClosePrice, decimals);
    m_empty->setVisible(rows.isEmpty());
    placeEmpty();
}

void OBStockDetailView::restyle()
{
    const ColorRef title = ColorRef::key("COLOR_8D9CAC_666666");
    QuotePanelText::show(m_details, {Translator::tr(QStringLiteral("明细")), title});
    QuotePanelText::show(m_price, {Translator::tr(QStringLiteral("价位")), title});
    QuotePanelText::show(m_quantity, {Translator::tr(QStringLiteral("现手")), title});
    ThemeRole::set(m_header, ThemeRole::frame);
    ThemeRole::setBorder(m_header, ColorRef::key("COLOR_292D32_EEF1F3"));
    QuotePanelText::show(m_empty, {Translator::tr(QStringLiteral("暂无明细记录")),
                                   ColorRef::key("COLOR_67737D_8D9CAC")});
    ThemeRole::set(m_list, ThemeRole::bare);
    // The rows are painted on the viewport, which an update of the list itself would not redraw.
    m_list->viewport()->update();
}

void OBStockDetailView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeEmpty();
}

void OBStockDetailView::placeEmpty()
{
    // The viewport's rect starts at 0, 0, which is also the label's origin as its child.
    m_empty->setGeometry(m_list->viewport()->rect());
}
