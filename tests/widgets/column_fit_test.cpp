// A record list's column widths: shares of the free width, fixed widths, and each column's need,
// which a share never cuts into (the list scrolls sideways instead).
#include <gtest/gtest.h>

#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QStandardItemModel>
#include <QString>

#include "widgets/column_fit.h"

namespace {
namespace column_fit_test {

TEST(ColumnFit, WidthsShareWhatIsFreeAndNeverCutANeed)
{
    // The cases show how shares are read: a positive one is a weight, a negative one a fixed width
    // and zero no share at all. A needs list shorter than the shares counts as zero for the rest.
    struct Case {
        const char* what;
        std::vector<int> shares;
        std::vector<int> needs;
        int width;
        std::vector<int> expected;
    };
    // In the case with needs 48, 60 and 0, equal shares of 150 give 50 each, so the second column
    // is pinned at 60. The other two would then get 45, which is short of 48, so the first is
    // pinned too and 42 remains. One pass over the columns is therefore not enough.
    const std::vector<Case> cases = {
        {"equal shares", {1, 1}, {}, 100, {50, 50}},
        {"the last share takes what rounding left", {1, 2}, {}, 100, {33, 67}},
        {"a fixed width is widened to its need", {-30, -30, 1}, {40, 0}, 100, {40, 30, 30}},
        {"a column without a share takes its need alone", {0, 1}, {25}, 100, {25, 75}},
        {"a share short of its need takes the need, the rest share what is left", {1, 1, 1}, {0, 80, 0}, 150,
         {35, 80, 35}},
        {"a column pinned makes another fall short: both take their needs", {1, 1, 1}, {48, 60, 0}, 150,
         {48, 60, 42}},
        {"needs past the width keep their needs (the list scrolls)", {1, -20, 1}, {80, 0, 80}, 100, {80, 20, 80}},
        {"a negative need counts as none", {1, 1}, {-40, -40}, 60, {30, 30}},
        {"no columns", {}, {5}, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnFit::widths(c.shares, c.needs, c.width), c.expected) << c.what;
}

TEST(ColumnFit, TheWidestCellIsMeasuredOverEveryRow)
{
    const QFontMetrics metrics{QFont()};
    QStandardItemModel model(0, 2);
    EXPECT_EQ(ColumnFit::widestCell(model, 0, metrics), 0);

    const QString longest = QStringLiteral("港股 00700 腾讯控股");
    // The longest text sits in the middle row, so measuring just the first or the last row would
    // fail.
    for (const QString& text : {QStringLiteral("买"), longest, QStringLiteral("卖出")})
        model.appendRow({new QStandardItem(text), new QStandardItem(QStringLiteral("1"))});
    EXPECT_EQ(ColumnFit::widestCell(model, 0, metrics), metrics.horizontalAdvance(longest));
    EXPECT_EQ(ColumnFit::widestCell(model, 1, metrics), metrics.horizontalAdvance(QStringLiteral("1")));
}

}  // namespace column_fit_test
}  // namespace
