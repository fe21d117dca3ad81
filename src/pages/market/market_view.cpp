#include "pages/market/market_view.h"

#include <cmath>
#include <utility>

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "common/color/ob_color_config.h"
#include "pages/market/market_cell_format.h"
#include "pages/market/market_rows.h"
#include "widgets/choose_market_btn.h"
#include "widgets/market_drop_down.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_header_view.h"
#include "widgets/quote_table_model.h"
#include "widgets/theme_role.h"

namespace {

constexpr double kPixelsPerDesign = double(MarketPage::kRowPixels) / MarketRows::kRowHeight;

QWidget* line(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setFixedHeight(1);
    w->setAutoFillBackground(true);
    return w;
}

void fill(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

}  // namespace

MarketPage::MarketPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarketPage"));
    ThemeRole::set(this, ThemeRole::page);
    setAttribute(Qt::WA_StyledBackground);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(0);
    for (int i = 0; i < int(logic().state().marketBtn.size()); ++i) {
        auto* button = new OBChooseMarketBtn(this);
        button->setObjectName(QStringLiteral("market_btn_%1").arg(i));
        button->setOnTap([this, i] { logic().onChooseMarketDroDown(i); });
        buttonRow->addWidget(button);
        m_buttons.push_back(button);
    }
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    m_lineTop = line(this);
    m_lineBottom = line(this);
    layout->addWidget(m_lineTop);
    layout->addWidget(m_lineBottom);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("market_table"));
    m_model = new QuoteTableModel(m_table);
    m_delegate = new QuoteCellDelegate(m_table);
    m_table->setHorizontalHeader(new QuoteHeaderView(m_table));
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowPixels);
    m_table->verticalHeader()->setMinimumSectionSize(kRowPixels);
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setCornerButtonEnabled(false);
    m_table->setWordWrap(false);
    m_table->viewport()->installEventFilter(this);
    m_table->installEventFilter(this);
    layout->addWidget(m_table, 1);

    m_scrollQuiet = new QTimer(this);
    m_scrollQuiet->setSingleShot(true);
    m_scrollQuiet->setInterval(kScrollQuietMs);
    connect(m_scrollQuiet, &QTimer::timeout, this, [this] { logic().onScrollEnd(designOffset()); });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        reportGeometry();
        // Any scroll counts, the animated one of the selection too: arrowing far down moves the
        // window once the list rests.
        m_scrollQuiet->start();
    });
    m_scrollAnimation = new QPropertyAnimation(m_table->verticalScrollBar(), "value", this);
    m_scrollAnimation->setDuration(MarketLogic::kScrollAnimationMs);
    m_scrollAnimation->setEasingCurve(QEasingCurve::InOutCubic);

    refresh(QString());
}

MarketPage::~MarketPage()
{
    if (m_dropDownIndex >= 0)
        PopToastManager::instance().dissmiss();
}

void MarketPage::refresh(const QString& part)
{
    const int row = MarketParts::rowOf(part);
    if (row >= 0) {
        m_model->rowChanged(row);
        return;
    }
    const MarketState& s = logic().state();
    if (part == MarketParts::buttons) {
        refreshButtons();
        refreshColumns();
        return;
    }
    if (part == MarketParts::list) {
        m_delegate->forgetCells();
        m_model->setRows(s.stockListMaps.values());
        refreshColumns();
        return;
    }
    if (part == MarketParts::scroll) {
        scrollTo(s.scroll.offset, s.scroll.animate);
        return;
    }
    if (part == MarketParts::focus) {
        m_table->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The whole page: theme, language, rows.
    refreshStyle();
    if (m_model->rowCount() != s.stockListMaps.size())
        m_model->setRows(s.stockListMaps.values());
    refreshButtons();
    refreshColumns();
    m_table->viewport()->update();
}

void MarketPage::refreshButtons()
{
    const MarketState& s = logic().state();
    int open = -1;
    for (int i = 0; i < int(m_buttons.size()) && i < int(s.marketBtn.size()); ++i) {
        m_buttons[size_t(i)]->setButton(s.marketBtn[size_t(i)]);
        if (s.marketBtn[size_t(i)].dropDownOpen)
            open = i;
    }
    if (open != m_dropDownIndex) {
        if (m_dropDownIndex >= 0) {
            m_dropDownIndex = -1;
            PopToastManager::instance().dissmiss();
        }
        if (open >= 0)
            showDropDown(open);
    }
}

void MarketPage::refreshColumns()
{
    const MarketState& s = logic().state();
    m_model->setColumns(s.listTitle);
    for (int c = 0; c < int(s.listTitle.size()); ++c) {
        const BtnInfo& title = s.listTitle[size_t(c)];
        m_table->setColumnWidth(c, title.size ? int(title.size->width()) : 98);
        const bool limit = c == MarketCellFormat::kLimitUp || c == MarketCellFormat::kLimitDown;
        m_table->setColumnHidden(c, limit && !s.limitColumnsShown);
    }
}

void MarketPage::refreshStyle()
{
    const OBColorConfig c;
    m_delegate->reloadTheme();
    fill(m_lineTop, c.COLOR_111111_EEF1F3);
    fill(m_lineBottom, c.COLOR_292D32_EEF1F3);
    // The horizontal bar is the strip under the rows: always shown, 12 px thick, round thumb.
    m_table->setStyleSheet(
        QStringLiteral("QTableView { background-color: %1; border: none; }"
                       "QScrollBar:horizontal { background: %2; height: 13px; margin: 0; border: none; }"
                       "QScrollBar::handle:horizontal { background: %3; border-radius: 6px; min-width: 40px;"
                       " margin: 0 0 1px 0; }"
                       "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
                       "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"
                       "QScrollBar:vertical { background: %1; width: 8px; border: none; }"
                       "QScrollBar::handle:vertical { background: %3; border-radius: 4px; min-height: 30px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(c.COLOR_1E1F22_FFFFFF.name(), c.COLOR_111111_F1F3F4.name(), c.COLOR_2A2E34_DDE1E6.name()));
    m_table->horizontalHeader()->viewport()->update();
    for (OBChooseMarketBtn* button : m_buttons)
        button->update();
}

void MarketPage::showDropDown(int index)
{
    const MarketState& s = logic().state();
    OBChooseMarketBtn* button = m_buttons[size_t(index)];
    const std::vector<BtnInfo>& items = s.marketBtn[size_t(index)].items;
    auto* list = new OBMarketDropDown(items, [this, index](int item) {
        m_dropDownIndex = -1;
        PopToastManager::instance().dissmiss();
        logic().onDropDownItem(index, item);
    });
    // Under its button, in the window's coordinates.
    const QPoint at = button->mapTo(window(), QPoint(0, button->height()));
    m_dropDownIndex = index;
    PopToastManager::instance().buildUI(at.x(), at.y(), list, this, OBMarketDropDown::kItemHeight * int(items.size()),
                                        0, 0, OBMarketDropDown::kWidth, [this, index] {
                                            m_dropDownIndex = -1;
                                            logic().onDropDownDismissed(index);
                                        });
}

void MarketPage::scrollTo(double offset, bool animate)
{
    const int target = int(std::lround(offset * kPixelsPerDesign));
    QScrollBar* bar = m_table->verticalScrollBar();
    m_scrollAnimation->stop();
    if (!animate) {
        bar->setValue(target);
        return;
    }
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

double MarketPage::designOffset() const
{
    return m_table->verticalScrollBar()->value() / kPixelsPerDesign;
}

void MarketPage::reportGeometry()
{
    logic().setListGeometry(designOffset(), m_table->viewport()->height() / kPixelsPerDesign);
}

void MarketPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reportGeometry();
}

bool MarketPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        reportGeometry();
        if (logic().handleKeyEvent(key->key()))
            return true;
    }
    if (watched == m_table->viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
            reportGeometry();
            break;
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressedRow = m_table->rowAt(mouse->position().toPoint().y());
            if (m_pressedRow >= 0)
                logic().onRowPointerDown(m_pressedRow, m_table->viewport()->mapTo(window(), mouse->position()));
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_pressedRow >= 0 && (mouse->buttons() & Qt::LeftButton))
                logic().onRowPointerMove(m_pressedRow, m_table->viewport()->mapTo(window(), mouse->position()));
            break;
        }
        case QEvent::MouseButtonRelease:
            if (m_pressedRow >= 0) {
                reportGeometry();
                logic().onRowPointerUp(std::exchange(m_pressedRow, -1));
            }
            break;
        case QEvent::MouseButtonDblClick:
            // Double taps are timed by the controller from the presses and releases.
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
