#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

// The drop shadow of a card that floats over the window, drawn by a widget of its own just
// beneath the card. The shadow is rendered once per size of the card and then only copied:
// an effect on the card itself would render the card off screen and blur it again whenever
// anything under it repaints. It follows the card's place, size, visibility and stacking, and
// goes with it.
class OBCardShadow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBCardShadow)
public:
    OBCardShadow(QWidget* card, qreal blurRadius, QPointF offset, const QColor& colour);
    ~OBCardShadow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The card's rectangle in this widget.
    QRect cardRect() const;
    void follow();

    QWidget* m_card;
    qreal m_blurRadius;
    QPointF m_offset;
    QColor m_colour;
    int m_margin = 0;
    QImage m_shadow;
};
