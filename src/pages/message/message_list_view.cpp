/*
 * Paints the rows of the notice list and answers which part of a row a point falls in. For each
 * row paint fetches the notice through the callback given at construction, so the delegate holds
 * no data of its own. Both paint and inSelectArea take the title's place from titleRect, which
 * keeps the tappable area in step with what is drawn. The selection mark is a static function
 * because the toolbar draws the same one.
 */
#include "pages/message/message_list_view.h"

#include <QPainter>
#include <QPainterPath>

#include "common/controls/color_ref.h"
#include "pages/message/message_logic.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"

namespace {
namespace message_list_view {

// Tops are measured from the row's top and must fit kRowHeight, 112: the first line covers 12 to
// 36, the preview 42 to 82 and the time 84 to 104, with the dividing line on the last pixel row.
constexpr int kInset = 20;
constexpr int kMark = 15;
constexpr int kFirstLineTop = 12;
constexpr int kFirstLineHeight = 24;
constexpr int kPreviewTop = 42;
constexpr int kPreviewHeight = 40;
constexpr int kTimeTop = 84;
constexpr int kTimeHeight = 20;
constexpr int kBadgePad = 6;

const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kDim = ColorRef::key("COLOR_8D9CAC_666666");
const ColorRef kLine = ColorRef::key("COLOR_292D32_EEF1F3");
const ColorRef kAccent = ColorRef::key("#COLOR_FCBD31_DD8A06");
const ColorRef kReadBadge = ColorRef::key("COLOR_2A2E34_F7F9FB");
const ColorRef kUnreadBadge = ColorRef::key("COLOR_3A3529_F9F0E5");
const ColorRef kReadText = ColorRef::key("COLOR_8D9CAC_555555");

// Used both to measure and to draw the title; with two different fonts the title would be cut
// short or the badge and select area misplaced.
QFont titleFont(const QWidget* view)
{
    QFont font = ControlPaint::font(view, 16);
    font.setWeight(QFont::Medium);
    return font;
}

QRect titleRect(const QWidget* view, const QRect& row, const MessageInfo& info)
{
    const int left = row.left() + kInset + kMark + 8;
    // Of the width, 60 pixels are held back for the badge. In a row 500 wide starting at 0, the
    // title begins at 43 and gets at most 377, so it ends at 419; the badge starts at 429, which
    // leaves it 51 pixels before the inset. A very narrow row gives 0 instead of a negative width.
    const int room = qMax(0, row.width() - 2 * kInset - kMark - 8 - 60);
    // A short title takes only its own width, so the badge follows right behind it.
    const int width = qMin(room, QFontMetrics(titleFont(view)).horizontalAdvance(info.noticeName));
    return QRect(left, row.top() + kFirstLineTop, width, kFirstLineHeight);
}

}  // namespace message_list_view
}  // namespace

MessageListPage::MessageListPage(std::function<const MessageInfo*(int row)> noticeAt, QObject* parent)
    : QStyledItemDelegate(parent), m_noticeAt(std::move(noticeAt))
{
}

MessageListPage::~MessageListPage() = default;

QSize MessageListPage::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), kRowHeight);
}

bool MessageListPage::inSelectArea(const QWidget* view, const QRect& row, const MessageInfo& info, const QPoint& point)
{
    const QRect title = message_list_view::titleRect(view, row, info);
    // QRect::right() is the last pixel inside, hence the + 1. The height is 12 + 24 + 4 = 40,
    // ending just above the preview at 42. The badge lies outside, and with an empty title the
    // mark and the gap beside it still count.
    const QRect area(row.left(), row.top(), title.right() - row.left() + 1, message_list_view::kFirstLineTop + message_list_view::kFirstLineHeight + 4);
    return area.contains(point);
}

void MessageListPage::paintMark(QPainter& painter, const QRect& box, bool selected)
{
    // The caller's pen, brush and render hints must survive this call, so they are saved here and
    // restored at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the edges in by half a pixel centres the 1-pixel outline on whole pixels; a 15 by 15
    // box becomes 14 by 14, starting at 0.5.
    const QRectF r = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(message_list_view::kAccent.resolve());
        painter.drawRoundedRect(r, 2, 2);
        // The tick's corners are fractions of the box, so it scales with the size passed in.
        QPainterPath tick;
        tick.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.52);
        tick.lineTo(r.left() + r.width() * 0.43, r.top() + r.height() * 0.72);
        tick.lineTo(r.left() + r.width() * 0.78, r.top() + r.height() * 0.30);
        painter.setPen(QPen(message_list_view::kReadBadge.resolve(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(message_list_view::kDim.resolve(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(r, 2, 2);
    }
    painter.restore();
}

void MessageListPage::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // No notice for this row means nothing is painted.
    const MessageInfo* info = m_noticeAt(index.row());
    if (!info)
        return;
    const QWidget* view = option.widget;
    const QRect row = option.rect;
    painter->save();

    // Centres the mark in the first line: 12 + (24 - 15) / 2 gives 16 below the row's top, as the
    // integer division drops the half.
    const QRect mark(row.left() + message_list_view::kInset, row.top() + message_list_view::kFirstLineTop + (message_list_view::kFirstLineHeight - message_list_view::kMark) / 2, message_list_view::kMark, message_list_view::kMark);
    paintMark(*painter, mark, info->isSelected);

    const QRect title = message_list_view::titleRect(view, row, *info);
    painter->setFont(message_list_view::titleFont(view));
    painter->setPen(message_list_view::kText.resolve());
    painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(painter->font()).elidedText(info->noticeName, Qt::ElideRight, title.width()));

    // Only the value 1 counts as read; any other is shown as unread.
    const bool read = info->isRead == 1;
    const QString badge = Translator::tr(read ? QStringLiteral("已读") : QStringLiteral("未读"));
    const QFont badgeFont = ControlPaint::font(view, 12);
    // Measured from the translated text, so the badge fits its label in each language.
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 2 * message_list_view::kBadgePad;
    const QRect badgeRect(title.right() + 10, title.top() + 3, badgeWidth, message_list_view::kFirstLineHeight - 6);
    painter->fillRect(badgeRect, (read ? message_list_view::kReadBadge : message_list_view::kUnreadBadge).resolve());
    painter->setFont(badgeFont);
    painter->setPen((read ? message_list_view::kReadText : message_list_view::kAccent).resolve());
    painter->drawText(badgeRect, Qt::AlignCenter, badge);

    // Two lines at most: the rectangle clips the rest.
    const QRect preview(row.left() + message_list_view::kInset, row.top() + message_list_view::kPreviewTop, row.width() - 2 * message_list_view::kInset, message_list_view::kPreviewHeight);
    painter->setFont(ControlPaint::font(view, 14));
    painter->setPen(message_list_view::kDim.resolve());
    painter->setClipRect(preview);
    painter->drawText(preview, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      MessageLogic::previewText(info->noticeContent));
    // The time line lies below the preview rectangle and would be clipped away if this stayed on.
    // It reuses the font and pen set for the preview.
    painter->setClipping(false);

    const QRect time(row.left() + message_list_view::kInset, row.top() + message_list_view::kTimeTop, row.width() - 2 * message_list_view::kInset, message_list_view::kTimeHeight);
    painter->drawText(time, Qt::AlignLeft | Qt::AlignVCenter, info->createtime);

    painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), message_list_view::kLine.resolve());
    painter->restore();
}
