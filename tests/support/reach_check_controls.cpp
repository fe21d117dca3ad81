#include "support/reach_check.h"

// What a user presses and the figures a screen must show: controls covered or cut, rows a
// click misses, named widgets out of sight, what an inner scroll area hides.

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include "support/reach_check_sight.h"

namespace {
namespace reach_check_controls {

using namespace reach_check;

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
    const Sight sight = sightOf(whole, control, top);
    const QRect shown = sight.shown;
    const QString name = controlName(control);
    if (sight.cutBy)
        return name + QStringLiteral(": ") + cutText(sight, whole, top);
    // Scrolled out of sight: the user scrolls to it.
    if (shown.isEmpty())
        return sight.scrolled ? QString() : name + QStringLiteral(": outside the window");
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

// Why `widget` does not show whole where it stands in `top`; empty when it does.
QString whyHidden(const QWidget* widget, const QWidget* top)
{
    if (!widget->isVisible())
        return widget->isHidden() ? QStringLiteral("hidden") : QStringLiteral("in a hidden panel");
    if (widget->size().isEmpty())
        return QStringLiteral("no size");
    const QRect whole = rectIn(widget, top);
    const Shown shown = shownOf(whole, widget, top);
    if (!lost(whole, shown.rect))
        return {};
    return QStringLiteral("%1x%2 of %3x%4 show, cut by %5")
        .arg(qMax(0, shown.rect.width()))
        .arg(qMax(0, shown.rect.height()))
        .arg(whole.width())
        .arg(whole.height())
        .arg(shown.cutBy == top || !shown.cutBy ? QStringLiteral("the window") : controlName(shown.cutBy));
}

// Whether `widget` is what a user reads or presses: a label with a text, or a control.
bool readOrPressed(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().trimmed().isEmpty() && label->pixmap().isNull();
    return pressable(widget);
}

}  // namespace reach_check_controls
}  // namespace

QStringList unreachableControls(QWidget* top)
{
    QStringList faults;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != top || w->size().isEmpty() || !reach_check::pressable(w) || reach_check::passesPresses(w, top))
            continue;
        const QString fault = reach_check_controls::checkOne(w, top);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

QStringList hiddenFigures(QWidget* top, const QStringList& names)
{
    QStringList faults;
    for (const QString& name : names) {
        QList<QWidget*> found = top->findChildren<QWidget*>(name);
        if (found.isEmpty()) {
            faults << name + QStringLiteral(": no such widget");
            continue;
        }
        // Of several so named, the one in sight counts.
        QString why;
        for (const QWidget* w : found) {
            why = reach_check_controls::whyHidden(w, top);
            if (why.isEmpty())
                break;
        }
        if (!why.isEmpty())
            faults << controlName(found.first()) + QStringLiteral(": ") + why;
    }
    return faults;
}

QStringList foldedWidgets(QWidget* top)
{
    QStringList faults;
    for (const QScrollArea* area : top->findChildren<QScrollArea*>()) {
        const QWidget* content = area->widget();
        if (!reach_check::shownIn(area, top) || !content || area->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QWidget* viewport = area->viewport();
        const QRect seen = viewport->rect();
        for (const QWidget* w : content->findChildren<QWidget*>()) {
            if (!reach_check::shownIn(w, top) || !reach_check_controls::readOrPressed(w) || reach_check::passesPresses(w, top)
                || qobject_cast<const QAbstractScrollArea*>(w))
                continue;
            // A list's own rows and scroll bars are not what the area hides (how many rows of a
            // list show is what shortLists measures).
            bool inList = false;
            for (const QWidget* p = w->parentWidget(); p && p != content; p = p->parentWidget())
                inList = inList || qobject_cast<const QAbstractScrollArea*>(p) != nullptr;
            if (inList)
                continue;
            const QRect place(w->mapTo(viewport, QPoint(0, 0)), w->size());
            const int from = qMax(place.top(), seen.top());
            const int to = qMin(place.bottom(), seen.bottom());
            const int shown = qMax(0, to - from + 1);
            if (shown >= place.height() - reach_check::kCutTolerance)
                continue;
            faults << QStringLiteral("%1: %2 of %3 px high show in %4 (%5 %6 its fold)")
                          .arg(controlName(w))
                          .arg(shown)
                          .arg(place.height())
                          .arg(controlName(area))
                          .arg(place.bottom() > seen.bottom() ? place.bottom() - seen.bottom() : seen.top() - place.top())
                          .arg(place.bottom() > seen.bottom() ? QStringLiteral("px below") : QStringLiteral("px above"));
        }
    }
    return faults;
}

QStringList rowsUnderOtherWidgets(QWidget* top, int floor)
{
    QStringList faults;
    for (QAbstractItemView* view : top->findChildren<QAbstractItemView*>()) {
        if (!reach_check::shownIn(view, top) || qobject_cast<const QHeaderView*>(view))
            continue;
        const int rowHeight = reach_check::rowHeightOf(view);
        if (rowHeight <= 0)
            continue;
        QWidget* viewport = view->viewport();
        const QRect sight = reach_check::inSight(view, top);
        for (int row = 0; row < floor; ++row) {
            // The place of the row-th row from the top of the view, whichever record lies there.
            const QRect place(0, row * rowHeight, viewport->width(), rowHeight);
            // Its middle, and near its top and bottom: the whole row takes a press.
            const int x = place.center().x();
            for (const int y : {place.center().y(), place.top() + 2, place.bottom() - 2}) {
                const QPoint at = viewport->mapTo(top, QPoint(x, y));
                // Out of sight is what shortLists names.
                if (!sight.contains(at))
                    continue;
                QWidget* hit = top->childAt(at);
                if (hit == viewport || (hit && viewport->isAncestorOf(hit)))
                    continue;
                faults << QStringLiteral("%1: row %2, pressed at %3,%4, lands on %5")
                              .arg(controlName(view))
                              .arg(row)
                              .arg(at.x())
                              .arg(at.y())
                              .arg(hit ? controlName(hit) : QStringLiteral("the window"));
                break;
            }
        }
    }
    return faults;
}

QStringList fewerWholeThan(QWidget* top, const QRegularExpression& pattern, int count)
{
    int whole = 0;
    QStringList missing;
    for (const QWidget* w : top->findChildren<QWidget*>(pattern)) {
        const QRect place = reach_check::rectIn(w, top);
        if (reach_check::shownIn(w, top) && !reach_check::lost(place, reach_check::inSight(w, top)))
            ++whole;
        else
            missing << w->objectName() + (w->isVisible() ? QStringLiteral(" (cut)") : QStringLiteral(" (hidden)"));
    }
    if (whole >= count)
        return {};
    missing.sort();
    return {QStringLiteral("%1 of %2 whole in sight, fewer than %3; not: %4").arg(whole).arg(pattern.pattern()).arg(count).arg(missing.join(QStringLiteral(", ")))};
}
