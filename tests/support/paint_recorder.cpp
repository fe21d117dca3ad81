/*
 * Records what a widget paints as data instead of pixels: a render onto TextRecorder reaches its
 * engine, which turns the painter's calls into texts and line segments in device coordinates.
 * Rectangles, paths and polygons go through outline, lines and polylines straight to stroke, and
 * segments end in keep, which clips and stores them. Paint order matters, since an opaque fill
 * removes the strokes stored before it, not later ones. Pen, brush, transform and clip are read
 * from the active painter at each call. The lists are not cleared between renders.
 */
#include "support/paint_recorder.h"

#include <utility>

#include <QBrush>
#include <QFontMetricsF>
#include <QLine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRegion>
#include <QTextItem>
#include <QTransform>
#include <QWidget>
#include <QtGlobal>

namespace reach_check {

bool clipTo(const QRectF& rect, QLineF* line)
{
    // `from` and `to` are fractions of the line's length, narrowed edge by edge. For (0,0)-(10,0)
    // and a rect from x 2 to 6 around it, they become 0.2 and 0.6, which leaves (2,0)-(6,0).
    qreal from = 0;
    qreal to = 1;
    const qreal dx = line->dx();
    const qreal dy = line->dy();
    const qreal p[] = {-dx, dx, -dy, dy};
    const qreal q[] = {line->x1() - rect.left(), rect.right() - line->x1(), line->y1() - rect.top(), rect.bottom() - line->y1()};
    for (int i = 0; i < 4; ++i) {
        // A line parallel to this edge never crosses it: it is wholly outside or not limited by
        // it. Skipping it also avoids a division by zero.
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
    // Equal fractions pass, so a line that only touches the rect stays as a single point. On
    // false, `line` is unchanged.
    if (from > to)
        return false;
    *line = QLineF(line->pointAt(from), line->pointAt(to));
    return true;
}

// Claiming every feature makes QPainter pass its calls on rather than emulate what an engine
// lacks.
TextRecordingEngine::TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

void TextRecordingEngine::drawTextItem(const QPointF& at, const QTextItem& item)
{
    const QPainter* p = painter();
    const QTransform toDevice = p->deviceTransform();
    // `at` lies on the baseline: at y 20 with ascent 12 and descent 4, the box runs from 8 to 24.
    const QRectF rect = toDevice.mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
    // The ink is stored unclipped, so that a caller can measure it against the clip.
    const QRectF ink = toDevice.mapRect(QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(at));
    drawn.append({item.text(), rect, clipped(rect), ink, clipBounds()});
}

void TextRecordingEngine::drawLines(const QLine* lines, int count)
{
    for (int i = 0; i < count; ++i)
        line(QLineF(lines[i]));
}

void TextRecordingEngine::drawLines(const QLineF* lines, int count)
{
    for (int i = 0; i < count; ++i)
        line(lines[i]);
}

void TextRecordingEngine::drawRects(const QRect* rects, int count)
{
    for (int i = 0; i < count; ++i)
        rect(QRectF(rects[i]));
}

void TextRecordingEngine::drawRects(const QRectF* rects, int count)
{
    for (int i = 0; i < count; ++i)
        rect(rects[i]);
}

void TextRecordingEngine::drawPath(const QPainterPath& path)
{
    // The subpaths come back already mapped to the device, so outline must not map them again.
    for (const QPolygonF& part : path.toSubpathPolygons(painter()->deviceTransform()))
        outline(part, part.isClosed());
}

void TextRecordingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    // Only a polyline stays open and unfilled; in the other modes the points count as closed even
    // if the last does not repeat the first.
    const QPolygonF polygon = painter()->deviceTransform().map(QPolygonF(QList<QPointF>(points, points + count)));
    if (mode == PolylineMode)
        stroke(polygon, false);
    else
        outline(polygon, true);
}

void TextRecordingEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode)
{
    QList<QPointF> real;
    for (int i = 0; i < count; ++i)
        real.append(points[i]);
    drawPolygon(real.constData(), count, mode);
}

// What the painter's clip and the device's own let show, on the device; none where nothing
// clips.
std::optional<QRectF> TextRecordingEngine::clipBounds() const
{
    const QPainter* p = painter();
    std::optional<QRectF> clip;
    // The painter gives its clip in logical coordinates, the system clip is already on the device.
    // Both count by their bounding rects. Clips that do not meet give an empty rect, which is not
    // the same as no clip.
    if (p->hasClipping())
        clip = p->deviceTransform().mapRect(p->clipBoundingRect());
    if (const QRegion system = systemClip(); !system.isEmpty())
        clip = clip ? *clip & QRectF(system.boundingRect()) : QRectF(system.boundingRect());
    return clip;
}

// What of `rect` (on the device) the clips let show.
QRectF TextRecordingEngine::clipped(const QRectF& rect) const
{
    const std::optional<QRectF> clip = clipBounds();
    return clip ? rect & *clip : rect;
}

void TextRecordingEngine::line(const QLineF& logical)
{
    const QTransform toDevice = painter()->deviceTransform();
    stroke(QPolygonF{toDevice.map(logical.p1()), toDevice.map(logical.p2())}, false);
}

void TextRecordingEngine::rect(const QRectF& logical)
{
    // As a path, a rect keeps its true corners under a rotation and shares the fill and pen rules
    // of outline.
    QPainterPath path;
    path.addRect(logical);
    drawPath(path);
}

// The lines of a shape (on the device): its outline where a pen strokes it, its middle where
// it is filled thin. A shape filled opaque hides the lines drawn before it under it.
void TextRecordingEngine::outline(QPolygonF shape, bool closed)
{
    const QBrush& brush = painter()->brush();
    // This runs before the shape's own outline is stored, which would otherwise be hidden by its
    // own fill.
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
    // A fill 200 wide and 1 high at y 10 passes and leaves a line at y 10.5 of width 1. A side of
    // exactly kThin still passes.
    if (painter()->brush().style() == Qt::NoBrush || painter()->brush().color().alpha() == 0 || shape.size() < 2 || qMin(bounds.width(), bounds.height()) > kThin)
        return;
    const bool across = bounds.width() >= bounds.height();
    const QPointF c = bounds.center();
    const QLineF middle = across ? QLineF(bounds.left(), c.y(), bounds.right(), c.y()) : QLineF(c.x(), bounds.top(), c.x(), bounds.bottom());
    keep(middle, across ? bounds.height() : bounds.width(), false);
}

// The segments of `points` (on the device), a line the pen draws.
void TextRecordingEngine::stroke(const QPolygonF& points, bool closed)
{
    if (painter()->pen().style() == Qt::NoPen || painter()->pen().color().alpha() == 0)
        return;
    // A pen of width 0 is cosmetic and still draws one pixel.
    const qreal width = qMax<qreal>(1, painter()->pen().widthF());
    const bool chart = !closed && points.size() >= 3;
    for (qsizetype i = 1; i < points.size(); ++i)
        keep(QLineF(points.at(i - 1), points.at(i)), width, chart);
}

// Takes out of the lines drawn so far what lies under `fill`, painted over them: across or
// down the part inside it, a slanted line where it lies inside whole.
void TextRecordingEngine::hideUnder(const QRectF& fill)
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
        // The comparison is strict: a line right on the fill's edge stays, such as a border shared
        // with the panel beside it.
        const bool under = across ? (at > fill.top() && at < fill.bottom()) : (at > fill.left() && at < fill.right());
        if (!under || fillTo <= from || fillFrom >= to) {
            kept.append(stroke);
            continue;
        }
        // A line from 0 to 100 under a fill from 30 to 60 leaves 0 to 30 and 60 to 100. Rests of
        // half a pixel or less, or of negative length where the fill reaches past an end, are
        // dropped.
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
void TextRecordingEngine::keep(QLineF line, qreal width, bool chartLine)
{
    // A level or upright line has bounds without area, and intersecting those gives nothing;
    // growing them by the width prevents that.
    const QRectF clip = clipped(QRectF(line.p1(), line.p2()).normalized().adjusted(-width, -width, width, width));
    if (clipTo(clip, &line))
        strokes.append({line, width, chartLine});
}

// Size and resolution are copied here, so resizing the widget later does not change the device.
TextRecorder::TextRecorder(const QWidget* widget)
    : m_size(widget->size()), m_dpiX(widget->logicalDpiX()), m_dpiY(widget->logicalDpiY())
{
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Pixels to millimetres: 960 pixels at 96 dpi make 254.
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
        // A ratio of 1 keeps recorded coordinates in the widget's own pixels, even on a
        // high-density screen.
        return 1;
    case PdmDevicePixelRatioScaled:
        // The scaled ratio is the ratio times Qt's fixed factor, so for 1 it is the factor itself.
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

std::unique_ptr<TextRecorder> paintedWhole(QWidget* top)
{
    auto recorder = std::make_unique<TextRecorder>(top);
    // Without DrawWindowBackground in the flags, the background of `top` itself is not painted and
    // hides no lines.
    top->render(recorder.get(), QPoint(), QRegion(top->rect()), QWidget::DrawChildren);
    return recorder;
}

}  // namespace reach_check
