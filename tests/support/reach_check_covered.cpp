#include "support/reach_check.h"

// What a widget stacked above hides, and lists too low for their rows.

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include "support/reach_check_sight.h"

namespace {
namespace reach_check_covered {

using namespace reach_check;

// The first widget of the branch `from` (itself or what it holds) that paints over `area` (in
// `top`'s coordinates) by more than the tolerance each way; nullptr when none does.
const QWidget* paintedOver(const QWidget* from, const QRect& area, const QWidget* top)
{
    if (!from->isVisible() || from->isWindow() || from->size().isEmpty())
        return nullptr;
    const QRect common = area & rectIn(from, top);
    if (common.width() <= kCutTolerance || common.height() <= kCutTolerance)
        return nullptr;
    if (paintsItself(from))
        return from;
    for (const QObject* child : from->children()) {
        if (const auto* w = qobject_cast<const QWidget*>(child)) {
            if (const QWidget* over = paintedOver(w, common, top))
                return over;
        }
    }
    return nullptr;
}

// Whether the scroll area that `widget` is, or is the viewport of, shows a scroll bar in each
// direction `by` cuts `before`: a user then sees that there is more and scrolls to it.
bool showsBars(const QWidget* widget, const QRect& before, const QRect& by)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
    if (!area) {
        area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
        if (!area || area->viewport() != widget)
            return false;
    }
    return (!cutsAlong(before, by, true) || area->horizontalScrollBar()->isVisible())
        && (!cutsAlong(before, by, false) || area->verticalScrollBar()->isVisible());
}

// Where `whole` (drawn by `from`) lies as laid out, in `top`'s coordinates: cut by every widget
// that holds it except a scroll area that scrolls to what it cuts and shows no scroll bar for it,
// which hides it there without a sign. Such a text lies where it was laid out, over what comes
// below that area. Behind a scroll bar it is only out of sight: the bar says there is more.
QRect placeOf(const QRect& whole, const QWidget* from, const QWidget* top)
{
    QRect place = whole;
    for (const QWidget* p = from->parentWidget(); p; p = p->parentWidget()) {
        const QRect by = rectIn(p, top);
        const QRect next = place & by;
        const auto* area = qobject_cast<const QAbstractScrollArea*>(p);
        const bool scrolls = lost(place, next) && !showsBars(p, place, by)
            && ((area && scrollsBack(area->viewport(), place, rectIn(area->viewport(), top))) || scrollsBack(p, place, by));
        if (!scrolls)
            place = next;
        if (p == top)
            break;
    }
    return place;
}

// What a sibling panel, or a widget it holds, paints over `area` of `widget` (in `top`'s
// coordinates): every widget stacked above `widget` or above a widget that holds it, up to `top`.
QString coveredBy(const QWidget* widget, const QRect& area, const QWidget* top)
{
    for (const QWidget* w = widget; w && w != top; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
            // What a scroll area hides past its viewport is not under the area's own scroll bars.
            if (!above || above->testAttribute(Qt::WA_TransparentForMouseEvents)
                || above->objectName().startsWith(QLatin1String("qt_scrollarea_")))
                continue;
            if (const QWidget* over = paintedOver(above, area, top)) {
                const QRect common = area & rectIn(over, top);
                return QStringLiteral("lies under %1 (%2x%3 at %4,%5)")
                    .arg(controlName(over))
                    .arg(common.width())
                    .arg(common.height())
                    .arg(common.x())
                    .arg(common.y());
            }
        }
    }
    return {};
}

}  // namespace reach_check_covered
}  // namespace

QStringList coveredWidgets(QWidget* top)
{
    QStringList faults;
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        if (!reach_check::shownIn(label, top) || !label->pixmap().isNull() || label->text().trimmed().isEmpty())
            continue;
        const QRect text = reach_check::textRectOf(label, top);
        const QString covered = reach_check_covered::coveredBy(label, reach_check_covered::placeOf(text, label, top), top);
        if (!covered.isEmpty()) {
            faults << QStringLiteral("%1: \"%2\" %3")
                          .arg(controlName(label), QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(60), covered);
        }
    }
    for (const QAbstractItemView* view : top->findChildren<QAbstractItemView*>()) {
        if (!reach_check::shownIn(view, top))
            continue;
        const QWidget* area = qobject_cast<const QHeaderView*>(view) ? static_cast<const QWidget*>(view) : view->viewport();
        const QString covered = reach_check_covered::coveredBy(area, reach_check::shownOf(reach_check::rectIn(area, top), area, top).rect, top);
        if (!covered.isEmpty())
            faults << QStringLiteral("%1: %2").arg(controlName(view), covered);
    }
    return faults;
}

QStringList shortLists(QWidget* top, int floor)
{
    QStringList faults;
    for (const QAbstractItemView* view : top->findChildren<QAbstractItemView*>()) {
        if (!reach_check::shownIn(view, top) || qobject_cast<const QHeaderView*>(view))
            continue;
        const int rowHeight = reach_check::rowHeightOf(view);
        if (rowHeight <= 0)
            continue;
        const QWidget* viewport = view->viewport();
        const QRect whole = reach_check::rectIn(viewport, top);
        const reach_check::Shown shown = reach_check::shownOf(whole, viewport, top);
        const int rows = shown.rect.width() > 0 ? shown.rect.height() / rowHeight : 0;
        if (rows >= floor)
            continue;
        QString cut;
        if (shown.cutBy)
            cut = QStringLiteral(", cut by %1").arg(shown.cutBy == top ? QStringLiteral("the window") : controlName(shown.cutBy));
        faults << QStringLiteral("%1: room for %2 rows of %3 px, fewer than %4 (%5 of %6 px high show%7)")
                      .arg(controlName(view))
                      .arg(rows)
                      .arg(rowHeight)
                      .arg(floor)
                      .arg(qMax(0, shown.rect.height()))
                      .arg(whole.height())
                      .arg(cut);
    }
    return faults;
}
