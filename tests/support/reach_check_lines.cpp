#include "support/reach_check.h"

// Texts drawn over one another, and texts a line runs through or touches.

#include <memory>

#include <QLineF>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include "support/paint_recorder.h"
#include "support/reach_check_sight.h"

namespace {
namespace reach_check_lines {

using namespace reach_check;

// Lines of one text may touch where a font's leading is negative; two texts over each other
// overlap by more.
constexpr int kOverlapTolerance = 3;
// A text closer than this to a frame's side or a line touches it; a frame's side runs past the
// text's glyphs at both ends by kPast at least (a caret or an underline does not).
constexpr qreal kTouch = 1.5;
constexpr qreal kPast = 2;

// The texts `widget` paints itself (what it holds aside) that lie over one another by more than a
// few pixels each way, as "a" over "b".
QStringList overlapsIn(QWidget* widget)
{
    QStringList faults;
    TextRecorder recorder(widget);
    widget->render(&recorder, QPoint(), QRegion(widget->rect()), QWidget::RenderFlags());
    QList<TextRecordingEngine::Drawn> texts;
    const QRectF seen(widget->rect());
    for (const TextRecordingEngine::Drawn& text : recorder.drawn()) {
        const QRectF shown = text.shown & seen;
        if (!text.text.trimmed().isEmpty() && shown.width() > kOverlapTolerance && shown.height() > kOverlapTolerance)
            texts.append({text.text, text.rect, shown, text.ink, text.clip});
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF common = texts[i].shown & texts[j].shown;
            if (common.width() > kOverlapTolerance && common.height() > kOverlapTolerance) {
                faults << QStringLiteral("%1: \"%2\" and \"%3\" drawn over each other (%4x%5 px)")
                              .arg(controlName(widget), texts[i].text, texts[j].text)
                              .arg(qRound(common.width()))
                              .arg(qRound(common.height()));
            }
        }
    }
    return faults;
}

}  // namespace reach_check_lines
}  // namespace

QStringList overlappingTexts(QWidget* top)
{
    QStringList faults;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        if (widget->isWindow() && widget != top)
            continue;
        if (reach_check::shownIn(widget, top) && !widget->size().isEmpty())
            faults << reach_check_lines::overlapsIn(widget);
    }
    return faults;
}

QStringList textsOnLines(QWidget* top)
{
    QStringList faults;
    const std::unique_ptr<reach_check::TextRecorder> recorder = reach_check::paintedWhole(top);
    for (const reach_check::TextRecordingEngine::Drawn& text : recorder->drawn()) {
        // A text scrolled partly out of sight is not measured where it is cut, nor a list's cell
        // (a quote cell's sweep lights it from one side).
        const QRectF ink = text.ink & text.shown;
        if (text.text.trimmed().isEmpty() || ink.isEmpty() || reach_check::lost(text.rect.toAlignedRect(), text.shown.toAlignedRect())
            || reach_check::inList(reach_check::widgetAt(top, text.shown.center()), top))
            continue;
        // The text's line box less a pixel each way, where a line through it meets its glyphs.
        const QRectF body = text.rect.adjusted(1, 1, -1, -1) & text.shown;
        QString fault;
        for (const reach_check::TextRecordingEngine::Stroke& stroke : recorder->strokes()) {
            QLineF line = stroke.line;
            if (stroke.chartLine) {
                if (!body.isEmpty() && reach_check::clipTo(body, &line)) {
                    fault = QStringLiteral("has a line drawn through it at %1,%2").arg(qRound(line.center().x())).arg(qRound(line.center().y()));
                    break;
                }
                continue;
            }
            // A frame's side or a line that runs past the text at both ends, closer to its glyphs
            // than kTouch: the text touches it.
            const bool across = qAbs(line.dy()) < 0.5;
            const bool down = qAbs(line.dx()) < 0.5;
            if (!across && !down)
                continue;
            const qreal from = across ? qMin(line.x1(), line.x2()) : qMin(line.y1(), line.y2());
            const qreal to = across ? qMax(line.x1(), line.x2()) : qMax(line.y1(), line.y2());
            const qreal start = across ? ink.left() : ink.top();
            const qreal end = across ? ink.right() : ink.bottom();
            if (from > start - reach_check_lines::kPast || to < end + reach_check_lines::kPast)
                continue;
            const qreal at = across ? line.y1() : line.x1();
            const qreal nearSide = across ? (at < ink.center().y() ? ink.top() : ink.bottom()) : (at < ink.center().x() ? ink.left() : ink.right());
            const qreal gap = qAbs(at - nearSide) - stroke.width / 2;
            const bool inside = across ? (at > ink.top() && at < ink.bottom()) : (at > ink.left() && at < ink.right());
            if (inside || gap < reach_check_lines::kTouch) {
                fault = QStringLiteral("touches a %1 line at %2 (%3 px from its glyphs)")
                            .arg(across ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                            .arg(qRound(at))
                            .arg(inside ? 0.0 : qMax<qreal>(0, gap), 0, 'f', 1);
                break;
            }
        }
        if (!fault.isEmpty())
            faults << QStringLiteral("%1: \"%2\" %3").arg(controlName(reach_check::widgetAt(top, text.shown.center())), text.text, fault);
    }
    return faults;
}
