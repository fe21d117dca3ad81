/*
 * Turns Qt's paint, pointer, wheel and pinch events into calls on a chart state, and draws that
 * state through a frame. The frame holds the data bundle and tells which pane lies under a point;
 * the handlers choose their action by that pane. Changes that touch the layout go through
 * rebuild(), which hands the bar count to the state and asks for a repaint, while plain pointer
 * moves only repaint. A press is remembered until its release, which decides between drag and tap.
 */
#include "kline_chart/tz_k_line_chart.h"

#include <cmath>

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include "common/color/theme_utils.h"
#include "kline_chart/chart_pane_heights.h"

namespace {
namespace tz_k_line_chart {

// A press becomes a drag once the pointer has moved this far along x; less is a tap.
constexpr double kDragSlop = 3;

}  // namespace tz_k_line_chart
}  // namespace

TZKLineChart::TZKLineChart(const Options& options, QWidget* parent)
    : QWidget(parent),
      m_options(options),
      m_frame(options.panes)
{
    setObjectName(QStringLiteral("k_line_chart"));
    // Without tracking, Qt sends moves only while a button is held, and the cross lines could not
    // follow a hovering pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    connect(&ThemeUtils::instance(), &ThemeUtils::themeApplied, this, [this] {
        m_frame.setColors(KLineChartColors::fromTheme());
        update();
    });
    // Texts (the box's labels) are looked up at paint time; a rebuild after a language change
    // only has to repaint.
    connect(&ThemeUtils::instance(), &ThemeUtils::rebuildRequested, this, [this] { update(); });
}

void TZKLineChart::setParamInfo(const KLineChartParamInfo& paramInfo)
{
    // The frame takes the bundle first, because rebuild() reads the bar count from it.
    m_frame.setParamInfo(paramInfo);
    rebuild();
}

QSize TZKLineChart::sizeHint() const
{
    const KLineChartPanes& panes = m_frame.panes();
    return QSize(static_cast<int>(m_options.width.value_or(600)),
                 static_cast<int>(std::ceil(m_options.candleHeight + panes.volHeight + panes.indexHeight)));
}

QSize TZKLineChart::minimumSizeHint() const
{
    const KLineChartPanes& panes = m_frame.panes();
    return QSize(100, static_cast<int>(std::ceil(ChartPaneHeights::least(panes.volHeight, panes.indexHeight))));
}

void TZKLineChart::rebuild()
{
    m_state.takeFirstWidth(m_options.width, window()->width());
    m_state.rebuild(m_frame.paramInfo().list.size());
    update();
}

bool TZKLineChart::event(QEvent* event)
{
    // The base class passes the other events on to the paint, mouse and wheel handlers below.
    if (event->type() != QEvent::NativeGesture)
        return QWidget::event(event);
    // Touchpad pinches over the lower panes zoom; the factor counts from the gesture's start.
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    const KLineChartFrame::Pane pane = m_frame.paneAt(gesture->position(), size());
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
        // The pane matters only where the pinch begins; the later steps ask isScale() instead.
        if (pane == KLineChartFrame::Pane::Volume || pane == KLineChartFrame::Pane::Index) {
            m_pinchFactor = 1;
            m_state.pinchStart();
        }
        break;
    case Qt::ZoomNativeGesture:
        if (m_state.isScale()) {
            // Qt reports each step as a change relative to the last one, so the steps multiply:
            // two of 0.1 give 1.21.
            m_pinchFactor *= 1 + gesture->value();
            if (m_state.pinchUpdate(m_pinchFactor))
                rebuild();
        }
        break;
    case Qt::EndNativeGesture:
        if (m_state.isScale())
            m_state.pinchEnd();
        break;
    default:
        break;
    }
    event->accept();
    return true;
}

void TZKLineChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_frame.paint(painter, size(), devicePixelRatioF(), m_state);
}

void TZKLineChart::hoverAt(QPointF pos)
{
    const KLineChartFrame::Pane pane = m_frame.paneAt(pos, size());
    const bool entered = pane != m_hoverPane;
    if (entered && pane == KLineChartFrame::Pane::None) {
        // Recorded before returning, so that the next move into a pane counts as entering it.
        m_hoverPane = pane;
        m_state.exit();
        update();
        return;
    }
    m_hoverPane = pane;
    if (pane == KLineChartFrame::Pane::Candle) {
        if (entered)
            m_state.candleEnter(pos.x(), width());
        else
            m_state.candleMove(pos.x());
    } else {
        if (entered)
            m_state.lowerEnter(pos.x());
        else
            m_state.lowerMove(pos.x());
    }
    if (entered)
        rebuild();
    else
        update();
}

void TZKLineChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    // A move with the left button down but no noted press is treated as hovering.
    if (!(event->buttons() & Qt::LeftButton) || !m_pressAt) {
        hoverAt(pos);
        return;
    }
    if (!m_state.isDrag()) {
        // Only x is measured, so a purely vertical move never starts a drag.
        if (std::abs(pos.x() - m_pressAt->x()) < tz_k_line_chart::kDragSlop)
            return;
        m_state.dragStart(m_pressPane == KLineChartFrame::Pane::Candle ? std::optional<double>(width())
                                                                        : std::nullopt);
        // Counting from the press point keeps the distance used up by the threshold: pressed at
        // 100 and moved to 104, the first step is 4, not 0.
        m_lastDragX = m_pressAt->x();
    }
    const double dx = pos.x() - m_lastDragX;
    m_lastDragX = pos.x();
    if (m_state.dragMove(dx))
        rebuild();
}

void TZKLineChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The pane is fixed at the press, so a drag keeps its kind even when the pointer crosses into
    // another pane.
    m_pressAt = event->position();
    m_pressPane = m_frame.paneAt(event->position(), size());
}

void TZKLineChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt)
        return;
    if (m_state.isDrag()) {
        // A drag that ends over the index pane is no tap; a tap needs both press and release
        // there.
        m_state.dragEnd();
    } else if (m_pressPane == KLineChartFrame::Pane::Index
               && m_frame.paneAt(event->position(), size()) == KLineChartFrame::Pane::Index) {
        m_state.tapIndex();
        rebuild();
    }
    // Clearing the press lets later moves hover again.
    m_pressAt.reset();
}

void TZKLineChart::wheelEvent(QWheelEvent* event)
{
    if (m_frame.paneAt(event->position(), size()) != KLineChartFrame::Pane::Candle) {
        // An ignored wheel event goes on to the parent widget, which may scroll with it.
        event->ignore();
        return;
    }
    event->accept();
    // Qt counts a wheel turned away from the user as positive; the zoom step takes it the other
    // way round.
    if (m_state.wheel(-event->angleDelta().y()))
        rebuild();
}

void TZKLineChart::leaveEvent(QEvent* event)
{
    // Coming back into the same pane then counts as entering again.
    m_hoverPane = KLineChartFrame::Pane::None;
    m_state.exit();
    update();
    QWidget::leaveEvent(event);
}
