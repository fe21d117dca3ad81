#include "widgets/button_switch_page.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

#include "common/controls/switch_item_style.h"
#include "widgets/button_switch_item.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"

ButtonSwitchPage::ButtonSwitchPage(const ButtonSwitchOptions& options, std::function<void(int)> onPressed, QWidget* parent)
    : QWidget(parent), m_options(options), m_onPressed(std::move(onPressed))
{
    m_scroll = new QScrollArea(this);
    ListDragScroll::enable(m_scroll);
    m_scroll->setObjectName(QStringLiteral("switch_scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The items draw their own backgrounds; around them the page below shows through.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll, 0, Qt::AlignTop);
    new ControlWatch(this, [this] { retranslate(); });
    rebuild();
}

ButtonSwitchPage::~ButtonSwitchPage() = default;

void ButtonSwitchPage::setOptions(const ButtonSwitchOptions& options)
{
    m_options = options;
    rebuild();
}

void ButtonSwitchPage::rebuild()
{
    m_items.clear();
    delete m_scroll->takeWidget();
    m_row = new QWidget;
    m_row->setObjectName(QStringLiteral("switch_row"));
    m_row->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QSize itemSize(qRound(m_options.itemWidth), qRound(m_options.itemHeight));
    for (int i = 0; i < m_options.labels.size(); ++i) {
        auto* item = new ButtonSwitchItem(m_options.labels.at(i), SwitchItemStyle::of(m_options, i), itemSize, m_row);
        item->setObjectName(QStringLiteral("switch_item_%1").arg(i));
        connect(item, &QAbstractButton::clicked, this, [this, i] {
            if (m_onPressed)
                m_onPressed(i);
        });
        row->addWidget(item);
        m_items.append(item);
    }
    m_row->adjustSize();
    m_scroll->setWidget(m_row);
    // With no labels the switch is an empty box that takes no room.
    m_scroll->setVisible(!m_items.isEmpty());
    fitHeight();
    updateGeometry();
}

void ButtonSwitchPage::fitHeight()
{
    if (m_items.isEmpty()) {
        m_scroll->setFixedHeight(0);
        return;
    }
    // Room for the scroll bar only while the items are wider than the switch's place.
    const int itemHeight = qRound(m_options.itemHeight);
    const bool scrolls = m_row->width() > width();
    const int height = itemHeight + (scrolls ? m_scroll->horizontalScrollBar()->sizeHint().height() : 0);
    if (m_scroll->maximumHeight() == height)
        return;
    m_scroll->setFixedHeight(height);
    // The switch asks for the scroll bar's room too, or a row that holds it cuts the bar off
    // and the items beyond the width cannot be reached.
    updateGeometry();
}

void ButtonSwitchPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

void ButtonSwitchPage::retranslate()
{
    for (ButtonSwitchItem* item : m_items) {
        item->setText(item->shownLabel());
        item->update();
    }
}

QSize ButtonSwitchPage::sizeHint() const
{
    if (m_items.isEmpty())
        return QSize(0, 0);
    return QSize(int(m_items.size()) * qRound(m_options.itemWidth), m_scroll->maximumHeight());
}

QSize ButtonSwitchPage::minimumSizeHint() const
{
    if (m_items.isEmpty())
        return QSize(0, 0);
    // Narrower than its items it scrolls, with its scroll bar under them; it never gets lower
    // than one item.
    return QSize(0, m_scroll->maximumHeight());
}
