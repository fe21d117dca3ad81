// The one set-up of a record list: its floor keeps room for the titles and three rows, and follows
// the header the list ends up with, its own or the plain one.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>

#include "support/test_support.h"
#include "widgets/record_header_view.h"
#include "widgets/record_rows_floor.h"
#include "widgets/record_table.h"

namespace {
namespace record_table_test {

constexpr int kRowHeight = 30;

TEST(RecordTableTest, TheFloorFollowsTheHeaderTheListEndsUpWith)
{
    // A header of the list's own, which changes its height with the language after the set-up.
    QTableView own;
    auto* header = new RecordHeaderView(RecordHeaderView::Look{}, {}, &own);
    header->setFixedHeight(32);
    RecordTable::setUp(&own, {.rowHeight = kRowHeight, .header = header});
    ASSERT_EQ(own.horizontalHeader(), header);
    own.show();
    drainEvents();
    const int frames = 2 * own.frameWidth();
    EXPECT_EQ(own.minimumHeight(), frames + 32 + RecordRowsFloor::kRecords * kRowHeight);
    header->setFixedHeight(40);
    drainEvents();
    EXPECT_EQ(own.minimumHeight(), frames + 40 + RecordRowsFloor::kRecords * kRowHeight)
        << "the floor did not follow the titles of the list's own header";

    // The plain header is a row high.
    QTableView plain;
    RecordTable::setUp(&plain, {.rowHeight = kRowHeight});
    plain.show();
    drainEvents();
    EXPECT_EQ(plain.horizontalHeader()->height(), kRowHeight);
    EXPECT_EQ(plain.minimumHeight(), 2 * plain.frameWidth() + (1 + RecordRowsFloor::kRecords) * kRowHeight);
}

}  // namespace record_table_test
}  // namespace
