/*
 * Turns a check code into glyphs and dots with random looks, then draws them. getRandomData makes
 * all the random choices through the source it is handed and stores them in a CheckCodeLayout;
 * paint reads that layout and draws no random number, so painting the same layout again gives the
 * same picture.
 */
#include "pages/login/tz_check_code_painter.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QRandomGenerator>

#include "common/controls/login_colors.h"

namespace {
namespace tz_check_code_painter {

QSizeF laidOut(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

}  // namespace tz_check_code_painter
}  // namespace

TZCheckCodePainter::RandomBelow TZCheckCodePainter::systemRandom()
{
    // The guard covers a box of 5 pixels or less, where getRandomData asks for a bound of zero or
    // below.
    return [](int bound) { return bound <= 0 ? 0 : int(QRandomGenerator::global()->bounded(bound)); };
}

CheckCodeLayout TZCheckCodePainter::getRandomData(const QString& code, int dotCount, double width, double height,
                                                  const RandomBelow& random, const QFont& font)
{
    CheckCodeLayout layout;
    double sum = 0;
    for (const QChar ch : code) {
        CheckCodeGlyph glyph;
        glyph.text = QString(ch);
        glyph.font = font;
        // Weights run in hundreds from 100 to 900. The order of the draws matters to a seeded
        // source: swapping weight and size changes every look it gives.
        glyph.font.setWeight(QFont::Weight(100 * (random(9) + 1)));
        // 16 to 20 pixels: a draw of 4 gives 16, a draw of 0 gives 20.
        glyph.font.setPixelSize(20 - random(5));
        glyph.size = tz_check_code_painter::laidOut(glyph.text, glyph.font);
        // A character taller than its drop sits at the top, never above the box.
        glyph.y = std::max(0.0, double(random(int(height))) - std::ceil(glyph.size.height()));
        glyph.x = sum;
        sum += glyph.size.width() + kGap;
        layout.painterData.append(glyph);
    }
    // The sum includes the gap after the last character: four glyphs 10 wide make 4 * (10 + 3) =
    // 52, so a width of 100 gives a shift of 24.
    layout.offsetX = (width - sum) / 2;
    for (int i = 0; i < dotCount; ++i) {
        CheckCodeDot dot;
        // Three statements rather than three arguments, because C++ leaves the order of evaluating
        // arguments open and a seeded source must give the same colour everywhere.
        const int red = random(255);
        const int green = random(255);
        const int blue = random(255);
        dot.color = QColor(red, green, blue, 255);
        // With a width of 100 the start is at most 94 and the diameter at most 5, so the dot ends
        // by 99, inside the box.
        dot.x = random(int(width) - 5);
        dot.y = random(int(height) - 5);
        dot.dotWidth = random(6);
        layout.dotData.append(dot);
    }
    return layout;
}

double TZCheckCodePainter::controlWidth(const QString& code, double width, const QFont& font)
{
    QFont widest = font;
    widest.setPixelSize(25);
    widest.setWeight(QFont::Black);
    const double measured = tz_check_code_painter::laidOut(QString(code.size(), QLatin1Char('8')), widest).width();
    return measured > width ? measured : width;
}

void TZCheckCodePainter::paint(QPainter& painter, const CheckCodeLayout& layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(layout.offsetX, 0);
    painter.setPen(LoginColors::captchaText().resolve());
    for (const CheckCodeGlyph& glyph : layout.painterData) {
        painter.setFont(glyph.font);
        painter.drawText(QRectF(QPointF(glyph.x, glyph.y), glyph.size), Qt::AlignLeft | Qt::AlignTop, glyph.text);
    }
    // The shift belongs to the text alone; dot positions already count from the box's left edge.
    painter.translate(-layout.offsetX, 0);
    painter.setPen(Qt::NoPen);
    for (const CheckCodeDot& dot : layout.dotData) {
        painter.setBrush(dot.color);
        painter.drawEllipse(QRectF(dot.x, dot.y, dot.dotWidth, dot.dotWidth));
    }
    painter.restore();
}
