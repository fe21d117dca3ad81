/*
 * Measures how widgets lie in a window and names them for fault lines. The measuring helpers bring
 * rects into `top`'s coordinates, then walk the parent chain from a widget up to `top`,
 * intersecting with each holder's rect on the way. One walk tells cuts that scrolling undoes from
 * those it does not; the other takes the window as it stands. Nothing is cached: results follow
 * the live geometry, so wait for the layout to settle before measuring.
 */
#include "support/reach_check_sight.h"

#include <utility>

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

#include "support/reach_check.h"

namespace {
namespace reach_check_sight {

// The layout of `top` as it stands: every shown widget and where it lies.
QList<QPair<const QWidget*, QRect>> layoutOf(QWidget* top)
{
    // `top` itself is not in the list, since findChildren gives descendants only. The pointers
    // serve for comparison and are not dereferenced later, as a widget may be gone by the next
    // turn.
    QList<QPair<const QWidget*, QRect>> layout;
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        if (w->isVisible())
            layout.append({w, reach_check::rectIn(w, top)});
    }
    return layout;
}

}  // namespace reach_check_sight
}  // namespace

namespace reach_check {

QString textOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // The hint, not what was typed: a caller that needs both adds the field's text itself.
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
    // A widget without a cursor of its own reports its parent's, so without the attribute test
    // everything inside a hand-pointer panel would count as pressable.
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

bool passesPresses(const QWidget* widget, const QWidget* top)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // Tested before the stop at `top`, so the attribute on `top` counts too.
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
            return true;
        if (w == top)
            break;
    }
    return false;
}

QRect rectIn(const QWidget* widget, const QWidget* top)
{
    // mapTo needs `top` to be an ancestor of `widget`; `top` itself is handled apart, its rect
    // starting at 0,0.
    return widget == top ? top->rect() : QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
}

bool lost(const QRect& before, const QRect& after)
{
    // A loss in either direction is enough: with a tolerance of 2, 100x20 cut to 98x20 is not
    // lost, cut to 97x20 it is.
    return after.width() < before.width() - kCutTolerance || after.height() < before.height() - kCutTolerance;
}

bool cutsAlong(const QRect& before, const QRect& by, bool across)
{
    const int from = across ? qMax(before.left(), by.left()) : qMax(before.top(), by.top());
    const int to = across ? qMin(before.right(), by.right()) : qMin(before.bottom(), by.bottom());
    const int whole = across ? before.width() : before.height();
    // QRect's right and bottom are inclusive, hence the + 1: 0..99 cut by 0..89 leaves 90 of 100,
    // below 98, so it is cut. Rects that do not meet give a negative extent, taken as 0.
    return qMax(0, to - from + 1) < whole - kCutTolerance;
}

bool scrollsBack(const QWidget* widget, const QRect& before, const QRect& by)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    if (!area || area->viewport() != widget)
        return false;
    const auto can = [](Qt::ScrollBarPolicy policy, const QScrollBar* bar) {
        return policy != Qt::ScrollBarAlwaysOff && bar->maximum() > bar->minimum();
    };
    // A direction that is not cut asks nothing of its bar; when both are cut, both bars must be
    // able to move.
    return (!cutsAlong(before, by, true) || can(area->horizontalScrollBarPolicy(), area->horizontalScrollBar()))
        && (!cutsAlong(before, by, false) || can(area->verticalScrollBarPolicy(), area->verticalScrollBar()));
}

Sight sightOf(const QRect& whole, const QWidget* from, const QWidget* top)
{
    Sight sight{whole};
    for (const QWidget* p = from->parentWidget(); p; p = p->parentWidget()) {
        const QRect by = rectIn(p, top);
        // Each holder is judged on what the inner ones left. A text 200 wide in a scrolling
        // viewport of 150 sets `scrolled` and goes on as 150, so a window just as wide is not
        // blamed for the rest.
        const QRect next = sight.shown & by;
        if (lost(sight.shown, next)) {
            if (scrollsBack(p, sight.shown, by))
                sight.scrolled = true;
            else if (!sight.cutBy)
                sight.cutBy = p;
        }
        sight.shown = next;
        if (p == top)
            break;
    }
    return sight;
}

QString cutText(const Sight& sight, const QRect& whole, const QWidget* top)
{
    // `cutBy` must be set: controlName dereferences it.
    return QStringLiteral("cut by %1 (%2x%3 of %4x%5 shown)")
        .arg(sight.cutBy == top ? QStringLiteral("the window") : controlName(sight.cutBy))
        .arg(sight.shown.width())
        .arg(sight.shown.height())
        .arg(whole.width())
        .arg(whole.height());
}

bool shownIn(const QWidget* widget, const QWidget* top)
{
    // findChildren also returns what separate dialogs hold; the window test drops those. It also
    // means `top` has to be a window.
    return widget->isVisible() && widget->window() == top && !widget->size().isEmpty();
}

bool cutOnPurpose(const QString& text)
{
    return text.contains(QChar(0x2026)) || text.contains(QLatin1String("..."));
}

QRect textRectOf(const QLabel* label, const QWidget* top)
{
    const QSize room = label->size();
    const QSize needed = label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(room.width()))
                                           : label->sizeHint();
    const int pad = label->margin();
    const QRect content = label->contentsRect().adjusted(pad, pad, -pad, -pad);
    // The hint less the frame and margins is the text's own size, held to the content so that an
    // overlong text does not reach past it. A 120x30 frameless label with margin 5 and hint 90x26
    // has 110x20 of content and 80x16 of text.
    const QSize textSize = (needed - (label->size() - content.size())).boundedTo(content.size());
    const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), textSize, content);
    return QRect(label->mapTo(top, drawn.topLeft()), drawn.size());
}

bool paintsItself(const QWidget* widget)
{
    const char* kind = widget->metaObject()->className();
    // className gives the nearest class declared with Q_OBJECT, so a subclass without that macro
    // is taken for its base here.
    const bool bare = qstrcmp(kind, "QWidget") == 0 || qstrcmp(kind, "QStackedWidget") == 0
        || (qstrcmp(kind, "QFrame") == 0 && static_cast<const QFrame*>(widget)->frameShape() == QFrame::NoFrame);
    return !bare || widget->autoFillBackground() || widget->testAttribute(Qt::WA_StyledBackground);
}

Shown shownOf(const QRect& whole, const QWidget* widget, const QWidget* top)
{
    Shown shown{.rect = whole};
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        const QRect next = shown.rect & rectIn(p, top);
        // Only height names a culprit; a cut in width narrows the rect silently. Scrolling is no
        // excuse here, unlike in sightOf.
        if (!shown.cutBy && next.height() < shown.rect.height() - kCutTolerance)
            shown.cutBy = p;
        shown.rect = next;
        if (p == top)
            break;
    }
    return shown;
}

int rowHeightOf(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    if (model && model->rowCount() > 0) {
        // A hidden column has an empty rect, so the first column with a height decides.
        for (int column = 0; column < model->columnCount(); ++column) {
            const int height = view->visualRect(model->index(0, column)).height();
            if (height > 0)
                return height;
        }
    }
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->verticalHeader()->defaultSectionSize();
    // An empty list: a row as its delegate sizes one.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    return view->itemDelegate() ? view->itemDelegate()->sizeHint(option, QModelIndex()).height() : 0;
}

QRect inSight(const QWidget* widget, const QWidget* top)
{
    return shownOf(rectIn(widget, top), widget, top).rect;
}

bool inList(const QWidget* widget, const QWidget* top)
{
    // Stops short of `top`: a view that is `top` itself does not make its parts count as in a
    // list.
    for (const QWidget* w = widget; w && w != top; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    }
    return false;
}

QWidget* widgetAt(QWidget* top, const QPointF& at)
{
    QWidget* hit = top->childAt(at.toPoint());
    // Where no child lies at the point, `top` stands in, so callers get no null.
    return hit ? hit : top;
}

}  // namespace reach_check

QString controlName(const QWidget* widget)
{
    QString own = widget->objectName();
    if (own.isEmpty()) {
        own = QString::fromLatin1(widget->metaObject()->className());
        const QString text = reach_check::textOf(widget).left(40);
        if (!text.isEmpty())
            own += QStringLiteral(" \"%1\"").arg(text);
    }
    // Only the nearest named holder is put in front, as in orders/QPushButton "Save". Names
    // starting with qt_ are Qt's own for inner widgets and would not help to find the control.
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName() + QLatin1Char('/') + own;
    }
    return own;
}

bool wholeInSight(const QWidget* widget, const QRect& rect, const QWidget* top)
{
    const QRect whole(widget->mapTo(top, rect.topLeft()), rect.size());
    // shownOf starts at the parent, so the widget's own edges have to cut first. The result is
    // compared with the uncut rect, so the tolerance covers all cuts together.
    QRect shown = whole & reach_check::rectIn(widget, top);
    shown = reach_check::shownOf(shown, widget, top).rect;
    return !reach_check::lost(whole, shown);
}

bool waitForSettledLayout(QWidget* top, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QList<QPair<const QWidget*, QRect>> before;
    int still = 0;
    while (timer.elapsed() < timeoutMs) {
        // Pending layout requests go first, so the snapshot below sees their effect.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QList<QPair<const QWidget*, QRect>> now = reach_check_sight::layoutOf(top);
        // Still over three turns of the event loop: nothing queued moves it any more.
        still = now == before ? still + 1 : 0;
        // The first snapshot has nothing to match unless no child is visible, so it usually takes
        // four turns at least. Any move starts the count again, and an endless animation ends in
        // the timeout and false.
        if (still >= 3)
            return true;
        before = std::move(now);
    }
    return false;
}
