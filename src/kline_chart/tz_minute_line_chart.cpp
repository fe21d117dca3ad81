/*
 * Holds the bundle, its range and the pointer state of the minute chart and paints three stacked
 * panes from them. setParamInfo() is the one place where the range follows new data; pointer
 * events change only the hover fields and ask for a repaint. Each paint event builds short-lived
 * pane painters from one shared input, so the panes agree on bands, time zone and cross line
 * position.
 */
#include "kline_chart/tz_minute_line_chart.h"

#include <algorithm>
#include <cmath>

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "kline_chart/chart_pane_heights.h"
#include "kline_chart/minute_chart_texts.h"
#include "kline_chart/minute_pane_input.h"
#include "kline_chart/tz_minute_line_chart_painter.h"
#include "kline_chart/tz_rsi_chart_painter.h"
#include "kline_chart/tz_vol_chart_painter.h"
#include "widgets/theme_role.h"

// m_range is computed from the still empty m_paramInfo. This relies on the header declaring
// m_paramInfo before m_range, as members are initialised in that order.
TZMinuteLineChart::TZMinuteLineChart(const MinuteChartOptions& options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
    , m_range(MinuteChartGeometry::range(m_paramInfo, options.paddingRatio))
{
    setObjectName(QStringLiteral("minute_chart"));
    ThemeRole::set(this, ThemeRole::page);
    setAttribute(Qt::WA_StyledBackground);
    // Without tracking, Qt sends move events only while a button is held, and the cross line would
    // not follow a plain hover.
    setMouseTracking(true);
    // Rounded up, so that the integer minimum never falls below the computed one: 310.5 becomes
    // 311.
    setMinimumHeight(int(std::ceil(ChartPaneHeights::least(options.volHeight, options.rsiHeight))));
}

TZMinuteLineChart::~TZMinuteLineChart() = default;

void TZMinuteLineChart::setParamInfo(MinuteChartParamInfo info)
{
    m_paramInfo = std::move(info);
    // Must follow the assignment above, as it reads the new bundle.
    m_range = MinuteChartGeometry::range(m_paramInfo, m_options.paddingRatio);
    update();
}

void TZMinuteLineChart::setTimeZone(const QTimeZone& zone)
{
    m_zone = zone;
    update();
}

MinutePaneRects TZMinuteLineChart::paneRects() const
{
    return MinuteChartGeometry::paneRects(QSizeF(size()), m_options.volHeight, m_options.rsiHeight);
}

MinuteBands TZMinuteLineChart::bands() const
{
    QFont axisFont = font();
    // The pane painters draw their axis texts at size 14 too; a change on one side alone would
    // make the bands too narrow or too wide.
    axisFont.setPixelSize(14);
    const QFontMetricsF metrics(axisFont);
    const auto widest = [&metrics](const QStringList& texts) {
        double result = 0;
        for (const QString& text : texts)
            result = std::max(result, metrics.horizontalAdvance(text));
        return result;
    };
    QStringList left;
    QStringList right = MinuteChartTexts::volumeAxis(m_range.maxVol);
    // Without a price range the left list stays empty, so its widest text is 0, and the right band
    // is measured from the volume figures alone.
    if (m_range.price) {
        left = MinuteChartTexts::priceAxis(*m_range.price, m_paramInfo.decimals);
        right += MinuteChartTexts::percentAxis(m_range.price->maxPercent);
    }
    return MinuteChartGeometry::bands(widest(left), widest(right));
}

void TZMinuteLineChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass with its own paintEvent() has to draw the styled background itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    const MinuteChartParamInfo* info = &m_paramInfo;
    // The input points at m_paramInfo rather than copying it, so the painters built from it must
    // not outlive this call.
    const MinutePaneInput input{info, m_isHover, m_hoverX, {}, m_zone, bands()};
    const MinutePaneRects rects = paneRects();

    TZMinuteLinePainter price(input, m_range.price, m_options.showChange);
    painter.save();
    // The price pane is clipped but not translated: its painter draws from the widget's own
    // origin.
    painter.setClipRect(rects.price);
    price.paint(painter, rects.price.size());
    painter.restore();

    TZVolPainter volume(input, m_range.maxVol);
    painter.save();
    // Translating comes first, because the clip rectangle below is given in the pane's own
    // coordinates.
    painter.translate(rects.volume.topLeft());
    painter.setClipRect(QRectF(QPointF(), rects.volume.size()));
    volume.paint(painter, rects.volume.size());
    painter.restore();

    TZRSIPainter rsi(input);
    painter.save();
    painter.translate(rects.rsi.topLeft());
    painter.setClipRect(QRectF(QPointF(), rects.rsi.size()));
    rsi.paint(painter, rects.rsi.size());
    painter.restore();
}

void TZMinuteLineChart::enterEvent(QEnterEvent* event)
{
    // Entering does not hold the pointer at the width; the first move does.
    m_isHover = true;
    m_hoverX = event->position().x();
    update();
}

void TZMinuteLineChart::mouseMoveEvent(QMouseEvent* event)
{
    const double x = event->position().x();
    // While a button is held, moves also arrive from outside the widget. With a width of 600, an x
    // of 640 is held at 600.
    m_hoverX = x >= width() ? width() : x;
    update();
}

void TZMinuteLineChart::leaveEvent(QEvent*)
{
    // m_hoverX keeps its last value; m_isHover alone says whether it counts.
    m_isHover = false;
    update();
}
