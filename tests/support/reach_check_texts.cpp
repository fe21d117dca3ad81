#include "support/reach_check.h"

// Texts a user cannot read whole: cut by their label, their column or their cell, shortened
// with an ellipsis, run past their widget or the window, or left undrawn.

#include <algorithm>
#include <iterator>
#include <memory>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QChar>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QWidget>
#include <QtMath>

#include "support/paint_recorder.h"
#include "support/reach_check_sight.h"
#include "widgets/record_header_view.h"

namespace {
namespace reach_check_texts {

using namespace reach_check;

// Anti-aliased glyphs may reach half a pixel past their measured ink.
constexpr qreal kInkTolerance = 0.5;

// The quote lists, which shorten a long name to keep the figures beside it in sight: their cells
// are not records, and an ellipsis there is the list's own.
const char* const kListsThatShortenNames[] = {"market_table", "optional_list", "optional_table"};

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
    const QRect whole = textRectOf(label, top);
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

// The cell of `view` that most of `rect` (in its viewport) lies in, among those under its left
// end, middle and right end; invalid when none is.
QModelIndex cellUnder(const QAbstractItemView* view, const QRectF& rect)
{
    QModelIndex best;
    qreal most = 0;
    for (const qreal x : {rect.left() + 1, rect.center().x(), rect.right() - 1}) {
        const QModelIndex index = view->indexAt(QPointF(x, rect.center().y()).toPoint());
        if (!index.isValid())
            continue;
        const QRectF common = rect & QRectF(view->visualRect(index));
        if (!best.isValid() || common.width() * common.height() > most) {
            most = common.width() * common.height();
            best = index;
        }
    }
    return best;
}

// Whether the record of `index` holds `text` as drawn (an ellipsis of its own included).
bool holdsAsDrawn(const QModelIndex& index, const QString& text)
{
    for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::EditRole)}) {
        if (index.data(role).toString().contains(text))
            return true;
    }
    return false;
}

// Whether a user can scroll `view` sideways to what its viewport cuts.
bool scrollsSideways(const QAbstractItemView* view)
{
    const QScrollBar* bar = view->horizontalScrollBar();
    return view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && bar->maximum() > bar->minimum();
}

// Cells of a list in view whose text shows cut, as they are drawn: shortened with an ellipsis the
// record does not hold, cut by a clip, or running past its cell over the next one (or past the
// list's edge where it does not scroll that way).
QStringList clippedCells(QAbstractItemView* view)
{
    QStringList cut;
    if (!view->model() || qobject_cast<const QHeaderView*>(view))
        return cut;
    const bool shortensNames = std::any_of(std::begin(kListsThatShortenNames), std::end(kListsThatShortenNames),
                                           [view](const char* name) { return view->objectName() == QLatin1String(name); });
    QWidget* viewport = view->viewport();
    TextRecorder recorder(viewport);
    viewport->render(&recorder, QPoint(), QRegion(viewport->rect()), QWidget::DrawChildren);
    const QRectF seen(viewport->rect());
    for (const TextRecordingEngine::Drawn& text : recorder.drawn()) {
        if (text.text.trimmed().isEmpty() || !text.rect.intersects(seen))
            continue;
        const QModelIndex index = cellUnder(view, text.rect);
        const QRectF cell = index.isValid() ? QRectF(view->visualRect(index)) : seen;
        const QString where = index.isValid() ? QStringLiteral("cell %1,%2").arg(index.row()).arg(index.column()) : QStringLiteral("text");
        const QString full = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        const auto name = [&] {
            return QStringLiteral("%1: %2 \"%3\"%4").arg(controlName(view), where, text.text,
                                                        full.isEmpty() || full == text.text ? QString() : QStringLiteral(" of \"%1\"").arg(full));
        };
        if (cutOnPurpose(text.text) && !shortensNames && !(index.isValid() && holdsAsDrawn(index, text.text))) {
            cut << name() + QStringLiteral(" shortened to %1 px").arg(qRound(cell.width()));
            continue;
        }
        // Sideways only: a row half scrolled out at the top or bottom is brought in by scrolling.
        const QRectF shown = text.shown & seen;
        const qreal lostLeft = qMax<qreal>(0, shown.left() - text.rect.left());
        const qreal lostRight = qMax<qreal>(0, text.rect.right() - shown.right());
        const bool byEdge = (lostLeft > 0 && shown.left() <= seen.left()) || (lostRight > 0 && shown.right() >= seen.right());
        if (lostLeft + lostRight > kCutTolerance && !(byEdge && scrollsSideways(view))) {
            cut << name() + QStringLiteral(" cut: %1 of %2 px show").arg(qRound(shown.width())).arg(qRound(text.rect.width()));
            continue;
        }
        const qreal past = qMax(cell.left() - shown.left(), shown.right() - cell.right());
        if (index.isValid() && past > kCutTolerance)
            cut << name() + QStringLiteral(" runs %1 px past its cell of %2 px").arg(qRound(past)).arg(qRound(cell.width()));
    }
    return cut;
}

// A label's glyphs that its own edges cut, measured on their ink where a hint would not tell
// (a descender under the last line of a wrapped rich text whose height Qt counts short).
QString glyphsCut(QLabel* label)
{
    TextRecorder recorder(label);
    label->render(&recorder, QPoint(), QRegion(label->rect()), QWidget::RenderFlags());
    for (const TextRecordingEngine::Drawn& text : recorder.drawn()) {
        if (text.text.trimmed().isEmpty() || text.ink.isEmpty())
            continue;
        // The label's own rect, and the clip its text is drawn in (a document's height).
        const QRectF room = text.clip ? QRectF(label->rect()) & *text.clip : QRectF(label->rect());
        // Up and down only: across, the label's hints tell.
        const qreal above = room.top() - text.ink.top();
        const qreal below = text.ink.bottom() - room.bottom();
        if (qMax(above, below) > kInkTolerance) {
            return QStringLiteral("%1: \"%2\" drawn with %3 px of its glyphs past the label's %4 edge")
                .arg(controlName(label), text.text.left(60))
                .arg(qCeil(qMax(above, below)))
                .arg(below > above ? QStringLiteral("bottom") : QStringLiteral("top"));
        }
    }
    return {};
}

// Texts a control paints shortened with an ellipsis that it does not hold so (a field's hint, a
// chosen value): labels, lists and their titles are measured by what they hold.
QStringList paintedEllipses(QWidget* top)
{
    QStringList faults;
    const std::unique_ptr<TextRecorder> recorder = paintedWhole(top);
    for (const TextRecordingEngine::Drawn& text : recorder->drawn()) {
        if (!text.text.contains(QChar(0x2026)) || text.shown.isEmpty())
            continue;
        QWidget* by = widgetAt(top, text.shown.center());
        if (qobject_cast<QLabel*>(by) || inList(by, top))
            continue;
        QString own = textOf(by);
        if (const auto* field = qobject_cast<const QLineEdit*>(by))
            own += field->text();
        if (own.contains(text.text))
            continue;
        faults << QStringLiteral("%1: \"%2\" shortened with an ellipsis, %3 px wide")
                      .arg(controlName(by), text.text)
                      .arg(qRound(text.rect.width()));
    }
    return faults;
}

// Whether the runs of `drawn` from `from` on spell `text`; where they lie together (`rect`) and
// what of that their clips let show (`shown`).
bool spelt(const QList<TextRecordingEngine::Drawn>& drawn, qsizetype from, const QString& text, QRectF* rect,
           QRectF* shown)
{
    QString joined;
    for (qsizetype i = from; i < drawn.size() && joined.size() < text.size(); ++i) {
        joined += drawn.at(i).text;
        *rect = i == from ? drawn.at(i).rect : rect->united(drawn.at(i).rect);
        *shown = i == from ? drawn.at(i).shown : shown->united(drawn.at(i).shown);
        if (!text.startsWith(joined))
            return false;
    }
    return !text.isEmpty() && joined == text;
}

// The spacing a layout keeps between two widgets of a row: room beyond it is free.
constexpr int kRowSpacing = 10;

// The room the row of `label` leaves free: the widgets of its parent beside it, those whose
// height overlaps its own, are its row; the gaps between them beyond a layout's spacing, and
// after the last up to the parent's edge, are free.
int freeRoomBeside(const QLabel* label)
{
    const QWidget* parent = label->parentWidget();
    if (!parent)
        return 0;
    const QRect own = label->geometry();
    QList<QRect> row;
    for (const QObject* child : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || !w->isVisible() || w->isWindow() || w->size().isEmpty())
            continue;
        const QRect r = w->geometry();
        if (qMin(r.bottom(), own.bottom()) - qMax(r.top(), own.top()) > kCutTolerance)
            row.append(r);
    }
    std::sort(row.begin(), row.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    int free = 0;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const int end = i + 1 < row.size() ? row.at(i + 1).left() : parent->contentsRect().right() + 1;
        const int gap = end - row.at(i).right() - 1;
        free += qMax(0, gap - kRowSpacing);
    }
    return free;
}

}  // namespace reach_check_texts
}  // namespace

QStringList clippedTexts(QWidget* top)
{
    QStringList faults;
    for (QLabel* label : top->findChildren<QLabel*>()) {
        if (!reach_check::shownIn(label, top) || !label->pixmap().isNull())
            continue;
        QString fault = reach_check_texts::clippedLabel(label, top);
        if (fault.isEmpty() && !label->text().trimmed().isEmpty())
            fault = reach_check_texts::glyphsCut(label);
        if (!fault.isEmpty())
            faults << fault;
    }
    for (const QHeaderView* header : top->findChildren<QHeaderView*>()) {
        if (reach_check::shownIn(header, top))
            faults << reach_check_texts::clippedTitles(header);
    }
    for (QAbstractItemView* view : top->findChildren<QAbstractItemView*>()) {
        if (reach_check::shownIn(view, top))
            faults << reach_check_texts::clippedCells(view);
    }
    faults << reach_check_texts::paintedEllipses(top);
    return faults;
}

QStringList needlessEllipses(QWidget* top)
{
    QStringList faults;
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        if (!reach_check::shownIn(label, top) || !label->text().contains(QChar(0x2026)))
            continue;
        const QString whole = label->toolTip();
        const QString kept = label->text().section(QChar(0x2026), 0, 0);
        if (whole.isEmpty() || whole == label->text() || !whole.startsWith(kept))
            continue;
        const int needs = label->fontMetrics().horizontalAdvance(whole) + label->width() - label->contentsRect().width();
        const int room = label->width() + reach_check_texts::freeRoomBeside(label);
        if (needs <= room) {
            faults << QStringLiteral("%1: \"%2\" shortened to \"%3\", its %4 px fit in the %5 px its row leaves")
                          .arg(controlName(label), whole, label->text())
                          .arg(needs)
                          .arg(room);
        }
    }
    return faults;
}

QStringList undrawnTexts(QWidget* widget, const QStringList& texts)
{
    reach_check::TextRecorder recorder(widget);
    widget->render(&recorder, QPoint(), QRegion(widget->rect()), QWidget::RenderFlags());
    const QList<reach_check::TextRecordingEngine::Drawn>& drawn = recorder.drawn();
    const QRectF seen(widget->rect());
    QStringList faults;
    for (const QString& text : texts) {
        QString fault = QStringLiteral("%1: \"%2\" is not drawn").arg(controlName(widget), text);
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            QRectF rect;
            QRectF shown;
            if (!reach_check_texts::spelt(drawn, i, text, &rect, &shown))
                continue;
            const QRectF inSight = shown & seen;
            if (inSight.isEmpty()) {
                fault = QStringLiteral("%1: \"%2\" drawn out of sight").arg(controlName(widget), text);
                continue;
            }
            const qreal lostWidth = rect.width() - inSight.width();
            const qreal lostHeight = rect.height() - inSight.height();
            if (lostWidth <= reach_check::kCutTolerance && lostHeight <= reach_check::kCutTolerance) {
                fault.clear();
                break;
            }
            fault = QStringLiteral("%1: \"%2\" drawn cut, %3x%4 of %5x%6 px show")
                        .arg(controlName(widget), text)
                        .arg(qRound(inSight.width()))
                        .arg(qRound(inSight.height()))
                        .arg(qRound(rect.width()))
                        .arg(qRound(rect.height()));
        }
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

QStringList textsAtTheEdge(QWidget* top, int margin)
{
    QStringList faults;
    const QRect window = top->rect();
    // Painting a widget may make or drop others (a view builds its rows when painted): each is
    // held by a guard.
    QList<QPointer<QWidget>> widgets;
    for (QWidget* w : top->findChildren<QWidget*>())
        widgets.append(w);
    for (const QPointer<QWidget>& guarded : widgets) {
        QWidget* w = guarded.data();
        // Labels, lists and their titles are measured by clippedTexts.
        if (!w || !reach_check::shownIn(w, top) || qobject_cast<QLabel*>(w) || qobject_cast<QAbstractScrollArea*>(w)
            || !reach_check::paintsItself(w))
            continue;
        bool inList = false;
        for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
            inList = inList || qobject_cast<const QAbstractItemView*>(p) != nullptr;
        // A widget scrolled partly out of sight draws past the window as it should.
        if (inList || reach_check::lost(reach_check::rectIn(w, top), reach_check::inSight(w, top)))
            continue;
        reach_check::TextRecorder recorder(w);
        w->render(&recorder, QPoint(), QRegion(w->rect()), QWidget::RenderFlags());
        const QPoint origin = w->mapTo(top, QPoint(0, 0));
        for (const reach_check::TextRecordingEngine::Drawn& text : recorder.drawn()) {
            if (text.text.trimmed().isEmpty())
                continue;
            const QRectF drawn = text.rect.translated(origin);
            const qreal pastWidget = qMax(text.rect.right() - w->width(), -text.rect.left());
            const qreal lacks = qMax(drawn.right() - (window.right() + 1 - margin), window.left() + margin - drawn.left());
            if (pastWidget > 0.5 || lacks > 0.5) {
                faults << QStringLiteral("%1: \"%2\" lacks %3 px (%4 past its widget, %5 px from the window's edge)")
                              .arg(controlName(w), text.text)
                              .arg(qCeil(qMax(pastWidget, lacks)))
                              .arg(qMax<qreal>(0, pastWidget), 0, 'f', 1)
                              .arg(qMin(window.right() + 1 - drawn.right(), drawn.left() - window.left()), 0, 'f', 1);
            }
        }
    }
    return faults;
}
