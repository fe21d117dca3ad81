// The row table over a state's rows: which rows it reports changed, when it resets, what a cell
// shows.
#include <gtest/gtest.h>

#include <vector>

#include <QItemSelectionModel>
#include <QTableView>

#include "support/test_support.h"
#include "widgets/row_table_model.h"

namespace {
namespace row_table_model_test {

// Equality covers the name too, although neither column shows it: a row whose name alone differs
// counts as changed, as the case that renames BABA expects.
struct QuoteRow {
    QString code;
    QString name;
    double price = 0;
    bool operator==(const QuoteRow&) const = default;
};

using QuoteModel = RowTableModel<QuoteRow>;

// Each column is a title, an alignment, a text function and a colour function. The colour may be
// left out, as for the code, or return an invalid QColor, as the price does below 10; in both
// cases the cell reports no foreground. So 40.1 is coloured and 8.5 is not.
std::vector<RowColumn<QuoteRow>> quoteColumns()
{
    return {
        {QStringLiteral("代码"), Qt::AlignLeft | Qt::AlignVCenter, [](const QuoteRow& r) { return r.code; }, {}},
        {QStringLiteral("最新价"), Qt::AlignRight | Qt::AlignVCenter,
         [](const QuoteRow& r) { return QString::number(r.price, 'f', 3); },
         [](const QuoteRow& r) { return r.price >= 10 ? QColor(0xFB, 0x5B, 0x51) : QColor(); }},
    };
}

// The codes are the keys, so they must stay distinct. The tests address these rows by position and
// rely on the last price being the one below 10.
std::vector<QuoteRow> fourRows()
{
    return {{"00001", "CKH", 40.1}, {"00005", "HSBC", 61.2}, {"00700", "TENCENT", 380.0}, {"09988", "BABA", 8.5}};
}

// What the model told its views during one call.
struct Signals {
    // A signal over several rows is spread out, so one signal for rows 0 to 1 and two single ones
    // read the same here.
    QList<int> rows;  // the rows of each dataChanged
    // The first and last column, one pair for each signal rather than for each row.
    QList<std::pair<int, int>> columns;
    int resets = 0;
};

class RowTableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Filled before the connections are made, so this first reset is not counted in `seen`.
        model.setRows(fourRows());
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             for (int r = from.row(); r <= to.row(); ++r)
                                 seen.rows.append(r);
                             seen.columns.append({from.column(), to.column()});
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { ++seen.resets; });
    }

    // The first argument gives a row its key, by which setRow and indexOf find it.
    QuoteModel model{[](const QuoteRow& r) { return r.code; }, quoteColumns()};
    Signals seen;
};

TEST_F(RowTableModelTest, OnlyChangedRowsAreSignalledUntilMostRowsOrTheKeysChange)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<QuoteRow>&)> edit;
        // Left empty where a reset is expected, since a reset is not accompanied by dataChanged.
        QList<int> changedRows;
        bool reset;
    };
    // With four rows, two changed ones are still signalled singly, while three bring a reset. A
    // change in the number, order or value of the keys resets however few rows it touches:
    // replacing one code is enough.
    const Case cases[] = {
        {"nothing changed", [](auto&) {}, {}, false},
        {"one price", [](auto& rows) { rows[2].price = 381.2; }, {2}, false},
        {"half the rows", [](auto& rows) { rows[0].price = 40.2; rows[3].name = "BABA-W"; }, {0, 3}, false},
        {"most rows", [](auto& rows) { for (int i = 0; i < 3; ++i) rows[size_t(i)].price += 1; }, {}, true},
        {"a row added", [](auto& rows) { rows.push_back({"00388", "HKEX", 300.0}); }, {}, true},
        {"a row gone", [](auto& rows) { rows.pop_back(); }, {}, true},
        {"same keys, other order", [](auto& rows) { std::swap(rows[0], rows[1]); }, {}, true},
        {"a key replaced", [](auto& rows) { rows[1].code = "00006"; }, {}, true},
    };
    for (const Case& c : cases) {
        // Puts the starting rows back after the case before. This may signal by itself, so `seen`
        // is cleared only afterwards.
        model.setRows(fourRows());
        seen = {};
        std::vector<QuoteRow> rows = fourRows();
        c.edit(rows);
        model.setRows(rows);
        EXPECT_EQ(seen.rows, c.changedRows) << c.name;
        EXPECT_EQ(seen.resets, c.reset ? 1 : 0) << c.name;
        // Whichever way the change was reported, the model must end up holding exactly the rows it
        // was given.
        EXPECT_EQ(model.rows(), rows) << c.name;
        for (const auto& span : seen.columns)
            EXPECT_EQ(span, std::make_pair(0, 1)) << c.name << ": a changed row spans every column";
    }
}

TEST_F(RowTableModelTest, OneRowByKeySignalsThatRowOnly)
{
    EXPECT_TRUE(model.setRow({"00700", "TENCENT", 379.4}));
    EXPECT_EQ(seen.rows, QList<int>{2});
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("379.400"));

    seen = {};
    // An unknown key is refused, not appended: no signal goes out and the count stays at four.
    EXPECT_FALSE(model.setRow({"99999", "NOPE", 1.0}));
    EXPECT_TRUE(seen.rows.isEmpty());
    EXPECT_EQ(seen.resets, 0);
    EXPECT_EQ(model.rowCount(), 4);
    // After a reset the keys point at the new positions.
    model.setRows({{"00700", "TENCENT", 1.0}, {"00001", "CKH", 2.0}});
    // 00700 stood at 2 before the reset, so a key index left over from the old rows would fail
    // here.
    EXPECT_EQ(model.indexOf(QStringLiteral("00700")), 0);
    EXPECT_EQ(model.indexOf(QStringLiteral("00005")), -1);
}

TEST_F(RowTableModelTest, CellsShowTextAlignmentColourAndTranslatedHeaders)
{
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("00001"));
    EXPECT_EQ(model.data(model.index(3, 1), Qt::DisplayRole).toString(), QStringLiteral("8.500"));
    EXPECT_EQ(model.data(model.index(3, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The price 40.1 is over the threshold; the leading FF is the alpha of an opaque colour.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::ForegroundRole).value<QBrush>().color().rgba(), 0xFFFB5B51u);
    // No colour of its own: the view's palette decides.
    EXPECT_FALSE(model.data(model.index(3, 1), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    // Row 4 is one past the last, and index() gives an invalid index for it.
    EXPECT_FALSE(model.data(model.index(4, 0), Qt::DisplayRole).isValid());
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), Translator::tr(QStringLiteral("最新价")));
    EXPECT_FALSE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
}

TEST_F(RowTableModelTest, ATableKeepsItsSelectionWhenARowChanges)
{
    QTableView table;
    table.setModel(&model);
    table.resize(400, 200);
    table.show();
    // One changed row of four stays under the limit for a reset. A reset would clear the
    // selection, which is what this test guards against.
    table.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    std::vector<QuoteRow> rows = fourRows();
    rows[1].price = 62.0;
    model.setRows(rows);
    drainEvents();
    EXPECT_TRUE(table.selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_EQ(table.model()->index(1, 1).data().toString(), QStringLiteral("62.000"));
}

}  // namespace row_table_model_test
}  // namespace
