#include "support/reach_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace {

// Pixels a control may lose at an edge to the widget that holds it (a border drawn over it).
constexpr int kCutTolerance = 2;

QString textOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->placeholderText();
    return {};
}

bool pressable(const QWidget* widget)
{
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QTabBar*>(widget))
        return true;
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if ((label->textInteractionFlags() & Qt::LinksAccessibleByMouse) && label->text().contains(QLatin1String("<a")))
            return true;
    }
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

// Whether a press passes through `widget` or a widget that holds it, to what lies below.
bool passesPresses(const QWidget* widget, const QWidget* top)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
            return true;
        if (w == top)
            break;
    }
    return false;
}

bool isScrollViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

QRect rectIn(const QWidget* widget, const QWidget* top)
{
    return widget == top ? top->rect() : QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
}

bool lost(const QRect& before, const QRect& after)
{
    return after.width() < before.width() - kCutTolerance || after.height() < before.height() - kCutTolerance;
}

// The points a user would aim at in `shown`: the centre and one near each edge.
QList<QPoint> aims(const QRect& shown)
{
    const int dx = qMin(4, shown.width() / 4);
    const int dy = qMin(4, shown.height() / 4);
    const QPoint c = shown.center();
    return {c, {shown.left() + dx, c.y()}, {shown.right() - dx, c.y()}, {c.x(), shown.top() + dy}, {c.x(), shown.bottom() - dy}};
}

QString checkOne(QWidget* control, QWidget* top)
{
    const QRect whole = rectIn(control, top);
    QRect shown = whole;
    bool scrolled = false;
    const QWidget* cutBy = nullptr;
    for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        const QRect next = shown & rectIn(p, top);
        if (lost(shown, next)) {
            if (isScrollViewport(p))
                scrolled = true;
            else if (!cutBy)
                cutBy = p;
        }
        shown = next;
        if (p == top)
            break;
    }
    const QString name = controlName(control);
    if (cutBy) {
        const QString where = cutBy == top ? QStringLiteral("the window") : controlName(cutBy);
        return QStringLiteral("%1: cut by %2 (%3x%4 of %5x%6 shown)")
            .arg(name, where)
            .arg(shown.width())
            .arg(shown.height())
            .arg(whole.width())
            .arg(whole.height());
    }
    // Scrolled out of sight: the user scrolls to it.
    if (shown.isEmpty())
        return scrolled ? QString() : name + QStringLiteral(": outside the window");
    for (const QPoint& at : aims(shown)) {
        QWidget* hit = top->childAt(at);
        if (hit == control || (hit && control->isAncestorOf(hit)))
            continue;
        return QStringLiteral("%1: covered at %2,%3 by %4")
            .arg(name)
            .arg(at.x())
            .arg(at.y())
            .arg(hit ? controlName(hit) : QStringLiteral("the window"));
    }
    return {};
}

}  // namespace

QString controlName(const QWidget* widget)
{
    QString own = widget->objectName();
    if (own.isEmpty()) {
        own = QString::fromLatin1(widget->metaObject()->className());
        const QString text = textOf(widget).left(40);
        if (!text.isEmpty())
            own += QStringLiteral(" \"%1\"").arg(text);
    }
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName() + QLatin1Char('/') + own;
    }
    return own;
}

QStringList unreachableControls(QWidget* top)
{
    QStringList faults;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != top || w->size().isEmpty() || !pressable(w) || passesPresses(w, top))
            continue;
        const QString fault = checkOne(w, top);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}
