/*
 * Draws a bordered field holding a choice or a placeholder, and runs a callback when tapped while
 * it is pickable. show() records the state and retranslate() turns it into the visible text, again
 * after a language or theme switch.
 */
#include "dialog/finance/finance_picker_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_tint_icon.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"

FinancePickerBox::FinancePickerBox(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("picker_text"));
    m_text->setFont(ControlPaint::font(this, 13));
    m_icon = new OBTintIcon(QStringLiteral("assets/images/icon_expand_more.svg"), 16, ControlColors::detailsHint(), {}, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 6, 0);
    row->addWidget(m_text, 1);
    row->addWidget(m_icon);
    new ControlWatch(this, [this] { retranslate(); });
    // This is the box's own show(), which hides QWidget::show(): it sets the content and does not
    // make the widget visible.
    show(QString(), true);
}

FinancePickerBox::~FinancePickerBox() = default;

void FinancePickerBox::show(const QString& text, bool pickable)
{
    m_pickable = pickable;
    m_placeholder = text.isEmpty();
    m_icon->setVisible(pickable);
    setCursor(pickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The choice is kept apart from the label's text, which may be the placeholder; retranslate()
    // reads it back from here.
    m_text->setProperty("shown", text);
    ThemeRole::setText(m_text, m_placeholder ? ControlColors::detailsHint() : ControlColors::detailsText());
    retranslate();
}

QString FinancePickerBox::text() const
{
    // Returns what is displayed, so with no choice made it is the translated placeholder and not
    // an empty string.
    return m_text->text();
}

void FinancePickerBox::popUnder(QWidget* content, int width, int height)
{
    // The pop-up is placed in window coordinates, so the box's corner is mapped to its window
    // first.
    const QPoint at = mapTo(window(), QPoint(0, 0));
    PopToastManager::instance().buildUI(at.x(), at.y(), content, this, height, 0, 26, width);
}

void FinancePickerBox::retranslate()
{
    const QString shown = m_text->property("shown").toString();
    m_text->setText(m_placeholder ? Translator::tr(QStringLiteral("请选择")) : shown);
    update();
}

void FinancePickerBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ControlColors::detailsBorder().resolve());
    // A one-pixel outline reaches one pixel past the rectangle's size; without the adjustment the
    // right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FinancePickerBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the box and released outside does not count as a tap. The box is
    // still used after the callback, so the callback must not delete it.
    if (m_pickable && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}
