// The positions tab offscreen in a plain window beside a text field that stands for the order
// form, over its real controller and the session's controller against the devserver: the seeded
// long and short positions, header taps, taps and arrow keys on the rows, pushes that leave the
// focus in the form, and the tab in both themes and languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/trade_position/trade_position_view.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/outlined_button.h"
#include "widgets/record_cell_delegate.h"

namespace {
namespace trade_position_view_test {


class TradePositionViewTest : public StartedViewTest {
protected:
    void SetUp() override
    {
        StartedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
        window = std::make_unique<QWidget>();
        window->resize(1280, 300);
        auto* row = new QVBoxLayout(window.get());
        row->setContentsMargins(0, 0, 0, 0);
        form = new QLineEdit(window.get());
        form->setObjectName(QStringLiteral("order_form_field"));
        page = new TradePositionPage(window.get());
        row->addWidget(form);
        row->addWidget(page, 1);
        // As in the main window: the pages first, then the session controller they follow.
        main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        ASSERT_TRUE(waitUntil([this] { return main->state().positionList.size() >= 5; }));
        window->show();
        QApplication::setActiveWindow(window.get());
        drainEvents();
        table = page->table();
    }
    void TearDown() override
    {
        window.reset();
        drainEvents();
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
        MQManager::getInstance().close();
    }

    QString cell(int row, int column) const { return table->model()->index(row, column).data().toString(); }
    int selectedRow() const
    {
        const auto rows = page->logic().rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].selected)
                return int(i);
        return -1;
    }
    // A push, and its reload to the end (the refilled rows).
    void push()
    {
        int reloads = 0;
        QObject context;
        EventSubscription over =
            subscribe<EventPositionRefreshOver>(&context, [&](const EventPositionRefreshOver&) { ++reloads; });
        publish(EventPositionRefresh{});
        ASSERT_TRUE(waitUntil([&] { return reloads > 0; }));
        drainEvents();
    }

    MainLogic* main = nullptr;
    std::unique_ptr<QWidget> window;
    QLineEdit* form = nullptr;
    TradePositionPage* page = nullptr;
    QTableView* table = nullptr;
};

TEST_F(TradePositionViewTest, ShowsLongAndShortPositionsInBothThemes)
{
    pairing(false);
    ASSERT_EQ(table->model()->rowCount(), main->state().positionList.size());
    ASSERT_EQ(table->model()->columnCount(), 14);
    EXPECT_EQ(table->horizontalHeader()->height(), 32);
    EXPECT_EQ(page->findChild<OutlinedButton*>(QStringLiteral("position_close"))->size(), QSize(50, 26));
    EXPECT_EQ(page->findChild<OutlinedButton*>(QStringLiteral("position_close_all"))->size(), QSize(80, 26));
    EXPECT_EQ(table->verticalHeader()->defaultSectionSize(), 32);
    // The short position reads as sold, and every profit text carries its sign.
    bool sawShort = false;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        sawShort = sawShort || cell(r, 3) == QStringLiteral("卖出");
        const double holdYk = page->logic().rows()[size_t(r)].holdYk;
        EXPECT_EQ(cell(r, 7).startsWith(QLatin1Char('+')), holdYk > 0) << cell(r, 7).toStdString();
        // A short position that gains shows a gain, as its ratio does.
        const double ratio = page->logic().rows()[size_t(r)].ykRatio;
        if (ratio != 0) {
            EXPECT_EQ(holdYk > 0, ratio > 0) << cell(r, 3).toStdString() << " " << cell(r, 7).toStdString();
        }
        EXPECT_TRUE(cell(r, 13).endsWith(QLatin1Char('%')));
    }
    EXPECT_TRUE(sawShort);
    // The columns share the row's width by their factors, the side's never narrower than its
    // words: "卖出" reads whole, not "···".
    const QFontMetrics cellFont(ControlPaint::font(table, RecordCellDelegate::kTextSize));
    for (int r = 0; r < table->model()->rowCount(); ++r)
        EXPECT_LE(cellFont.horizontalAdvance(cell(r, 3)) + 2 * RecordCellDelegate::kPadding,
                  table->horizontalHeader()->sectionSize(3))
            << cell(r, 3).toStdString();
    EXPECT_GT(table->horizontalHeader()->sectionSize(0), table->horizontalHeader()->sectionSize(3));
    page->logic().onPositionClick(page->logic().rows()[1].innerCode);
    drainEvents();
    saveScreenshot(page, QStringLiteral("trade_positions_dark_zh"));

    pairing(true);
    EXPECT_EQ(table->horizontalHeader()->height(), 40);
    EXPECT_EQ(page->findChild<OutlinedButton*>(QStringLiteral("position_close"))->size(), QSize(80, 32));
    EXPECT_EQ(page->findChild<OutlinedButton*>(QStringLiteral("position_close_all"))->size(), QSize(80, 32));
    EXPECT_EQ(table->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("HKD \nvalue"));
    // Reloaded in English, the sides come in the server's English words.
    ASSERT_NO_FATAL_FAILURE(push());
    for (int r = 0; r < table->model()->rowCount(); ++r)
        EXPECT_TRUE(cell(r, 3) == QStringLiteral("Buy") || cell(r, 3) == QStringLiteral("Sell")) << cell(r, 3).toStdString();
    saveScreenshot(page, QStringLiteral("trade_positions_light_en"));
}

// However wide the list and whichever market it shows, its figures are drawn in one size: a
// column never shows its figures smaller than the one beside it, a filter never changes that size
// (the figures of Hong Kong alone read as large as under "全部"), and where the list scrolls
// sideways none is shrunk. The window is low enough that all markets scroll up and down where
// one alone does not.
TEST_F(TradePositionViewTest, EveryFigureOfTheListIsDrawnInOneSize)
{
    auto* cells = qobject_cast<RecordCellDelegate*>(table->itemDelegate());
    ASSERT_NE(cells, nullptr);
    const QList<int> figures{5, 6, 7, 8, 11, 12};
    const auto figureSizes = [&] {
        QSet<int> sizes;
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            for (const int c : figures) {
                QStyleOptionViewItem option;
                option.initFrom(table->viewport());
                option.widget = table;
                option.rect = table->visualRect(table->model()->index(r, c));
                sizes.insert(cells->shown(option, table->model()->index(r, c)).font.pixelSize());
            }
        }
        return sizes;
    };
    const auto scrollsSideways = [&](int width) {
        window->resize(width, 200);
        drainEvents();
        return table->horizontalScrollBar()->maximum() > 0;
    };
    for (const bool english : {false, true}) {
        pairing(english);
        std::vector<int> widths;
        for (int width = 1400; width >= 500; width -= 25)
            widths.push_back(width);
        // The size of every width under "全部", which the other filters are held to.
        QMap<int, QSet<int>> underAll;
        for (const int filter : {0, 1, 2}) {
            page->logic().changePositionListType(filter);
            drainEvents();
            ASSERT_GT(table->model()->rowCount(), 0) << "filter " << filter;
            window->resize(1400, 200);
            drainEvents();
            EXPECT_EQ(table->verticalScrollBar()->maximum() > 0, filter == 0) << "filter " << filter;
            if (filter == 0) {
                // Also the widest width at which all markets scroll sideways: one market alone
                // would fit there with its figures shrunk.
                const auto first = std::find_if(widths.begin(), widths.end(), scrollsSideways);
                ASSERT_NE(first, widths.end());
                int edge = *first;
                while (scrollsSideways(edge + 1))
                    ++edge;
                widths.push_back(edge);
            }
            for (const int width : widths) {
                window->resize(width, 200);
                drainEvents();
                const QSet<int> sizes = figureSizes();
                const std::string where =
                    (english ? "en " : "zh ") + std::to_string(width) + " px, filter " + std::to_string(filter);
                EXPECT_EQ(sizes.size(), 1) << where << ": " << sizes.size() << " sizes";
                if (table->horizontalScrollBar()->maximum() > 0) {
                    EXPECT_EQ(sizes, QSet<int>{RecordCellDelegate::kTextSize}) << where << " scrolls sideways";
                }
                if (filter == 0)
                    underAll.insert(width, sizes);
                else
                    EXPECT_EQ(sizes, underAll.value(width)) << where << ": not the size under all markets";
            }
        }
        page->logic().changePositionListType(0);
        drainEvents();
    }
}

TEST_F(TradePositionViewTest, HeaderTapsCycleTheSort)
{
    QHeaderView* header = table->horizontalHeader();
    const int price = 6;
    const QPoint at(header->sectionViewportPosition(price) + 10, header->height() / 2);
    for (int expected : {3, 4, 0}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        drainEvents();
        EXPECT_EQ(page->logic().state().sortType, expected);
    }
    // The name column does not sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, header->height() / 2));
    EXPECT_EQ(page->logic().state().sortType, 0);
}

TEST_F(TradePositionViewTest, PushesLeaveTheFocusInTheFormWhileTapsAndKeysMoveTheSelection)
{
    form->setFocus();
    QTest::keyClicks(form, QStringLiteral("12"));
    push();
    EXPECT_TRUE(form->hasFocus());
    EXPECT_EQ(form->text(), QStringLiteral("12"));

    // A tap on a row takes the focus and selects it; the arrow keys then move and wrap.
    const QRect second = table->visualRect(table->model()->index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    drainEvents();
    EXPECT_TRUE(table->hasFocus());
    EXPECT_EQ(selectedRow(), 1);
    QTest::keyClick(table, Qt::Key_Down);
    drainEvents();
    EXPECT_EQ(selectedRow(), 2);
    QTest::keyClick(table, Qt::Key_Up);
    QTest::keyClick(table, Qt::Key_Up);
    QTest::keyClick(table, Qt::Key_Up);
    drainEvents();
    EXPECT_EQ(selectedRow(), table->model()->rowCount() - 1);

    // Back in the form, a push reloads the rows unselected and the form keeps the focus.
    form->setFocus();
    push();
    EXPECT_TRUE(form->hasFocus());
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(table->model()->rowCount(), main->state().positionList.size());
}

}  // namespace trade_position_view_test
}  // namespace
