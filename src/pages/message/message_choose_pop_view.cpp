/*
 * Draws the three filter rows and reports the one that is clicked. Painting and hit testing both
 * divide the height by kRowHeight, and the row number is the filter index that
 * MessageLogic::filterKey translates into a label. The current row is fixed at construction: a
 * click only calls the callback, and neither moves the highlight nor closes the pop-up.
 */
#include "pages/message/message_choose_pop_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/controls/color_ref.h"
#include "pages/message/message_logic.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"

namespace {
namespace message_choose_pop_view {

const ColorRef kBackground = ColorRef::key("COLOR_2A2E34_F7F9FB");
const ColorRef kHighlight = ColorRef::key("COLOR_393F48_E3EDF5");
const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kAccent = ColorRef::key("#COLOR_FCBD31_DD8A06");

}  // namespace message_choose_pop_view
}  // namespace

MessageChoosePopPage::MessageChoosePopPage(int current, std::function<void(int)> choose, QWidget* parent)
    : QWidget(parent), m_current(current), m_choose(std::move(choose))
{
    setObjectName(QStringLiteral("message_filter_pop"));
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
}

MessageChoosePopPage::~MessageChoosePopPage() = default;

void MessageChoosePopPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), message_choose_pop_view::kBackground.resolve());
    painter.setFont(ControlPaint::font(this, 14));
    for (int i = 0; i < 3; ++i) {
        // Rows lie directly below each other: row 1 covers y 30 to 59, and the three fill kHeight,
        // 90, exactly.
        const QRect row(0, i * kRowHeight, width(), kRowHeight);
        if (i == m_current) {
            painter.fillRect(row, message_choose_pop_view::kHighlight.resolve());
            // The check mark, 16 by 16 at the right.
            const QRectF box(row.right() - 26, row.top() + 7, 16, 16);
            QPainterPath tick;
            tick.moveTo(box.left() + 3, box.top() + 8);
            tick.lineTo(box.left() + 7, box.top() + 12);
            tick.lineTo(box.left() + 13, box.top() + 4);
            painter.setPen(QPen(message_choose_pop_view::kAccent.resolve(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(tick);
        }
        // The pen is set again for every row because drawing the tick has changed its width and
        // colour.
        painter.setPen(i == m_current ? message_choose_pop_view::kAccent.resolve() : message_choose_pop_view::kText.resolve());
        // The right side stays free for the tick: at width 100 the text ends at x 69 and the
        // tick's box starts at 73.
        painter.drawText(row.adjusted(12, 0, -30, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         Translator::tr(MessageLogic::filterKey(i)));
    }
}

void MessageChoosePopPage::mouseReleaseEvent(QMouseEvent* event)
{
    // Division gives the row, so y 45 is row 1. It rounds towards zero, which would make y -10 row
    // 0; the rect() test below rejects that.
    const int row = int(event->position().y()) / kRowHeight;
    // Qt delivers the release to the widget that was pressed even if the pointer has left it, so
    // dragging off the pop-up before letting go chooses nothing.
    if (event->button() == Qt::LeftButton && row >= 0 && row < 3 && rect().contains(event->position().toPoint()))
        m_choose(row);
}
