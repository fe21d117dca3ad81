#include "pages/optional/optional_view.h"

#include <cmath>
#include <utility>

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "common/color/ob_color_config.h"
#include "common/color/ob_theme_image.h"
#include "utils/translation/translator.h"
#include "widgets/choose_market_btn.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_header_view.h"
#include "widgets/quote_table_model.h"
#include "widgets/theme_role.h"

namespace {

constexpr double kPixelsPerDesign = double(OptionalPage::kRowPixels) / OptionalLogic::kRowHeight;
constexpr int kEmptyImageWidth = 100;
constexpr int kEmptyGap = 12;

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

OptionalPage::OptionalPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionalPage"));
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
        button->setObjectName(QStringLiteral("optional_tab_%1").arg(i));
        button->setOnTap([this, i] { logic().onChooseMarket(i); });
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
    m_table->setObjectName(QStringLiteral("optional_table"));
    m_model = new QuoteTableModel(m_table);
    m_delegate = new QuoteCellDelegate(m_table);
    auto* header = new QuoteHeaderView(m_table);
    m_table->setHorizontalHeader(header);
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
    // A header tap sorts by the column's untranslated heading, so sorting works in every language.
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        const auto& titles = logic().state().listTitle;
        if (column >= 0 && column < int(titles.size()))
            logic().sort(titles[size_t(column)].id.toString());
    });
    layout->addWidget(m_table, 1);

    // The empty state stands over the rows; the header and the scroll strip stay.
    m_empty = new QWidget(m_table->viewport());
    m_empty->setObjectName(QStringLiteral("optional_empty"));
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(kEmptyGap);
    emptyColumn->addStretch(1);
    m_emptyImage = new QLabel(m_empty);
    m_emptyImage->setAlignment(Qt::AlignCenter);
    m_emptyText = new QLabel(m_empty);
    m_emptyText->setObjectName(QStringLiteral("optional_empty_text"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyImage);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(1);

    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { reportGeometry(); });
    m_scrollAnimation = new QPropertyAnimation(m_table->verticalScrollBar(), "value", this);
    m_scrollAnimation->setDuration(OptionalLogic::kScrollAnimationMs);
    m_scrollAnimation->setEasingCurve(QEasingCurve::InOutCubic);

    refresh(QString());
}

void OptionalPage::refresh(const QString& part)
{
    const int row = OptionalParts::rowOf(part);
    if (row >= 0) {
        m_model->rowChanged(row);
        return;
    }
    if (part == OptionalParts::buttons) {
        refreshButtons();
        return;
    }
    if (part == OptionalParts::list) {
        refreshRows();
        return;
    }
    if (part == OptionalParts::scroll) {
        scrollTo(logic().state().scroll.offset, logic().state().scroll.animate);
        return;
    }
    if (part == OptionalParts::marks) {
        m_table->viewport()->update();
        return;
    }
    if (part == OptionalParts::focus) {
        m_table->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The whole page: theme, language, values.
    refreshStyle();
    refreshButtons();
    refreshColumns();
    refreshRows();
}

void OptionalPage::refreshRows()
{
    const OptionalState& s = logic().state();
    m_delegate->forgetCells();
    m_model->setRows(s.stockList);
    refreshColumns();
    m_empty->setVisible(s.length() == 0);
    placeEmptyState();
    m_table->viewport()->update();
}

void OptionalPage::refreshButtons()
{
    const OptionalState& s = logic().state();
    for (int i = 0; i < int(m_buttons.size()) && i < int(s.marketBtn.size()); ++i)
        m_buttons[size_t(i)]->setButton(s.marketBtn[size_t(i)]);
}

void OptionalPage::refreshColumns()
{
    const OptionalState& s = logic().state();
    m_model->setColumns(s.listTitle);
    for (int c = 0; c < int(s.listTitle.size()); ++c) {
        const BtnInfo& title = s.listTitle[size_t(c)];
        m_table->setColumnWidth(c, title.size ? int(title.size->width()) : 98);
    }
}

void OptionalPage::refreshStyle()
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
    const QString image = OBThemeImage::instance().configImage(QStringLiteral("defaultpage_optional"));
    const QSize natural = OBSvgImage::naturalSize(image);
    const int height = natural.isValid() && natural.width() > 0
                           ? kEmptyImageWidth * natural.height() / natural.width()
                           : kEmptyImageWidth;
    m_emptyImage->setPixmap(OBSvgImage::render(image, QSize(kEmptyImageWidth, height), devicePixelRatioF()));
    m_emptyText->setText(Translator::tr(QStringLiteral("暂无自选记录")));
    m_emptyText->setFont(ControlPaint::font(this, 14));
    ControlPaint::setTextColor(m_emptyText, c.COLOR_67737D_8D9CAC);
    for (OBChooseMarketBtn* button : m_buttons)
        button->update();
}

void OptionalPage::placeEmptyState()
{
    m_empty->setGeometry(m_table->viewport()->rect());
}

void OptionalPage::scrollTo(double offset, bool animate)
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

double OptionalPage::designOffset() const
{
    return m_table->verticalScrollBar()->value() / kPixelsPerDesign;
}

void OptionalPage::reportGeometry()
{
    logic().setListGeometry(designOffset(), m_table->viewport()->height() / kPixelsPerDesign);
}

void OptionalPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reportGeometry();
    placeEmptyState();
}

bool OptionalPage::eventFilter(QObject* watched, QEvent* event)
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
            placeEmptyState();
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
