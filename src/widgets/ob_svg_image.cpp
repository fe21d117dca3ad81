/*
 * Turns a picture name into a built-in SVG resource and rasterises it for a logical size and pixel
 * ratio, keeping finished pixmaps in QPixmapCache. The other methods go through resourceFor, and
 * tinted recolours what render returns. A name without a drawing ends as an empty size or a null
 * pixmap, not as an error.
 */
#include "widgets/ob_svg_image.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {
namespace ob_svg_image {

// Holds every input that changes the pixels; one left out would let two different pictures share
// an entry. The tint is empty for a plain picture, which keeps it apart from its tinted forms.
QString cacheKey(const QString& resource, const QSize& size, qreal ratio, const QString& tint)
{
    return QStringLiteral("obsvg|%1|%2x%3|%4|%5")
        .arg(resource)
        .arg(size.width())
        .arg(size.height())
        .arg(ratio)
        .arg(tint);
}

}  // namespace ob_svg_image
}  // namespace

QString OBSvgImage::resourceFor(const QString& image)
{
    // In a member of a global class, where the macro's declaration of the initialiser belongs.
    static const bool assetsLoaded = [] {
        // Resources linked in from a static library may not register themselves, so this has to
        // run before the first QFile::exists below.
        Q_INIT_RESOURCE(controls_assets);
        return true;
    }();
    Q_UNUSED(assetsLoaded);
    if (image.isEmpty())
        return QString();
    if (image.startsWith(QLatin1String(":/")))
        return QFile::exists(image) ? image : QString();
    QString base = image;
    if (base.endsWith(QLatin1String(".png")) || base.endsWith(QLatin1String(".svg")))
        base.chop(4);
    // One drawing serves every density: "name@2x" is drawn from name.svg.
    if (base.endsWith(QLatin1String("@2x")) || base.endsWith(QLatin1String("@3x")))
        base.chop(3);
    if (!base.startsWith(QLatin1String("assets/")))
        base.prepend(QStringLiteral("assets/images/"));
    const QString resource = QStringLiteral(":/") + base + QStringLiteral(".svg");
    if (QFile::exists(resource))
        return resource;
    if (base.endsWith(QLatin1String("_light"))) {
        base.chop(6);
        const QString dark = QStringLiteral(":/") + base + QStringLiteral(".svg");
        if (QFile::exists(dark))
            return dark;
    }
    return QString();
}

QSize OBSvgImage::naturalSize(const QString& image)
{
    const QString resource = resourceFor(image);
    if (resource.isEmpty())
        return QSize();
    // The drawings are built in and never change: each is read for its size once, not at every
    // layout (a title button asks at each size hint, the login artwork twice per layout).
    thread_local QHash<QString, QSize> sizes;
    const auto known = sizes.constFind(resource);
    if (known != sizes.cend())
        return *known;
    const QSize size = QSvgRenderer(resource).defaultSize();
    sizes.insert(resource, size);
    return size;
}

QPixmap OBSvgImage::render(const QString& image, const QSize& size, qreal devicePixelRatio)
{
    const QString resource = resourceFor(image);
    if (resource.isEmpty() || size.isEmpty())
        return QPixmap();
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QString key = ob_svg_image::cacheKey(resource, size, ratio, QString());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // The pixmap is sized in device pixels but painted in logical ones once its ratio is set: 16 x
    // 16 at 1.5 gives 24 x 24 pixels, still drawn into a 16 x 16 rectangle.
    pixmap = QPixmap((QSizeF(size) * ratio).toSize());
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(ratio);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap OBSvgImage::tinted(const QString& image, const QSize& size, const QColor& color, qreal devicePixelRatio)
{
    const QString resource = resourceFor(image);
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QString key = ob_svg_image::cacheKey(resource, size, ratio, color.name(QColor::HexArgb));
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = render(image, size, ratio);
    if (pixmap.isNull())
        return pixmap;
    // The pixmap may share its data with render's cache entry. Painting on it detaches a copy, so
    // the cached plain picture keeps its colours.
    QPainter painter(&pixmap);
    // SourceIn scales the fill by the alpha already there: clear pixels stay clear and soft edges
    // stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), color);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
