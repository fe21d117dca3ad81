#include "support/reach_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include "widgets/record_cell_delegate.h"
#include "widgets/record_header_view.h"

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

QRect rectIn(const QWidget* widget, const QWidget* top)
{
    return widget == top ? top->rect() : QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
}

bool lost(const QRect& before, const QRect& after)
{
    return after.width() < before.width() - kCutTolerance || after.height() < before.height() - kCutTolerance;
}

// Whether `by` cuts `before` from the left or right (`across`), or from above or below: by its
// extent in that direction alone, since a rect that lies wholly beside it loses its height too.
bool cutsAlong(const QRect& before, const QRect& by, bool across)
{
    const int from = across ? qMax(before.left(), by.left()) : qMax(before.top(), by.top());
    const int to = across ? qMin(before.right(), by.right()) : qMin(before.bottom(), by.bottom());
    const int whole = across ? before.width() : before.height();
    return qMax(0, to - from + 1) < whole - kCutTolerance;
}

// Whether `widget` is the viewport of a scroll area that a user can scroll to bring back what it
// cuts of `before` (`by` is its rect): a scroll bar in each direction it cuts that is not switched
// off and has room to move. A viewport that cannot scroll that way cuts as any other widget does.
bool scrollsBack(const QWidget* widget, const QRect& before, const QRect& by)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    if (!area || area->viewport() != widget)
        return false;
    const auto can = [](Qt::ScrollBarPolicy policy, const QScrollBar* bar) {
        return policy != Qt::ScrollBarAlwaysOff && bar->maximum() > bar->minimum();
    };
    return (!cutsAlong(before, by, true) || can(area->horizontalScrollBarPolicy(), area->horizontalScrollBar()))
        && (!cutsAlong(before, by, false) || can(area->verticalScrollBarPolicy(), area->verticalScrollBar()));
}

struct Sight {
    QRect shown;
    const QWidget* cutBy = nullptr;
    bool scrolled = false;
};

// What is left in sight of `whole` (in `top`'s coordinates, drawn by `from`) once every widget
// that holds `from` has cut it, and the first of them that cut it where no scrolling brings it
// back.
Sight sightOf(const QRect& whole, const QWidget* from, const QWidget* top)
{
    Sight sight{whole};
    for (const QWidget* p = from->parentWidget(); p; p = p->parentWidget()) {
        const QRect by = rectIn(p, top);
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
    return QStringLiteral("cut by %1 (%2x%3 of %4x%5 shown)")
        .arg(sight.cutBy == top ? QStringLiteral("the window") : controlName(sight.cutBy))
        .arg(sight.shown.width())
        .arg(sight.shown.height())
        .arg(whole.width())
        .arg(whole.height());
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

bool shownIn(const QWidget* widget, const QWidget* top)
{
    return widget->isVisible() && widget->window() == top && !widget->size().isEmpty();
}

// A text the program shortened on purpose ends in, or holds, an ellipsis.
bool cutOnPurpose(const QString& text)
{
    return text.contains(QChar(0x2026)) || text.contains(QLatin1String("..."));
}

QString clippedLabel(const QLabel* label, const QWidget* top)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || cutOnPurpose(text) || label->hasScaledContents())
        return {};
    // The label's own hints count its margins, indent and, for rich text, the document: wider
    // than the label is cut; wrapping, a word wider than the label or lines below it are.
    const QSize room = label->size();
    const QSize needed = label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(room.width()))
                                           : label->sizeHint();
    const QString shownText = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(60);
    if (needed.width() > room.width() + kCutTolerance || needed.height() > room.height() + kCutTolerance) {
        return QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
            .arg(controlName(label), shownText)
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    }
    // Whole in the label, the text may still run past the window or a widget that holds the
    // label (a row wider than its panel): where it is drawn, inside the label's margins and by its
    // alignment, it has to lie inside every one of them, or in a scroll area that scrolls to it.
    const int pad = label->margin();
    const QRect content = label->contentsRect().adjusted(pad, pad, -pad, -pad);
    const QSize textSize = (needed - (label->size() - content.size())).boundedTo(content.size());
    const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), textSize, content);
    const QRect whole(label->mapTo(top, drawn.topLeft()), drawn.size());
    const Sight sight = sightOf(whole, label, top);
    if (!sight.cutBy)
        return {};
    return QStringLiteral("%1: \"%2\" %3").arg(controlName(label), shownText, cutText(sight, whole, top));
}

// How much of `text` shows in `room`: a title may wrap between words where the header is high
// enough for a second line.
QSize titleNeeds(const QFontMetrics& metrics, const QString& text, const QSize& room)
{
    const QSize oneLine = metrics.size(0, text);
    if (room.height() < 2 * metrics.height() || oneLine.width() <= room.width())
        return oneLine;
    return metrics.boundingRect(QRect(0, 0, room.width(), 10 * room.height()), Qt::TextWordWrap, text).size();
}

QStringList clippedTitles(const QHeaderView* header)
{
    QStringList cut;
    const QAbstractItemModel* model = header->model();
    if (!model || header->orientation() != Qt::Horizontal)
        return cut;
    const auto* record = qobject_cast<const RecordHeaderView*>(header);
    const QFontMetrics metrics(header->font());
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
            continue;
        const QString text = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty() || cutOnPurpose(text))
            continue;
        QSize room;
        QSize needed;
        if (record) {
            // The record lists' header draws its titles itself, in its own font and insets.
            room = QSize(header->sectionSize(i), header->height());
            needed = QSize(record->neededWidth(i), 0);
        } else {
            // Where the style draws the title inside the section, after its padding.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = QRect(0, 0, header->sectionSize(i), header->height());
            option.section = i;
            option.text = text;
            option.orientation = Qt::Horizontal;
            room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).size();
            needed = titleNeeds(metrics, text, room);
        }
        if (needed.width() > room.width() + kCutTolerance || needed.height() > room.height() + kCutTolerance) {
            cut << QStringLiteral("%1: column title \"%2\" needs %3x%4, has %5x%6")
                       .arg(controlName(header), QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height());
        }
    }
    return cut;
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

// Cells of the record lists that show their text cut by the delegate's ellipsis, among the rows
// and columns in view.
QStringList clippedCells(const QAbstractItemView* view)
{
    QStringList cut;
    const auto* cells = qobject_cast<const RecordCellDelegate*>(view->itemDelegate());
    const QAbstractItemModel* model = view->model();
    if (!cells || !model)
        return cut;
    const QRect seen = view->viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QRect rect = view->visualRect(index);
            if (!rect.isValid() || !rect.intersects(seen))
                continue;
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.widget = view;
            option.rect = rect;
            const QString text = index.data(Qt::DisplayRole).toString();
            if (cells->shown(option, index).text != text)
                cut << QStringLiteral("%1: cell %2,%3 \"%4\" in %5 px").arg(controlName(view)).arg(row).arg(column).arg(text).arg(rect.width());
        }
    }
    return cut;
}

QStringList clippedTexts(QWidget* top)
{
    QStringList faults;
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        if (!shownIn(label, top) || !label->pixmap().isNull())
            continue;
        const QString fault = clippedLabel(label, top);
        if (!fault.isEmpty())
            faults << fault;
    }
    for (const QHeaderView* header : top->findChildren<QHeaderView*>()) {
        if (shownIn(header, top))
            faults << clippedTitles(header);
    }
    for (const QAbstractItemView* view : top->findChildren<QAbstractItemView*>()) {
        if (shownIn(view, top))
            faults << clippedCells(view);
    }
    return faults;
}
