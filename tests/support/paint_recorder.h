#pragma once

#include <memory>
#include <optional>

#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QSize>
#include <QString>

class QWidget;

namespace reach_check {

// The part of `line` inside `rect` (Liang and Barsky); false when none is.
bool clipTo(const QRectF& rect, QLineF* line);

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

    TextRecordingEngine();

    QList<Drawn> drawn;
    QList<Stroke> strokes;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override;
    void drawLines(const QLine* lines, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawRects(const QRect* rects, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;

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

    std::optional<QRectF> clipBounds() const;
    QRectF clipped(const QRectF& rect) const;
    void line(const QLineF& logical);
    void rect(const QRectF& logical);
    void outline(QPolygonF shape, bool closed);
    void stroke(const QPolygonF& points, bool closed);
    void hideUnder(const QRectF& fill);
    void keep(QLineF line, qreal width, bool chartLine);
};

// A device as large as `widget`, at its resolution, that keeps the texts painted on it.
class TextRecorder final : public QPaintDevice {
public:
    explicit TextRecorder(const QWidget* widget);
    ~TextRecorder() override = default;
    Q_DISABLE_COPY_MOVE(TextRecorder)

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QList<TextRecordingEngine::Drawn>& drawn() const { return m_engine.drawn; }
    const QList<TextRecordingEngine::Stroke>& strokes() const { return m_engine.strokes; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    mutable TextRecordingEngine m_engine;
};

// The texts `top` and everything it holds draw, and their lines, on a device the size of `top`.
std::unique_ptr<TextRecorder> paintedWhole(QWidget* top);

}  // namespace reach_check
