/*
 * Turns painting calls into lists of texts, lines, rectangles, paths and ellipses that a test can
 * search, without producing pixels. A QPainter opened on the recorder gets its engine from
 * paintEngine(), hands it state changes through updateState(), then sends the drawing calls. The
 * engine keeps the last transform, pen and brush and appends shapes in device coordinates to the
 * recorder's public lists. The query methods at the end search those lists by text or colour.
 * Pixmaps and images leave no record.
 */
#include "paint_recorder.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>

class PaintRecordingEngine final : public QPaintEngine {
public:
    // AllFeatures tells QPainter not to emulate anything, so shapes arrive untransformed and this
    // engine has to map them itself.
    explicit PaintRecordingEngine(PaintRecorder& recorder)
        : QPaintEngine(QPaintEngine::AllFeatures),
          m_recorder(recorder)
    {
    }

    // Resets only the drawing state. The recorder's lists stay, so several painters in a row add
    // to the same record.
    bool begin(QPaintDevice*) override
    {
        m_transform = QTransform();
        m_pen = QPen();
        m_brush = QBrush();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged dirty are copied; the others keep the value from an earlier call.
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect = m_transform.mapRect(rects[i]);
            if (filled())
                m_recorder.fills.append({rect, m_brush.color()});
            // The outline goes through drawPath() with the unmapped rectangle, because drawPath()
            // applies the transform itself. With a brush set too, the rectangle appears both in
            // fills and as a filled path.
            if (stroked()) {
                QPainterPath path;
                path.addRect(rects[i]);
                drawPath(path);
            }
        }
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            if (stroked())
                m_recorder.lines.append({m_transform.map(lines[i]), m_pen.color()});
        }
    }

    void drawPath(const QPainterPath& path) override
    {
        PaintRecorder::Path record;
        record.polygons = path.toSubpathPolygons(m_transform);
        if (stroked()) {
            record.stroke = m_pen.color();
            record.strokeWidth = m_pen.widthF();
        }
        if (filled())
            record.fill = m_brush.color();
        m_recorder.paths.append(record);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode)
            path.closeSubpath();
        // A polyline is open and must not be filled, so the brush is hidden from drawPath(). It
        // has to be put back afterwards, since QPainter sends the brush again only when it
        // changes.
        const QBrush brush = m_brush;
        if (mode == PolylineMode)
            m_brush = Qt::NoBrush;
        drawPath(path);
        m_brush = brush;
    }

    void drawEllipse(const QRectF& rect) override
    {
        // Keeps the mapped bounding box and the fill; without a brush the colour is an invalid
        // QColor. The pen is not recorded.
        m_recorder.ellipses.append({m_transform.mapRect(rect), filled() ? m_brush.color() : QColor()});
    }

    void drawTextItem(const QPointF& baseline, const QTextItem& item) override
    {
        const QFont font = item.font();
        const QFontMetricsF metrics(font);
        const QPointF at = m_transform.map(baseline);
        // Qt passes the baseline, so the top edge is found by subtracting the font's ascent.
        const QPointF topLeft(at.x(), at.y() - metrics.ascent());
        const double width = metrics.horizontalAdvance(item.text());
        // A text that mixes scripts reaches the engine in runs, one per font (Latin digits, then a
        // Chinese colon from a fallback font): a run that goes on where the last one ended, on the
        // same baseline and in the same colour, belongs to the same text.
        if (!m_recorder.texts.isEmpty()) {
            PaintRecorder::Text& last = m_recorder.texts.last();
            if (last.color == m_pen.color() && std::abs(last.topLeft.x() + last.width - at.x()) < 0.5
                && std::abs(last.baseline - at.y()) < 0.01 && last.pixelSize == font.pixelSize()) {
                last.text += item.text();
                // Measured from the first run's left edge, so a small gap is included: a run at 10
                // of width 14, continued at 24.3 by one of width 5, gives 19.3.
                last.width = at.x() + width - last.topLeft.x();
                return;
            }
        }
        m_recorder.texts.append({item.text(), topLeft, width, m_pen.color(), font.pixelSize(), at.y()});
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

private:
    bool filled() const { return m_brush.style() != Qt::NoBrush; }
    bool stroked() const { return m_pen.style() != Qt::NoPen; }

    // Not owned: the recorder owns this engine and so outlives it.
    PaintRecorder& m_recorder;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
};

QRectF PaintRecorder::Text::rect() const
{
    // The height is a nominal 1, not the glyph height; only the position and width are meaningful.
    return QRectF(topLeft, QSizeF(width, 1));
}

QRectF PaintRecorder::Path::bounds() const
{
    QRectF result;
    for (const QPolygonF& polygon : polygons)
        result = result.isNull() ? polygon.boundingRect() : result.united(polygon.boundingRect());
    return result;
}

PaintRecorder::PaintRecorder(QSize size, double ratio)
    : m_size(size),
      m_ratio(ratio),
      m_engine(std::make_unique<PaintRecordingEngine>(*this))
{
}

PaintRecorder::~PaintRecorder() = default;

QPaintEngine* PaintRecorder::paintEngine() const
{
    return m_engine.get();
}

int PaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Millimetres at 96 dpi in integer arithmetic, as 25.4 / 96 equals 254 / 960. It must
        // agree with the dpi reported below.
        return m_size.width() * 254 / 960;
    case PdmHeightMM:
        return m_size.height() * 254 / 960;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        // Truncates a fractional ratio, 1.5 to 1; the scaled metric below carries the fraction as
        // a fixed-point integer.
        return static_cast<int>(m_ratio);
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(m_ratio * devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

// Returns the earliest drawn match, or a default Text when there is none.
PaintRecorder::Text PaintRecorder::textStarting(const QString& prefix) const
{
    for (const Text& text : texts) {
        if (text.text.startsWith(prefix))
            return text;
    }
    return {};
}

QList<PaintRecorder::Text> PaintRecorder::textsOf(const QString& wanted) const
{
    QList<Text> result;
    for (const Text& text : texts) {
        if (text.text == wanted)
            result.append(text);
    }
    return result;
}

// Matches the outline colour only, not the fill.
QList<PaintRecorder::Path> PaintRecorder::pathsIn(const QColor& color) const
{
    QList<Path> result;
    for (const Path& path : paths) {
        if (path.stroke == color)
            result.append(path);
    }
    return result;
}

// Covers only rectangles drawn through drawRects(); filled polygons and other paths are in paths.
// QColor equality also compares the colour spec, so an HSV colour does not match its RGB
// equivalent.
QList<QRectF> PaintRecorder::fillsIn(const QColor& color) const
{
    QList<QRectF> result;
    for (const Fill& fill : fills) {
        if (fill.color == color)
            result.append(fill.rect);
    }
    return result;
}
