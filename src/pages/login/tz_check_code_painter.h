#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>

class QPainter;

// One drawn character of a check code: its font, its laid-out size and where its top-left corner
// is painted (before the shift of the whole text).
struct CheckCodeGlyph {
    QString text;
    QFont font;
    QSizeF size;
    double x = 0;
    double y = 0;
};

// One coloured dot over the text: a circle of diameter `dotWidth` whose box starts at (x, y).
struct CheckCodeDot {
    double x = 0;
    double y = 0;
    double dotWidth = 0;
    QColor color;
};

// The random look of one drawing of a check code.
struct CheckCodeLayout {
    QList<CheckCodeGlyph> painterData;
    // The shift of all characters, which centres them on the nominal width; negative when they
    // are wider than it (nothing is clipped then).
    double offsetX = 0;
    QList<CheckCodeDot> dotData;
};

// Makes and paints the look of a check code: a random weight, size and drop per character and a
// few random dots. Making the look is a pure function of the code and a random source, so it can
// be checked over many seeds; painting only draws what it was given.
class TZCheckCodePainter final {
public:
    // A uniformly distributed integer from 0 to bound - 1.
    using RandomBelow = std::function<int(int bound)>;

    static constexpr double kGap = 3;

    // Draws from the process's random generator.
    static RandomBelow systemRandom();

    // `font` gives the family; weights and sizes are drawn here.
    static CheckCodeLayout getRandomData(const QString& code, int dotCount, double width, double height,
                                         const RandomBelow& random, const QFont& font = QFont());
    // The width the text may take at most: `code`'s length of "8" at size 25, weight 900, or
    // `width` when that is wider.
    static double controlWidth(const QString& code, double width, const QFont& font = QFont());
    static void paint(QPainter& painter, const CheckCodeLayout& layout);
};
