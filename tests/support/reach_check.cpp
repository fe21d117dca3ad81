#include "support/reach_check.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QModelIndex>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPolygonF>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTransform>
#include <QWidget>
#include <QtMath>

#include "widgets/record_header_view.h"

namespace {
namespace reach_check {

// Pixels a control may lose at an edge to the widget that holds it (a border drawn over it).
constexpr int kCutTolerance = 2;
// Lines of one text may touch where a font's leading is negative; two texts over each other
// overlap by more.
constexpr int kOverlapTolerance = 3;
// Anti-aliased glyphs may reach half a pixel past their measured ink.
constexpr qreal kInkTolerance = 0.5;
// A text closer than this to a frame's side or a line touches it; a frame's side runs past the
// text's glyphs at both ends by kPast at least (a caret or an underline does not).
constexpr qreal kTouch = 1.5;
constexpr qreal kPast = 2;

// The quote lists, which shorten a long name to keep the figures beside it in sight: their cells
// are not records, and an ellipsis there is the list's own.
const char* const kListsThatShortenNames[] = {"market_table", "optional_list", "optional_table"};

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

// Where the text of `label` is drawn, in `top`'s coordinates: inside its margins, by its alignment.
QRect textRectOf(const QLabel* label, const QWidget* top)
{
    const QSize room = label->size();
    const QSize needed = label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(room.width()))
                                           : label->sizeHint();
    const int pad = label->margin();
    const QRect content = label->contentsRect().adjusted(pad, pad, -pad, -pad);
    const QSize textSize = (needed - (label->size() - content.size())).boundedTo(content.size());
    const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), textSize, content);
    return QRect(label->mapTo(top, drawn.topLeft()), drawn.size());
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


// The part of `line` inside `rect` (Liang and Barsky); false when none is.
bool clipTo(const QRectF& rect, QLineF* line)
{
    qreal from = 0;
    qreal to = 1;
    const qreal dx = line->dx();
    const qreal dy = line->dy();
    const qreal p[] = {-dx, dx, -dy, dy};
    const qreal q[] = {line->x1() - rect.left(), rect.right() - line->x1(), line->y1() - rect.top(), rect.bottom() - line->y1()};
    for (int i = 0; i < 4; ++i) {
        if (qFuzzyIsNull(p[i])) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const qreal t = q[i] / p[i];
        if (p[i] < 0)
            from = qMax(from, t);
        else
            to = qMin(to, t);
    }
    if (from > to)
        return false;
    *line = QLineF(line->pointAt(from), line->pointAt(to));
    return true;
}

// The texts a widget draws, recorded in place of pixels: each with where it lies on the device,
// the part of it that the painter's clip lets show and the box of its glyphs' ink. The lines it
// draws are kept too, as segments: a pen's lines and the outlines it strokes, and the middle of a
// shape filled thinner than a few pixels (a style sheet's border side). A list is rendered onto it
// to read its cells as drawn, whichever delegate or paint event draws them.
class TextRecordingEngine final : public QPaintEngine {
public:
    struct Drawn {
        QString text;
        QRectF rect;
        QRectF shown;
        QRectF ink;
        // What the painter's clip and the device's own let show, none where nothing clips.
        std::optional<QRectF> clip;
    };
    struct Stroke {
        QLineF line;
        // The pen's width, or the thickness of the thin shape.
        qreal width = 1;
        // A segment of an open line through three points or more: a chart's line, not a frame.
        bool chartLine = false;
    };

    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<Drawn> drawn;
    QList<Stroke> strokes;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QPainter* p = painter();
        const QTransform toDevice = p->deviceTransform();
        const QRectF rect = toDevice.mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        const QRectF ink = toDevice.mapRect(QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(at));
        drawn.append({item.text(), rect, clipped(rect), ink, clipBounds()});
    }

    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            line(QLineF(lines[i]));
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            line(lines[i]);
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            rect(QRectF(rects[i]));
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            rect(rects[i]);
    }
    void drawPath(const QPainterPath& path) override
    {
        for (const QPolygonF& part : path.toSubpathPolygons(painter()->deviceTransform()))
            outline(part, part.isClosed());
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        const QPolygonF polygon = painter()->deviceTransform().map(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode == PolylineMode)
            stroke(polygon, false);
        else
            outline(polygon, true);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        QList<QPointF> real;
        for (int i = 0; i < count; ++i)
            real.append(points[i]);
        drawPolygon(real.constData(), count, mode);
    }

    // Everything else leaves no text or line behind.
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

private:
    // A filled shape thinner than this draws a line.
    static constexpr qreal kThin = 3;

    // What the painter's clip and the device's own let show, on the device; none where nothing
    // clips.
    std::optional<QRectF> clipBounds() const
    {
        const QPainter* p = painter();
        std::optional<QRectF> clip;
        if (p->hasClipping())
            clip = p->deviceTransform().mapRect(p->clipBoundingRect());
        if (const QRegion system = systemClip(); !system.isEmpty())
            clip = clip ? *clip & QRectF(system.boundingRect()) : QRectF(system.boundingRect());
        return clip;
    }

    // What of `rect` (on the device) the clips let show.
    QRectF clipped(const QRectF& rect) const
    {
        const std::optional<QRectF> clip = clipBounds();
        return clip ? rect & *clip : rect;
    }

    void line(const QLineF& logical)
    {
        const QTransform toDevice = painter()->deviceTransform();
        stroke(QPolygonF{toDevice.map(logical.p1()), toDevice.map(logical.p2())}, false);
    }

    void rect(const QRectF& logical)
    {
        QPainterPath path;
        path.addRect(logical);
        drawPath(path);
    }

    // The lines of a shape (on the device): its outline where a pen strokes it, its middle where
    // it is filled thin. A shape filled opaque hides the lines drawn before it under it.
    void outline(QPolygonF shape, bool closed)
    {
        const QBrush& brush = painter()->brush();
        if (closed && brush.style() == Qt::SolidPattern && brush.color().alpha() == 255)
            hideUnder(shape.boundingRect());
        if (painter()->pen().style() != Qt::NoPen && painter()->pen().color().alpha() > 0) {
            // A closed outline is a frame: its sides run the whole length of its bounds, round
            // corners and all.
            if (closed) {
                const QRectF b = shape.boundingRect();
                stroke(QPolygonF{b.topLeft(), b.topRight(), b.bottomRight(), b.bottomLeft(), b.topLeft()}, true);
            } else {
                stroke(shape, false);
            }
            return;
        }
        const QRectF bounds = shape.boundingRect();
        if (painter()->brush().style() == Qt::NoBrush || painter()->brush().color().alpha() == 0 || shape.size() < 2 || qMin(bounds.width(), bounds.height()) > kThin)
            return;
        const bool across = bounds.width() >= bounds.height();
        const QPointF c = bounds.center();
        const QLineF middle = across ? QLineF(bounds.left(), c.y(), bounds.right(), c.y()) : QLineF(c.x(), bounds.top(), c.x(), bounds.bottom());
        keep(middle, across ? bounds.height() : bounds.width(), false);
    }

    // The segments of `points` (on the device), a line the pen draws.
    void stroke(const QPolygonF& points, bool closed)
    {
        if (painter()->pen().style() == Qt::NoPen || painter()->pen().color().alpha() == 0)
            return;
        const qreal width = qMax<qreal>(1, painter()->pen().widthF());
        const bool chart = !closed && points.size() >= 3;
        for (qsizetype i = 1; i < points.size(); ++i)
            keep(QLineF(points.at(i - 1), points.at(i)), width, chart);
    }

    // Takes out of the lines drawn so far what lies under `fill`, painted over them: across or
    // down the part inside it, a slanted line where it lies inside whole.
    void hideUnder(const QRectF& fill)
    {
        QList<Stroke> kept;
        for (const Stroke& stroke : std::as_const(strokes)) {
            const QLineF& line = stroke.line;
            const bool across = qFuzzyCompare(line.y1(), line.y2());
            const bool down = qFuzzyCompare(line.x1(), line.x2());
            if (!across && !down) {
                if (!(fill.contains(line.p1()) && fill.contains(line.p2())))
                    kept.append(stroke);
                continue;
            }
            const qreal at = across ? line.y1() : line.x1();
            const qreal from = across ? qMin(line.x1(), line.x2()) : qMin(line.y1(), line.y2());
            const qreal to = across ? qMax(line.x1(), line.x2()) : qMax(line.y1(), line.y2());
            const qreal fillFrom = across ? fill.left() : fill.top();
            const qreal fillTo = across ? fill.right() : fill.bottom();
            const bool under = across ? (at > fill.top() && at < fill.bottom()) : (at > fill.left() && at < fill.right());
            if (!under || fillTo <= from || fillFrom >= to) {
                kept.append(stroke);
                continue;
            }
            const auto piece = [&](qreal a, qreal b) {
                if (b - a > 0.5)
                    kept.append({across ? QLineF(a, at, b, at) : QLineF(at, a, at, b), stroke.width, stroke.chartLine});
            };
            piece(from, qMin(to, fillFrom));
            piece(qMax(from, fillTo), to);
        }
        strokes = kept;
    }

    // Keeps what of `line` the clip lets show.
    void keep(QLineF line, qreal width, bool chartLine)
    {
        const QRectF clip = clipped(QRectF(line.p1(), line.p2()).normalized().adjusted(-width, -width, width, width));
        if (clipTo(clip, &line))
            strokes.append({line, width, chartLine});
    }
};

// A device as large as `widget`, at its resolution, that keeps the texts painted on it.
class TextRecorder final : public QPaintDevice {
public:
    explicit TextRecorder(const QWidget* widget) : m_size(widget->size()), m_dpiX(widget->logicalDpiX()), m_dpiY(widget->logicalDpiY()) {}
    ~TextRecorder() override = default;
    Q_DISABLE_COPY_MOVE(TextRecorder)

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QList<TextRecordingEngine::Drawn>& drawn() const { return m_engine.drawn; }
    const QList<TextRecordingEngine::Stroke>& strokes() const { return m_engine.strokes; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / m_dpiX);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / m_dpiY);
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    mutable TextRecordingEngine m_engine;
};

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

// Whether `widget` paints anything of its own: a leaf control, a custom widget, or a container
// with a background.
bool paintsItself(const QWidget* widget)
{
    const char* kind = widget->metaObject()->className();
    const bool bare = qstrcmp(kind, "QWidget") == 0 || qstrcmp(kind, "QStackedWidget") == 0
        || (qstrcmp(kind, "QFrame") == 0 && static_cast<const QFrame*>(widget)->frameShape() == QFrame::NoFrame);
    return !bare || widget->autoFillBackground() || widget->testAttribute(Qt::WA_StyledBackground);
}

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

// What of `widget` (its rect `whole` in `top`'s coordinates) shows where it stands, nothing scrolled,
// and the first widget that holds it and cuts it from above or below.
struct Shown {
    QRect rect;
    const QWidget* cutBy = nullptr;
};
Shown shownOf(const QRect& whole, const QWidget* widget, const QWidget* top)
{
    Shown shown{.rect = whole};
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        const QRect next = shown.rect & rectIn(p, top);
        if (!shown.cutBy && next.height() < shown.rect.height() - kCutTolerance)
            shown.cutBy = p;
        shown.rect = next;
        if (p == top)
            break;
    }
    return shown;
}

// The height of one row of `view`: its first row as laid out, a table's row height, or a row as
// its delegate sizes one.
int rowHeightOf(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    if (model && model->rowCount() > 0) {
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

// The layout of `top` as it stands: every shown widget and where it lies.
QList<QPair<const QWidget*, QRect>> layoutOf(QWidget* top)
{
    QList<QPair<const QWidget*, QRect>> layout;
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        if (w->isVisible())
            layout.append({w, rectIn(w, top)});
    }
    return layout;
}


// The texts `widget` paints itself (what it holds aside) that lie over one another by more than a
// few pixels each way, as "a" over "b".
QStringList overlapsIn(QWidget* widget)
{
    QStringList faults;
    TextRecorder recorder(widget);
    widget->render(&recorder, QPoint(), QRegion(widget->rect()), QWidget::RenderFlags());
    QList<TextRecordingEngine::Drawn> texts;
    const QRectF seen(widget->rect());
    for (const TextRecordingEngine::Drawn& text : recorder.drawn()) {
        const QRectF shown = text.shown & seen;
        if (!text.text.trimmed().isEmpty() && shown.width() > kOverlapTolerance && shown.height() > kOverlapTolerance)
            texts.append({text.text, text.rect, shown, text.ink, text.clip});
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF common = texts[i].shown & texts[j].shown;
            if (common.width() > kOverlapTolerance && common.height() > kOverlapTolerance) {
                faults << QStringLiteral("%1: \"%2\" and \"%3\" drawn over each other (%4x%5 px)")
                              .arg(controlName(widget), texts[i].text, texts[j].text)
                              .arg(qRound(common.width()))
                              .arg(qRound(common.height()));
            }
        }
    }
    return faults;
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

// The texts `top` and everything it holds draw, and their lines, on a device the size of `top`.
std::unique_ptr<TextRecorder> paintedWhole(QWidget* top)
{
    auto recorder = std::make_unique<TextRecorder>(top);
    top->render(recorder.get(), QPoint(), QRegion(top->rect()), QWidget::DrawChildren);
    return recorder;
}

// Whether `widget` is a list or a part of one (its viewport, its header).
bool inList(const QWidget* widget, const QWidget* top)
{
    for (const QWidget* w = widget; w && w != top; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    }
    return false;
}

// The widget of `top` that draws at `at`, the deepest under it.
QWidget* widgetAt(QWidget* top, const QPointF& at)
{
    QWidget* hit = top->childAt(at.toPoint());
    return hit ? hit : top;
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

}  // namespace reach_check
}  // namespace

QString controlName(const QWidget* widget)
{
    QString own = widget->objectName();
    if (own.isEmpty()) {
        own = QString::fromLatin1(widget->metaObject()->className());
        const QString text = reach_check::textOf(widget).left(40);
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
        if (!w->isVisible() || w->window() != top || w->size().isEmpty() || !reach_check::pressable(w) || reach_check::passesPresses(w, top))
            continue;
        const QString fault = reach_check::checkOne(w, top);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

QStringList clippedTexts(QWidget* top)
{
    QStringList faults;
    for (QLabel* label : top->findChildren<QLabel*>()) {
        if (!reach_check::shownIn(label, top) || !label->pixmap().isNull())
            continue;
        QString fault = reach_check::clippedLabel(label, top);
        if (fault.isEmpty() && !label->text().trimmed().isEmpty())
            fault = reach_check::glyphsCut(label);
        if (!fault.isEmpty())
            faults << fault;
    }
    for (const QHeaderView* header : top->findChildren<QHeaderView*>()) {
        if (reach_check::shownIn(header, top))
            faults << reach_check::clippedTitles(header);
    }
    for (QAbstractItemView* view : top->findChildren<QAbstractItemView*>()) {
        if (reach_check::shownIn(view, top))
            faults << reach_check::clippedCells(view);
    }
    faults << reach_check::paintedEllipses(top);
    return faults;
}

QStringList overlappingTexts(QWidget* top)
{
    QStringList faults;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        if (widget->isWindow() && widget != top)
            continue;
        if (reach_check::shownIn(widget, top) && !widget->size().isEmpty())
            faults << reach_check::overlapsIn(widget);
    }
    return faults;
}

QStringList textsOnLines(QWidget* top)
{
    QStringList faults;
    const std::unique_ptr<reach_check::TextRecorder> recorder = reach_check::paintedWhole(top);
    for (const reach_check::TextRecordingEngine::Drawn& text : recorder->drawn()) {
        // A text scrolled partly out of sight is not measured where it is cut, nor a list's cell
        // (a quote cell's sweep lights it from one side).
        const QRectF ink = text.ink & text.shown;
        if (text.text.trimmed().isEmpty() || ink.isEmpty() || reach_check::lost(text.rect.toAlignedRect(), text.shown.toAlignedRect())
            || reach_check::inList(reach_check::widgetAt(top, text.shown.center()), top))
            continue;
        // The text's line box less a pixel each way, where a line through it meets its glyphs.
        const QRectF body = text.rect.adjusted(1, 1, -1, -1) & text.shown;
        QString fault;
        for (const reach_check::TextRecordingEngine::Stroke& stroke : recorder->strokes()) {
            QLineF line = stroke.line;
            if (stroke.chartLine) {
                if (!body.isEmpty() && reach_check::clipTo(body, &line)) {
                    fault = QStringLiteral("has a line drawn through it at %1,%2").arg(qRound(line.center().x())).arg(qRound(line.center().y()));
                    break;
                }
                continue;
            }
            // A frame's side or a line that runs past the text at both ends, closer to its glyphs
            // than kTouch: the text touches it.
            const bool across = qAbs(line.dy()) < 0.5;
            const bool down = qAbs(line.dx()) < 0.5;
            if (!across && !down)
                continue;
            const qreal from = across ? qMin(line.x1(), line.x2()) : qMin(line.y1(), line.y2());
            const qreal to = across ? qMax(line.x1(), line.x2()) : qMax(line.y1(), line.y2());
            const qreal start = across ? ink.left() : ink.top();
            const qreal end = across ? ink.right() : ink.bottom();
            if (from > start - reach_check::kPast || to < end + reach_check::kPast)
                continue;
            const qreal at = across ? line.y1() : line.x1();
            const qreal nearSide = across ? (at < ink.center().y() ? ink.top() : ink.bottom()) : (at < ink.center().x() ? ink.left() : ink.right());
            const qreal gap = qAbs(at - nearSide) - stroke.width / 2;
            const bool inside = across ? (at > ink.top() && at < ink.bottom()) : (at > ink.left() && at < ink.right());
            if (inside || gap < reach_check::kTouch) {
                fault = QStringLiteral("touches a %1 line at %2 (%3 px from its glyphs)")
                            .arg(across ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                            .arg(qRound(at))
                            .arg(inside ? 0.0 : qMax<qreal>(0, gap), 0, 'f', 1);
                break;
            }
        }
        if (!fault.isEmpty())
            faults << QStringLiteral("%1: \"%2\" %3").arg(controlName(reach_check::widgetAt(top, text.shown.center())), text.text, fault);
    }
    return faults;
}

QStringList coveredWidgets(QWidget* top)
{
    QStringList faults;
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        if (!reach_check::shownIn(label, top) || !label->pixmap().isNull() || label->text().trimmed().isEmpty())
            continue;
        const QRect text = reach_check::textRectOf(label, top);
        const QString covered = reach_check::coveredBy(label, reach_check::placeOf(text, label, top), top);
        if (!covered.isEmpty()) {
            faults << QStringLiteral("%1: \"%2\" %3")
                          .arg(controlName(label), QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(60), covered);
        }
    }
    for (const QAbstractItemView* view : top->findChildren<QAbstractItemView*>()) {
        if (!reach_check::shownIn(view, top))
            continue;
        const QWidget* area = qobject_cast<const QHeaderView*>(view) ? static_cast<const QWidget*>(view) : view->viewport();
        const QString covered = reach_check::coveredBy(area, reach_check::shownOf(reach_check::rectIn(area, top), area, top).rect, top);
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

bool wholeInSight(const QWidget* widget, const QRect& rect, const QWidget* top)
{
    const QRect whole(widget->mapTo(top, rect.topLeft()), rect.size());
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QList<QPair<const QWidget*, QRect>> now = reach_check::layoutOf(top);
        // Still over three turns of the event loop: nothing queued moves it any more.
        still = now == before ? still + 1 : 0;
        if (still >= 3)
            return true;
        before = std::move(now);
    }
    return false;
}

namespace {
namespace reach_check {

// The spacing a layout keeps between two widgets of a row: room beyond it is free.
constexpr int kRowSpacing = 10;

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

}  // namespace reach_check
}  // namespace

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
            why = reach_check::whyHidden(w, top);
            if (why.isEmpty())
                break;
        }
        if (!why.isEmpty())
            faults << controlName(found.first()) + QStringLiteral(": ") + why;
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
            if (!reach_check::spelt(drawn, i, text, &rect, &shown))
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
        const int room = label->width() + reach_check::freeRoomBeside(label);
        if (needs <= room) {
            faults << QStringLiteral("%1: \"%2\" shortened to \"%3\", its %4 px fit in the %5 px its row leaves")
                          .arg(controlName(label), whole, label->text())
                          .arg(needs)
                          .arg(room);
        }
    }
    return faults;
}

// What a scroll area hides, where a click lands on a list's rows, which named widgets show, and
// texts that reach the window's edge.

namespace {
namespace reach_check {

// Whether `widget` is what a user reads or presses: a label with a text, or a control.
bool readOrPressed(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().trimmed().isEmpty() && label->pixmap().isNull();
    return pressable(widget);
}

// The part of `widget` (whole, in `top`'s coordinates) that shows, cut by every widget that holds
// it up to `top`.
QRect inSight(const QWidget* widget, const QWidget* top)
{
    return shownOf(rectIn(widget, top), widget, top).rect;
}

}  // namespace reach_check
}  // namespace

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
            if (!reach_check::shownIn(w, top) || !reach_check::readOrPressed(w) || reach_check::passesPresses(w, top)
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
