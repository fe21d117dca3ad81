#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QColor;

// Our pictures are SVG drawings under assets/images, named as the screens name their images
// ("assets/images/list_icon_refresh.png" is drawn from list_icon_refresh.svg). They are rendered
// at the device pixel ratio of the target, so they stay sharp at any display scale.
class OBSvgImage final {
public:
    // The resource that draws `image`, or empty when there is none. A light-theme picture that
    // was not drawn separately ("name_light") falls back to the dark one.
    static QString resourceFor(const QString& image);
    // The drawing's own size in logical pixels (empty when there is none).
    static QSize naturalSize(const QString& image);
    // `image` rendered into `size` logical pixels at `devicePixelRatio`; a null pixmap when the
    // image does not exist.
    static QPixmap render(const QString& image, const QSize& size, qreal devicePixelRatio);
    // The same, every opaque pixel painted in `color` (icons that take the colour of the text).
    static QPixmap tinted(const QString& image, const QSize& size, const QColor& color, qreal devicePixelRatio);
};
