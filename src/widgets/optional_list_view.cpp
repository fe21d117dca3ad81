/*
 * Shows the watch list as a title bar, a clickable sort header and a list, and hands the user's
 * input to OptionalLogic. The controller owns the rows, the sorting and the selection; its changed
 * signal names a part, and refresh picks the cheapest update for it. Input arrives through
 * eventFilter, installed on the header cells, the list and its viewport. There the controller
 * judges keys and pointer events, and the view then calls the stock callbacks. Without a
 * controller the view stays empty and its filter handles nothing.
 */
#include "widgets/optional_list_view.h"

#include <utility>

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/color/ob_theme_image.h"
#include "common/controller_registry.h"
#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "common/list_scroll.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/ob_svg_image.h"
#include "widgets/optional_list_delegate.h"
#include "widgets/optional_list_model.h"
#include "widgets/theme_role.h"

namespace {
namespace optional_list_view {

constexpr int kBarHeight = 32;
constexpr int kPadding = 10;
constexpr int kEmptyImageWidth = 100;

ColorRef key(ColorKey name)
{
    return ColorRef::key(name);
}

}  // namespace optional_list_view
}  // namespace

// The controller is looked up once and may be null, which the later methods check. Both callbacks
// may be empty as well.
OptionalListView::OptionalListView(StockCallback onStockClick, QWidget* parent, StockCallback onDoubleStockClick)
    : QWidget(parent),
      m_logic(ControllerRegistry::instance().find<OptionalLogic>()),
      m_onStockClick(std::move(onStockClick)),
      m_onDoubleStockClick(std::move(onDoubleStockClick))
{
    setObjectName(QStringLiteral("optional_list_view"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_box = new QWidget(this);
    m_divider = new QWidget(this);
    m_divider->setFixedWidth(kDividerWidth);
    row->addWidget(m_box, 1);
    row->addWidget(m_divider);

    auto* column = new QVBoxLayout(m_box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(optional_list_view::kPadding, 0, 0, 0);
    titleBar->setSpacing(6);
    m_accent = new QWidget(m_box);
    m_accent->setFixedSize(4, 14);
    m_title = new QLabel(m_box);
    m_title->setObjectName(QStringLiteral("optional_list_title"));
    m_title->setFixedHeight(optional_list_view::kBarHeight);
    titleBar->addWidget(m_accent, 0, Qt::AlignVCenter);
    titleBar->addWidget(m_title, 1);
    column->addLayout(titleBar);

    // Adds a 1 px line at the current place in the column and records it in m_lines, from which
    // restyle colours it.
    const auto addLine = [&] {
        auto* line = new QWidget(m_box);
        line->setFixedHeight(1);
        m_lines.append(line);
        column->addWidget(line);
    };
    addLine();
    auto* header = new QHBoxLayout;
    header->setContentsMargins(optional_list_view::kPadding, 0, optional_list_view::kPadding, 0);
    header->setSpacing(0);
    // The title shown and the sort key are separate strings: this column is titled with name and
    // code but sorts by "代码".
    header->addWidget(headerCell(QStringLiteral("名称代码"), QStringLiteral("代码"), Qt::AlignLeft | Qt::AlignVCenter,
                                 QStringLiteral("optional_list_sort_code")),
                      10);
    header->addWidget(headerCell(QStringLiteral("最新价"), QStringLiteral("最新价"), Qt::AlignRight | Qt::AlignVCenter,
                                 QStringLiteral("optional_list_sort_price")),
                      6);
    header->addWidget(headerCell(QStringLiteral("涨跌幅"), QStringLiteral("涨跌幅"), Qt::AlignRight | Qt::AlignVCenter,
                                 QStringLiteral("optional_list_sort_percent")),
                      6);
    column->addLayout(header);
    addLine();

    m_list = new QListView(m_box);
    ListDragScroll::enable(m_list);
    m_list->setObjectName(QStringLiteral("optional_list"));
    m_model = new OptionalListModel(m_list);
    m_list->setModel(m_model);
    m_delegate = new OptionalListDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    // Lets the view measure one row for all of them, which holds because the delegate's height is
    // constant.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    // The delegate marks the selected row from the record itself, so the view's own selection
    // stays off.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the scroll bar count pixels, not rows. scrollToSelected depends on it when it sets the
    // bar to a pixel offset.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFocusPolicy(Qt::StrongFocus);
    // Key events arrive at the list and mouse events at its viewport, so both need the filter.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    column->addWidget(m_list, 1);

    // Lies over the rows as a child of the viewport and in no layout, so refreshRows and the
    // viewport's Resize event have to size it.
    m_empty = new QWidget(m_list->viewport());
    m_empty->setObjectName(QStringLiteral("optional_list_empty"));
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setSpacing(12);
    emptyColumn->addStretch(1);
    m_emptyImage = new QLabel(m_empty);
    m_emptyImage->setAlignment(Qt::AlignCenter);
    m_emptyText = new QLabel(m_empty);
    m_emptyText->setObjectName(QStringLiteral("optional_list_empty_text"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyImage);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(1);

    // A single animation drives the bar and is reused, so two scrolls cannot pull at it at once.
    m_scroll = new QPropertyAnimation(m_list->verticalScrollBar(), "value", this);
    m_scroll->setDuration(OptionalLogic::kScrollAnimationMs);
    m_scroll->setEasingCurve(QEasingCurve::InOutCubic);

    if (m_logic)
        connect(m_logic, &BaseLogic::changed, this, [this](const QString& part) { refresh(part); });
    // An empty part means everything: styles and texts first, then the rows.
    refresh(QString());
}

// Both keys are kept as properties of the label. restyle translates titleKey again for a new
// language, and eventFilter passes sortKey to the controller.
QLabel* OptionalListView::headerCell(const QString& key, const QString& sortKey, Qt::Alignment alignment,
                                     const QString& objectName)
{
    auto* cell = new QLabel(m_box);
    cell->setObjectName(objectName);
    cell->setProperty("titleKey", key);
    cell->setProperty("sortKey", sortKey);
    cell->setAlignment(alignment);
    cell->setFixedHeight(optional_list_view::kBarHeight);
    // With its width ignored, a long translated title cannot widen its column; the stretch factors
    // 10 : 6 : 6 alone divide the header.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    cell->setCursor(Qt::PointingHandCursor);
    cell->installEventFilter(this);
    m_headers.append(cell);
    return cell;
}

// The divider stands beside the list within this widget, so its width is added for the list itself
// to get `width`.
void OptionalListView::setListWidth(int width)
{
    setFixedWidth(width + kDividerWidth);
}

void OptionalListView::refresh(const QString& part)
{
    // These parts change neither a record nor the set of rows, so nothing here has to be drawn
    // again.
    if (part == OptionalParts::scroll || part == OptionalParts::focus)
        return;
    // A changed list replaces the rows; the styles are renewed only for an empty part.
    if (part.isEmpty() || part == OptionalParts::list) {
        if (part.isEmpty())
            restyle();
        refreshRows();
        return;
    }
    // A quote, a snapshot or a selection mark: the records changed in place.
    m_list->viewport()->update();
}

void OptionalListView::refreshRows()
{
    const bool none = !m_logic || m_logic->state().allLength() == 0;
    // Texts remembered from the former rows would otherwise be compared with the new ones and
    // could start sweeps that no quote caused.
    m_delegate->forgetCells();
    // Copies the references, not the records, so quotes that change a record in place show at the
    // next repaint.
    m_model->setRows(m_logic ? m_logic->state().stockAllListMaps : QList<StockRef>());
    m_empty->setVisible(none);
    m_empty->setGeometry(m_list->viewport()->rect());
}

// Can run again at any time: texts come from the stored keys, and colours are handed over as theme
// keys.
void OptionalListView::restyle()
{
    ThemeRole::setBackground(m_box, optional_list_view::key("COLOR_1E1F22_FFFFFF"));
    ThemeRole::setBackground(m_divider, optional_list_view::key("COLOR_111111_EEF1F3"));
    ThemeRole::setBackground(m_accent, ControlColors::accent());
    for (QWidget* line : std::as_const(m_lines))
        ThemeRole::setBackground(line, optional_list_view::key("COLOR_292D32_EEF1F3"));
    m_title->setText(Translator::tr(QStringLiteral("自选列表")));
    m_title->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_title, optional_list_view::key("#COLOR_C5CDD8_222222"));
    for (QLabel* cell : std::as_const(m_headers)) {
        cell->setText(Translator::tr(cell->property("titleKey").toString()));
        cell->setFont(ControlPaint::font(this, 14));
        ThemeRole::setText(cell, optional_list_view::key("#COLOR_C5CDD8_555555"));
    }
    ThemeRole::set(m_list, ThemeRole::bare);
    ThemeRole::setBackground(m_list, optional_list_view::key("COLOR_1E1F22_FFFFFF"));
    ThemeRole::setHandle(m_list, optional_list_view::key("COLOR_2A2E34_DDE1E6"));
    const QString image = OBThemeImage::instance().configImage(QStringLiteral("defaultpage_optional"));
    const QSize natural = OBSvgImage::naturalSize(image);
    // Keeps the drawing's proportions at a width of 100: 200 x 150 gives 100 * 150 / 200 = 75.
    // Multiplying first matters in whole numbers, as 150 / 200 alone is 0. Without a usable size
    // the height falls back to 100, which also avoids dividing by zero.
    const int height = natural.isValid() && natural.width() > 0 ? optional_list_view::kEmptyImageWidth * natural.height() / natural.width()
                                                                : optional_list_view::kEmptyImageWidth;
    m_emptyImage->setPixmap(OBSvgImage::render(image, QSize(optional_list_view::kEmptyImageWidth, height), devicePixelRatioF()));
    m_emptyText->setText(Translator::tr(QStringLiteral("暂无自选记录")));
    m_emptyText->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_emptyText, optional_list_view::key("COLOR_67737D_8D9CAC"));
    // The delegate resolves its colours while painting, so the rows need no more than a repaint.
    m_list->viewport()->update();
}

void OptionalListView::scrollToSelected()
{
    if (!m_logic)
        return;
    QScrollBar* bar = m_list->verticalScrollBar();
    // Works out the offset from the row index and the fixed row height. An empty result means
    // there is nowhere to scroll, and the bar is left alone.
    const std::optional<double> target = ListScroll::offsetToShowRow(
        m_logic->state().selectIndex, OptionalLogic::kCompactRowHeight, bar->value(), m_list->viewport()->height());
    if (!target)
        return;
    // Ends a scroll still under way, so that the new one starts from where the bar stands now.
    m_scroll->stop();
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(int(*target));
    m_scroll->start();
}

// Returning true consumes the event, so the watched widget never sees it; the other paths leave it
// to the base class and the widget's own handling.
bool OptionalListView::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_logic)
        return QWidget::eventFilter(watched, event);
    if (auto* cell = qobject_cast<QLabel*>(watched); cell && m_headers.contains(cell)) {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The controller is looked up at the tap: the page may have made a new one.
            if (auto* logic = ControllerRegistry::instance().find<OptionalLogic>())
                logic->sort(cell->property("sortKey").toString());
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // Only the arrows; Enter and F5 open nothing here.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
            return QWidget::eventFilter(watched, event);
        // The controller moves the selection and returns the new row, or nothing. The key is
        // consumed in both cases, so the list view does not also move its own current row or
        // scroll.
        const std::optional<int> row = m_logic->onCompactKey(key->key());
        if (row) {
            if (const StockInfo* stock = m_model->stockAt(*row); stock && m_onStockClick)
                m_onStockClick(*stock);
            // Runs after the callback and reads the controller's selectIndex afresh, so it follows
            // the selection as it stands by then.
            scrollToSelected();
        }
        return true;
    }
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        // Only fits the overlay; the event then goes on to the view, which needs it for its own
        // layout.
        case QEvent::Resize: m_empty->setGeometry(m_list->viewport()->rect()); break;
        // Qt sends the second press of a double click as a double-click event alone: it is a press
        // like the first, and the controller times the double tap from the two.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A press below the last row gives an invalid index, whose row is -1, and the moves
            // and the release that follow are then ignored.
            m_pressedRow = m_list->indexAt(mouse->position().toPoint()).row();
            if (m_pressedRow >= 0)
                m_logic->onRowPointerDown(m_pressedRow, m_list->viewport()->mapTo(window(), mouse->position()));
            return true;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Reports the row where the press began, even when the pointer is over another by now.
            if (m_pressedRow >= 0 && (mouse->buttons() & Qt::LeftButton))
                m_logic->onRowPointerMove(m_pressedRow, m_list->viewport()->mapTo(window(), mouse->position()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // Clears the pressed row before anything else runs, so a callback that leads back here
            // finds no press in progress.
            const int row = std::exchange(m_pressedRow, -1);
            if (row < 0)
                return true;
            // Gives the list the keyboard, so that the arrow keys reach the KeyPress branch above.
            m_list->setFocus(Qt::MouseFocusReason);
            const StockInfo* stock = m_model->stockAt(row);
            // The callbacks may rebuild the list: they get a copy of the record.
            const StockInfo chosen = stock ? *stock : StockInfo();
            // The controller judges the whole gesture. None calls nothing, and each of the other
            // results calls one callback at most.
            switch (m_logic->onCompactPointerUp(row)) {
            case OptionalLogic::CompactTap::None: break;
            case OptionalLogic::CompactTap::Single:
                if (m_onStockClick)
                    m_onStockClick(chosen);
                break;
            case OptionalLogic::CompactTap::Double:
                if (m_onDoubleStockClick)
                    m_onDoubleStockClick(chosen);
                break;
            }
            return true;
        }
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
