#include "support/reach_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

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

bool shownIn(const QWidget* widget, const QWidget* top)
{
    return widget->isVisible() && widget->window() == top && !widget->size().isEmpty();
}

// A text the program shortened on purpose ends in, or holds, an ellipsis.
bool cutOnPurpose(const QString& text)
{
    return text.contains(QChar(0x2026)) || text.contains(QLatin1String("..."));
}

QString clippedLabel(const QLabel* label)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || cutOnPurpose(text) || label->hasScaledContents())
        return {};
    // The label's own hints count its margins, indent and, for rich text, the document: wider
    // than the label is cut; wrapping, a word wider than the label or lines below it are.
    const QSize room = label->size();
    const QSize needed = label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(room.width()))
                                           : label->sizeHint();
    if (needed.width() <= room.width() + kCutTolerance && needed.height() <= room.height() + kCutTolerance)
        return {};
    return QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
        .arg(controlName(label), QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(60))
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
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

QStringList clippedTexts(QWidget* top)
{
    QStringList faults;
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        if (!shownIn(label, top) || !label->pixmap().isNull())
            continue;
        const QString fault = clippedLabel(label);
        if (!fault.isEmpty())
            faults << fault;
    }
    for (const QHeaderView* header : top->findChildren<QHeaderView*>()) {
        if (shownIn(header, top))
            faults << clippedTitles(header);
    }
    return faults;
}
