// The record lists' column header: where a title and its image stand for each alignment, the sort
// icon a list's code gives, and a tap on the image reported as a tap on its section.
#include <gtest/gtest.h>

#include <vector>

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "support/test_support.h"
#include "widgets/record_header_view.h"
#include "widgets/row_table_model.h"

namespace {
namespace record_header_view_test {

struct Line {
    QString text;
    bool operator==(const Line&) const = default;
};

TEST(RecordHeaderViewTest, TitleAndImageStandAtTheSideOfTheirColumn)
{
    constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<RowColumn<Line>> columns{
        {QStringLiteral("代码"), kLeft, [](const Line& l) { return l.text; }, {}},
        {QStringLiteral("现价"), kRight, [](const Line& l) { return l.text; }, {}},
        {QStringLiteral("有效日期"), Qt::AlignCenter, [](const Line& l) { return l.text; }, {}},
        {QString(), kLeft, [](const Line& l) { return l.text; }, {}},
    };
    RowTableModel<Line> model([](const Line& l) { return l.text; }, std::move(columns));
    QTableView table;
    int sortCode = 1;
    RecordHeaderView::Look look;
    look.padding = 5;
    auto* header = new RecordHeaderView(
        look,
        [&sortCode](int section) {
            if (section == 3)
                return RecordHeaderView::Image{QStringLiteral("assets/images/trade_icon_sort_default.png"), 16};
            return section < 2 ? RecordHeaderView::sortIcon(sortCode, 1 + 2 * section) : RecordHeaderView::Image{};
        },
        &table);
    table.setHorizontalHeader(header);
    table.setModel(&model);
    for (int c = 0; c < 4; ++c)
        header->resizeSection(c, 120);
    table.resize(600, 200);
    table.show();
    drainEvents();

    struct Case {
        int section;
        const char* icon;  // "" for none
        int imageRight;    // where the image ends, or the title when there is none; -1: not checked
        bool centred;
    };
    const Case cases[] = {
        {0, "assets/images/trade_icon_sort_down.png", -1, false},
        {1, "assets/images/trade_icon_sort_default.png", 240 - 5, false},
        {2, "", -1, true},
        {3, "assets/images/trade_icon_sort_default.png", -1, false},
    };
    for (const Case& c : cases) {
        const QRect title = header->titleRect(c.section);
        const QRect image = header->imageRect(c.section);
        EXPECT_EQ(header->imageOf(c.section).path, QLatin1String(c.icon)) << c.section;
        if (QLatin1String(c.icon).isEmpty()) {
            EXPECT_TRUE(image.isNull()) << c.section;
        } else {
            // Right of the title, a small gap between, centred in the height.
            EXPECT_EQ(image.left(), title.right() + 1 + (title.isEmpty() ? 0 : RecordHeaderView::kImageGap))
                << c.section;
            EXPECT_NEAR(image.center().y(), header->viewport()->height() / 2, 1) << c.section;
        }
        if (c.imageRight >= 0) {
            EXPECT_EQ(image.right() + 1, c.imageRight) << c.section;
        }
        if (c.centred) {
            EXPECT_NEAR(title.center().x(), 240 + 60, 1) << c.section;
        }
    }
    // A left column starts at its padding; an image without a title stands alone at the start.
    EXPECT_EQ(header->titleRect(0).left(), 5);
    EXPECT_EQ(header->imageRect(3).left(), 360 + 5);
    EXPECT_EQ(header->imageRect(3).width(), 16);

    // The code moves on: the icon follows at the next paint; a tap on it reports its section.
    sortCode = 2;
    EXPECT_EQ(header->imageOf(0).path, QStringLiteral("assets/images/trade_icon_sort_up.png"));
    QSignalSpy taps(header, &QHeaderView::sectionClicked);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->imageRect(1).center());
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps.at(0).at(0).toInt(), 1);
}

}  // namespace record_header_view_test
}  // namespace
