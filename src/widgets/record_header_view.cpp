/*
 * Paints a table header whose sections carry a title, an image or both, and tells how wide each
 * section has to be. Titles and alignments come from the model, the images from a callback. The
 * geometry is worked out in place, which serves painting as well as titleRect and imageRect, so
 * the reported rectangles match the drawn ones. Whether a title breaks over lines is decided by
 * wraps from the room that titleRoom leaves beside padding and image.
 */
#include "widgets/record_header_view.h"

#include <algorithm>
#include <utility>

#include <QPainter>

#include "common/sort_code.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

RecordHeaderView::Image RecordHeaderView::sortIcon(int current, int odd)
{
    return {SortCode::iconOf(current, odd), kSortIconWidth};
}

RecordHeaderView::RecordHeaderView(const Look& look, ImageOf imageOf, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_look(look), m_imageOf(std::move(imageOf))
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // Sections cannot be dragged; their widths change only by code, which can ask neededWidth or
    // oneLineWidth.
    setSectionResizeMode(QHeaderView::Fixed);
    setStretchLastSection(false);
    // Lifts the style's own minimum, which would widen narrow columns.
    setMinimumSectionSize(1);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

RecordHeaderView::~RecordHeaderView() = default;

// Only repaints. Section widths stay as they are, so an owner that sized them by neededWidth has
// to do it again when the images differ in width.
void RecordHeaderView::setImageOf(ImageOf imageOf)
{
    m_imageOf = std::move(imageOf);
    viewport()->update();
}

void RecordHeaderView::setPadding(int padding)
{
    if (m_look.padding == padding)
        return;
    m_look.padding = padding;
    viewport()->update();
}

RecordHeaderView::Image RecordHeaderView::imageOf(int section) const
{
    return m_imageOf ? m_imageOf(section) : Image{};
}

QRect RecordHeaderView::titleRect(int section) const
{
    return place(QRect(sectionViewportPosition(section), 0, sectionSize(section), viewport()->height()), section).title;
}

QRect RecordHeaderView::imageRect(int section) const
{
    return place(QRect(sectionViewportPosition(section), 0, sectionSize(section), viewport()->height()), section).image;
}

int RecordHeaderView::neededWidth(int section) const
{
    return widthFor(section, m_look.wrap);
}

int RecordHeaderView::oneLineWidth(int section) const
{
    return widthFor(section, false);
}

// One line is the upper bound; with `mayWrap` each cut between two words is tried, and the wider
// half counts. With words of 40, 30 and 50 and spaces of 4, one line takes 128, the cuts take
// max(40, 84) = 84 and max(74, 50) = 74, so 74 is used.
int RecordHeaderView::widthFor(int section, bool mayWrap) const
{
    const QString title = model() ? model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    const Image image = imageOf(section);
    // The gap counts only where image and title both exist.
    const int imageSpace = image.path.isEmpty() ? 0 : image.width + (title.isEmpty() ? 0 : kImageGap);
    const QFontMetrics metrics(titleFont());
    int text = metrics.horizontalAdvance(title);
    if (mayWrap) {
        // The narrowest cut between words into two lines; the header has room for two.
        const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype cut = 1; cut < words.size(); ++cut) {
            const int first = metrics.horizontalAdvance(words.mid(0, cut).join(QLatin1Char(' ')));
            const int second = metrics.horizontalAdvance(words.mid(cut).join(QLatin1Char(' ')));
            text = std::min(text, std::max(first, second));
        }
    }
    // The title's box loses a pixel at its bottom line, and word wrapping may ask for one more.
    return text == 0 && imageSpace == 0 ? 0 : 2 * m_look.padding + imageSpace + text + 2;
}

// Judges by the present section widths, so it has to be asked after they are set.
bool RecordHeaderView::anyTitleWraps() const
{
    if (!model())
        return false;
    for (int section = 0; section < count(); ++section) {
        if (isSectionHidden(section))
            continue;
        const QString title = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (wraps(title, titleRoom(section, sectionSize(section))))
            return true;
    }
    return false;
}

// At a width of 80 with padding 4, an image of 10 and, say, a gap of 2, the title has 80 - 8 - 12
// = 60. Never below 0, however narrow the section.
int RecordHeaderView::titleRoom(int logicalIndex, int width) const
{
    const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                                  : QString();
    const Image image = imageOf(logicalIndex);
    const int imageSpace = image.path.isEmpty() ? 0 : image.width + (title.isEmpty() ? 0 : kImageGap);
    return qMax(0, width - 2 * m_look.padding - imageSpace);
}

QFont RecordHeaderView::titleFont() const
{
    return ControlPaint::font(this, m_look.textSize);
}

RecordHeaderView::Placement RecordHeaderView::place(const QRect& rect, int logicalIndex) const
{
    const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                                  : QString();
    const auto align = Qt::Alignment(
        model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt() : 0);
    const Image image = imageOf(logicalIndex);
    // The last pixel row stays free for the line that paintEvent draws at the bottom.
    const QRect inner = rect.adjusted(m_look.padding, 0, -m_look.padding, -1);
    int imageHeight = 0;
    if (!image.path.isEmpty()) {
        const QSize natural = OBSvgImage::naturalSize(image.path);
        // Keeps the image's proportions at the wanted width: a natural 8 x 12 shown 6 wide is 12 *
        // 6 / 8 = 9 high. An image without a natural size gets a square.
        imageHeight = natural.isEmpty() ? image.width : natural.height() * image.width / qMax(1, natural.width());
    }
    const int imageSpace = image.path.isEmpty() ? 0 : image.width + (title.isEmpty() ? 0 : kImageGap);
    const QFontMetrics metrics(titleFont());
    const int room = titleRoom(logicalIndex, rect.width());
    // A wrapped title is as wide as its broken lines, not as the whole room, so the image stands
    // close beside it.
    const int textWidth = wraps(title, room) ? metrics.boundingRect(QRect(0, 0, room, inner.height()),
                                                                    Qt::AlignLeft | Qt::TextWordWrap, title).width()
                                             : metrics.horizontalAdvance(title);
    const int titleWidth = qMin(textWidth, room);
    // Title and image stand together at the side the column's values stand.
    const int used = titleWidth + imageSpace;
    int left = inner.left();
    // QRect::right() is the last pixel inside, hence the + 1 to reach the edge.
    if (align & Qt::AlignRight)
        left = inner.right() + 1 - used;
    else if (align & Qt::AlignHCenter)
        left = inner.left() + (inner.width() - used) / 2;
    Placement p;
    p.title = QRect(left, inner.top(), titleWidth, inner.height());
    // The image is set against the right end of the used width, which leaves the gap between it
    // and the title.
    if (!image.path.isEmpty())
        p.image = QRect(left + used - image.width, inner.top() + (inner.height() - imageHeight) / 2, image.width,
                        imageHeight);
    return p;
}

bool RecordHeaderView::wraps(const QString& title, int room) const
{
    // Only between words: a word wider than the room would run into the next column, so such a
    // title stays on one line and is cut short instead.
    if (!m_look.wrap)
        return false;
    const QFontMetrics metrics(titleFont());
    if (metrics.horizontalAdvance(title) <= room)
        return false;
    // With a room of 60, words of 40 and 50 wrap, while a title with a word of 70 does not.
    for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > room)
            return false;
    return true;
}

void RecordHeaderView::paintEvent(QPaintEvent* event)
{
    {
        // This painter has to end before the base class runs, since QHeaderView opens its own on
        // the same viewport and a widget takes one active painter at a time.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), m_look.background.resolve());
    }
    QHeaderView::paintEvent(event);
    // The lines come last, as each section fills its whole rectangle and would cover them.
    QPainter painter(viewport());
    const QColor line = m_look.line.resolve();
    if (m_look.lineAbove)
        painter.fillRect(QRect(0, 0, viewport()->width(), 1), line);
    painter.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), line);
}

void RecordHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The base class uses one painter for the sections, so font and pen must not leak into the
    // next.
    painter->save();
    painter->fillRect(rect, m_look.background.resolve());
    const Placement p = place(rect, logicalIndex);
    const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                                  : QString();
    const auto align = Qt::Alignment(
        model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt() : 0);
    const QFont font = titleFont();
    painter->setFont(font);
    painter->setPen(m_look.title.resolve());
    const bool wrap = wraps(title, p.title.width());
    // Only the horizontal part of the model's alignment is used; vertically the title is always
    // centred.
    const int flags = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | (wrap ? Qt::TextWordWrap : 0);
    // A title cut only where it does not fit: the eliding measure counts side bearings and would
    // cut a title that fits its own advance exactly.
    const QFontMetrics metrics(font);
    const bool fits = wrap || metrics.horizontalAdvance(title) <= p.title.width();
    const QString shown = fits ? title : metrics.elidedText(title, Qt::ElideRight, p.title.width());
    painter->drawText(p.title, flags, shown);
    if (!p.image.isNull()) {
        // Rendered at the placed size and the screen's pixel ratio, so the image stays sharp on
        // high-density screens.
        const QPixmap pixmap = OBSvgImage::render(imageOf(logicalIndex).path, p.image.size(), devicePixelRatioF());
        painter->drawPixmap(p.image.topLeft(), pixmap);
    }
    painter->restore();
}
