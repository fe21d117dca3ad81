#pragma once

#include <memory>

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>

class PaintRecordingEngine;

// A paint device that writes down what a painter draws on it instead of setting pixels: texts
// with where they stand and their colour, filled rectangles, lines, paths and ellipses, all in
// the device's logical coordinates (the painter's transform applied). Tests read the records
// back and compare them with what a pane should draw.
class PaintRecorder final : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF topLeft;  // the baseline less the font's ascent
        double width = 0;
        QColor color;
        int pixelSize = 0;
        double baseline = 0;
        QRectF rect() const;
    };
    struct Fill {
        QRectF rect;
        QColor color;
    };
    struct Line {
        QLineF line;
        QColor color;
    };
    // A stroked or filled path (polylines, rounded boxes), as the polygons it is made of.
    struct Path {
        QList<QPolygonF> polygons;
        QColor stroke;  // invalid when not stroked
        QColor fill;    // invalid when not filled
        double strokeWidth = 0;
        QRectF bounds() const;
    };
    struct Ellipse {
        QRectF rect;
        QColor fill;
    };

    explicit PaintRecorder(QSize size, double ratio = 1);
    ~PaintRecorder() override;

    QPaintEngine* paintEngine() const override;

    QList<Text> texts;
    QList<Fill> fills;
    QList<Line> lines;
    QList<Path> paths;
    QList<Ellipse> ellipses;

    // The first text that starts with `prefix`; a text with an empty string when there is none.
    Text textStarting(const QString& prefix) const;
    // The texts whose string is `text`.
    QList<Text> textsOf(const QString& text) const;
    // The stroked paths in `color`.
    QList<Path> pathsIn(const QColor& color) const;
    // The filled rectangles in `color`.
    QList<QRectF> fillsIn(const QColor& color) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    double m_ratio;
    std::unique_ptr<PaintRecordingEngine> m_engine;
};
