/*
 * Paints a card's shadow from a sibling widget that reaches past the card by the same margin on
 * every side. An event filter on the card drives it: moves, resizes and restacking go to follow(),
 * and showing and hiding are mirrored. paintEvent() rebuilds the cached image only when the size
 * or the pixel ratio has changed.
 */
#include "widgets/ob_card_shadow.h"

#include <cmath>

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>

OBCardShadow::OBCardShadow(QWidget* card, qreal blurRadius, QPointF offset, const QColor& colour)
    : QWidget(card->parentWidget()), m_card(card), m_blurRadius(blurRadius), m_offset(offset), m_colour(colour)
{
    // One margin for all sides, wide enough for the blur plus the larger offset: a blur of 12 with
    // an offset of (0, 4) gives 16.
    m_margin = int(std::ceil(blurRadius + std::max(std::abs(offset.x()), std::abs(offset.y()))));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    card->installEventFilter(this);
    connect(card, &QObject::destroyed, this, [this] {
        // Deletion waits for the event loop, so the pointer is cleared first for any paint that
        // comes before it.
        m_card = nullptr;
        deleteLater();
    });
    follow();
    setVisible(card->isVisible());
}

OBCardShadow::~OBCardShadow() = default;

QRect OBCardShadow::cardRect() const
{
    return QRect(QPoint(m_margin, m_margin), m_card ? m_card->size() : QSize());
}

void OBCardShadow::follow()
{
    if (!m_card)
        return;
    setGeometry(m_card->geometry().adjusted(-m_margin, -m_margin, m_margin, m_margin));
    if (m_card->isVisible())
        stackUnder(m_card);
}

bool OBCardShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange: follow(); break;
        case QEvent::Show:
            follow();
            show();
            break;
        case QEvent::Hide: hide(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OBCardShadow::paintEvent(QPaintEvent*)
{
    if (!m_card || m_card->size().isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels: 200 by 100 at a ratio of 1.5 makes 300 by 150.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_shadow.size() != pixels || m_shadow.devicePixelRatio() != ratio) {
        // The look of a drop-shadow effect on the card, rendered once for this size: the card's
        // rectangle with the effect on it, drawn by a scene, then the rectangle cut out again.
        QGraphicsScene scene;
        QGraphicsRectItem* shape = scene.addRect(QRectF(QPointF(0, 0), QSizeF(m_card->size())), Qt::NoPen, Qt::black);
        auto* effect = new QGraphicsDropShadowEffect;
        effect->setBlurRadius(m_blurRadius);
        effect->setOffset(m_offset);
        effect->setColor(m_colour);
        shape->setGraphicsEffect(effect);
        m_shadow = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_shadow.setDevicePixelRatio(ratio);
        m_shadow.fill(Qt::transparent);
        QPainter painter(&m_shadow);
        // The scene's card sits at the origin, so starting the area at minus the margin puts it
        // exactly on cardRect().
        const QRectF area(-m_margin, -m_margin, width(), height());
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size())), area);
        // Clearing the card's rectangle keeps the shadow from showing through a translucent card.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(cardRect(), Qt::transparent);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_shadow);
}
