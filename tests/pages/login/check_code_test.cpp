// The drawn check code: the look's invariants over many seeds, the order of its random draws,
// and the box that shows it.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

#include "common/controls/login_colors.h"
#include "pages/login/login_logic.h"
#include "pages/login/tz_check_code_painter.h"
#include "support/screenshot.h"
#include "support/test_support.h"
#include "widgets/ob_login_image_captcha.h"
#include "widgets/tz_check_code.h"

namespace {
namespace check_code_test {

TZCheckCodePainter::RandomBelow seeded(std::mt19937& engine)
{
    return [&engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine); };
}

TEST(CheckCodeLayout, HoldsItsRulesOverManySeeds)
{
    QSet<int> weights;
    QSet<int> sizes;
    QSet<int> dotWidths;
    bool sawDropToTop = false;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        std::mt19937 engine(seed);
        ConsoleCapture quiet;
        const QString code = LoginLogic::getImageCaptcha();
        const CheckCodeLayout layout = TZCheckCodePainter::getRandomData(code, 5, 58, 28, seeded(engine));
        ASSERT_EQ(layout.painterData.size(), 4);
        double sum = 0;
        for (qsizetype i = 0; i < layout.painterData.size(); ++i) {
            const CheckCodeGlyph& glyph = layout.painterData.at(i);
            EXPECT_EQ(glyph.text, code.at(i));
            const int weight = glyph.font.weight();
            ASSERT_TRUE(weight >= 100 && weight <= 900 && weight % 100 == 0) << weight;
            ASSERT_TRUE(glyph.font.pixelSize() >= 16 && glyph.font.pixelSize() <= 20) << glyph.font.pixelSize();
            weights.insert(weight);
            sizes.insert(glyph.font.pixelSize());
            // Left to right with a gap of 3; never above the box's top, its drop below 28.
            EXPECT_DOUBLE_EQ(glyph.x, sum) << seed;
            sum += glyph.size.width() + 3;
            ASSERT_GE(glyph.y, 0);
            ASSERT_LE(glyph.y + std::ceil(glyph.size.height()), 27.0) << "seed " << seed;
            sawDropToTop = sawDropToTop || glyph.y == 0;
        }
        // Centred on the nominal width; the trailing gap counts.
        EXPECT_DOUBLE_EQ(layout.offsetX, (58 - sum) / 2);
        ASSERT_EQ(layout.dotData.size(), 5);
        for (const CheckCodeDot& dot : layout.dotData) {
            ASSERT_EQ(dot.color.alpha(), 255);
            ASSERT_LE(std::max({dot.color.red(), dot.color.green(), dot.color.blue()}), 254);
            ASSERT_TRUE(dot.x >= 0 && dot.x <= 52 && dot.y >= 0 && dot.y <= 22) << dot.x << "," << dot.y;
            ASSERT_TRUE(dot.dotWidth >= 0 && dot.dotWidth <= 5);
            // Every dot lies inside the box.
            ASSERT_LE(dot.x + dot.dotWidth, 58);
            ASSERT_LE(dot.y + dot.dotWidth, 28);
            dotWidths.insert(int(dot.dotWidth));
        }
    }
    // Every weight, size and dot width occurs: the draws reach both ends of their ranges.
    EXPECT_EQ(weights.size(), 9);
    EXPECT_EQ(sizes.size(), 5);
    EXPECT_EQ(dotWidths.size(), 6);
    EXPECT_TRUE(sawDropToTop);
}

TEST(CheckCodeLayout, DrawsInTheOrderOfTheRulesAndOnlyFromItsSource)
{
    QList<int> bounds;
    int next = 0;
    const auto scripted = [&](int bound) {
        bounds.append(bound);
        return next++ % bound;
    };
    const CheckCodeLayout layout = TZCheckCodePainter::getRandomData(QStringLiteral("a8"), 5, 58, 28, scripted);
    const QList<int> perChar{9, 5, 28};
    const QList<int> perDot{255, 255, 255, 53, 23, 6};
    QList<int> expected = perChar + perChar;
    for (int i = 0; i < 5; ++i)
        expected += perDot;
    EXPECT_EQ(bounds, expected);
    // Draws 0, 1, 2 for the first character: weight 100, size 19.
    EXPECT_EQ(layout.painterData.at(0).font.weight(), 100);
    EXPECT_EQ(layout.painterData.at(0).font.pixelSize(), 19);
    EXPECT_EQ(layout.dotData.at(0).color, QColor(6, 7, 8));

    // The same source gives the same look; another gives another; the text is the same.
    std::mt19937 first(7);
    std::mt19937 again(7);
    std::mt19937 other(8);
    const auto a = TZCheckCodePainter::getRandomData(QStringLiteral("k3x0"), 5, 58, 28, seeded(first));
    const auto b = TZCheckCodePainter::getRandomData(QStringLiteral("k3x0"), 5, 58, 28, seeded(again));
    const auto c = TZCheckCodePainter::getRandomData(QStringLiteral("k3x0"), 5, 58, 28, seeded(other));
    EXPECT_EQ(a.offsetX, b.offsetX);
    EXPECT_EQ(a.dotData.at(4).x, b.dotData.at(4).x);
    bool differs = a.offsetX != c.offsetX;
    for (int i = 0; i < 5; ++i)
        differs = differs || a.dotData.at(i).color != c.dotData.at(i).color;
    EXPECT_TRUE(differs);

    // An empty code draws no character; wide characters start left of the box.
    EXPECT_TRUE(TZCheckCodePainter::getRandomData(QString(), 5, 58, 28, scripted).painterData.isEmpty());
    std::mt19937 wide(3);
    EXPECT_LT(TZCheckCodePainter::getRandomData(QStringLiteral("mwmwmw"), 5, 58, 28, seeded(wide)).offsetX, 0);
}

TEST(CheckCodeBox, ShowsTheCodeOrABareBoxAndAsksForANewOne)
{
    ConsoleCapture quiet;
    int taps = 0;
    OBLoginImageCaptcha box([&] { ++taps; }, QString());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.size(), QSize(58, 28));
    EXPECT_EQ(box.checkCode(), nullptr);
    // The bare box: its beige ground only, no character, no dot.
    const QImage bare = box.grab().toImage();
    const QColor beige = LoginColors::captchaBox().resolve();
    int other = 0;
    for (int y = 3; y < 25; ++y)
        for (int x = 3; x < 55; ++x)
            other += bare.pixelColor(x, y) != beige;
    EXPECT_EQ(other, 0);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(taps, 1);

    box.setCode(QStringLiteral("ab12"));
    ASSERT_NE(box.checkCode(), nullptr);
    EXPECT_EQ(box.checkCode()->size(), QSize(58, 28));
    EXPECT_EQ(box.checkCode()->layout().painterData.size(), 4);
    // A click on the drawing reaches the box.
    QTest::mouseClick(box.checkCode(), Qt::LeftButton, {}, QPoint(20, 14));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(taps, 3);
    saveScreenshot(&box, QStringLiteral("login_check_code"));
}

}  // namespace check_code_test
}  // namespace
