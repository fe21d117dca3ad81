// A trading day as a user lives it at the window: the index bar moves with the quotes of every
// index it shows, a live language switch rewrites what the program and the server wrote and
// leaves every panel as it was, and an expired session's word stands on the window that is shown.
#include <algorithm>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QStackedWidget>

#include "dev_accounts.h"
#include "dev_server.h"
#include "dialog/finance/finance_picker_box.h"
#include "e2e/program_fixture.h"
#include "hq_msg.pb.h"
#include "live_prices.h"
#include "pages/main/index_bar_view.h"
#include "quote_feed_publisher.h"
#include "router/app_window.h"
#include "support/reach_check.h"
#include "support/screenshot.h"
#include "support/shown_toast.h"
#include "widgets/pop_toast_manager.h"

namespace {
namespace trading_day_e2e_test {

constexpr int kDayWait = 20000;

class ProgramTradingDay : public ProgramTest {
protected:
    // The bar's item of the index named `name`, as it is drawn now.
    static const IndexBarView::Item* barItem(IndexBarView* bar, const QString& name)
    {
        for (const IndexBarView::Item& item : bar->items()) {
            if (item.text.name == name)
                return &item;
        }
        return nullptr;
    }

    // The devserver publishes one quote of `index` at `lastPrice` on the run's broker, under the
    // index's routing key, as the exchange's feed would.
    void publishIndexQuote(const StockInfo& index, double lastPrice)
    {
        HqMsg::YsHqInfo quote = server->livePrices().nextQuote(index.innerCode);
        quote.set_contractno1(index.innerCode.toStdString());
        quote.set_qlastprice(lastPrice);
        ASSERT_TRUE(QuoteFeedPublisher::of(server.get())->publishQuote(index.type, quote));
    }

    // The panels of the page shown that a user sees, from left to right and top to bottom. A
    // language switch may move them by what its words take (the rail widens in English); it
    // never shows, hides or reorders one.
    QStringList shownPanels() const
    {
        static const QMap<int, QStringList> panels{
            {2, {"stock_watch_list", "stock_chart_column", "quote_panel"}},
            {3, {"trade_left_column", "trade_watch_list", "trade_account_box", "trade_upper_area", "trade_order_panel",
                 "trade_chart_panel", "trade_list_pages"}},
            {4, {"mine_upper", "MyAccountPage", "FinanceApplyPage", "mine_pages", "CapitalFlowPage"}},
        };
        QWidget* page = qobject_cast<QStackedWidget*>(mainPages())->currentWidget();
        QList<std::pair<QPoint, QString>> shown;
        for (const QString& name : panels.value(currentPage())) {
            QWidget* panel = page->findChild<QWidget*>(name);
            if (panel && panel->isVisible())
                shown.append({panel->mapTo(page, QPoint(0, 0)), name});
        }
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return std::tuple(a.first.x(), a.first.y(), a.second) < std::tuple(b.first.x(), b.first.y(), b.second);
        });
        QStringList names;
        for (const auto& [at, name] : shown)
            names << name;
        return names;
    }

    // The page shown shows the panels it showed in `panels`, in their places.
    void expectPanels(const QMap<int, QStringList>& panels, const char* when) const
    {
        const QStringList before = panels.value(currentPage());
        ASSERT_FALSE(before.isEmpty()) << "page " << currentPage() << " was not seen before";
        waitForSettledLayout(&window());
        EXPECT_EQ(shownPanels().join(QStringLiteral(", ")).toStdString(), before.join(QStringLiteral(", ")).toStdString())
            << "page " << currentPage() << " " << when;
    }

    // The texts of column `column` of every row of `view`.
    static QStringList column(QAbstractItemView* view, int column)
    {
        QStringList texts;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            texts << view->model()->index(row, column).data().toString();
        return texts;
    }
};

TEST_F(ProgramTradingDay, TheHongKongAndUsIndexesMoveTheBarWithTheirQuotes)
{
    signIn();
    auto* bar = qobject_cast<IndexBarView*>(waitFor(QStringLiteral("main_index_bar")));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !bar->items().empty(); }, kDayWait));
    struct Case {
        QString name;
        double price;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("港股综合指数"), 31234.56, QStringLiteral("31234.56")},
        {QStringLiteral("美股综合指数"), 7654.32, QStringLiteral("7654.32")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const IndexBarView::Item* item = barItem(bar, c.name);
        ASSERT_NE(item, nullptr) << "the bar does not show it";
        const StockInfo index = *item->stock;
        // The keys are bound on the feed's thread once the bar's list has come; a quote sent
        // before is not routed, so it is sent again until one shows (the devserver's own walk
        // moves the index between two of ours).
        bool moved = false;
        for (int attempt = 0; attempt < 25 && !moved; ++attempt) {
            publishIndexQuote(index, c.price);
            moved = waitUntil([&] {
                const IndexBarView::Item* now = barItem(bar, c.name);
                return now && QString(now->text.lastPrice).remove(QLatin1Char(',')) == c.shown;
            }, 400);
        }
        EXPECT_TRUE(moved) << "the bar still shows " << barItem(bar, c.name)->text.lastPrice.toStdString();
    }
    saveScreenshot(&window(), QStringLiteral("program_index_bar_moved"));
}

TEST_F(ProgramTradingDay, ALanguageSwitchRewritesTheSidesTheRecordsAndTheChosenPeriodAndKeepsThePanels)
{
    signIn();
    // What each page passed shows, as it stands before the switch.
    QMap<int, QStringList> panels;
    const auto keepPanels = [&] {
        waitForSettledLayout(&window());
        panels.insert(currentPage(), shownPanels());
    };
    // The stock page, with the first stock of the watch list and the list beside it.
    showPage(2);
    auto* code = visibleAs<QLabel>(QStringLiteral("stock_head_code"));
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(waitUntil([&] { return code->text() != QStringLiteral("--"); }, kDayWait));
    ASSERT_NE(waitFor(QStringLiteral("stock_watch_list")), nullptr);
    keepPanels();

    // The positions read the server's sides.
    showPage(3);
    auto* positions = qobject_cast<QAbstractItemView*>(waitFor(QStringLiteral("position_list")));
    ASSERT_NE(positions, nullptr);
    ASSERT_TRUE(waitUntil([&] { return positions->model()->rowCount() > 0; }, kDayWait));
    constexpr int kSide = 3;
    EXPECT_TRUE(column(positions, kSide).contains(QStringLiteral("买入"))) << column(positions, kSide).join(',').toStdString();
    keepPanels();

    // The Mine page: the deposits of the last week, and a period chosen for a financing
    // application.
    showPage(4);
    auto* flows = qobject_cast<QAbstractItemView*>(waitFor(QStringLiteral("capital_flow_table")));
    ASSERT_NE(flows, nullptr);
    constexpr int kFlowType = 4;
    ASSERT_TRUE(waitUntil([&] { return column(flows, kFlowType).contains(QStringLiteral("入金")); }, kDayWait))
        << column(flows, kFlowType).join(',').toStdString();
    auto* period = qobject_cast<FinancePickerBox*>(waitFor(QStringLiteral("finance_apply_period")));
    ASSERT_NE(period, nullptr);
    click(period);
    ASSERT_TRUE(waitUntil([] { return PopToastManager::instance().isShown(); }, kDayWait));
    auto* options = qobject_cast<QListWidget*>(waitFor(QStringLiteral("finance_period_pop")));
    ASSERT_NE(options, nullptr);
    const QList<QListWidgetItem*> sixMonths = options->findItems(QStringLiteral("6个月"), Qt::MatchExactly);
    ASSERT_EQ(sixMonths.size(), 1);
    click(options->viewport(), options->visualItemRect(sixMonths.first()).center());
    ASSERT_TRUE(waitUntil([&] { return period->text() == QStringLiteral("6个月"); }, kDayWait)) << period->text().toStdString();
    keepPanels();

    ASSERT_NO_FATAL_FAILURE(chooseSetting(2, QStringLiteral("setting_language_en")));
    ASSERT_NO_FATAL_FAILURE(expectPanels(panels, "in English"));

    // What the server wrote comes again in the new language; the choice reads in its words.
    EXPECT_TRUE(waitUntil([&] { return period->text() == QStringLiteral("6 Months"); }, kDayWait)) << period->text().toStdString();
    EXPECT_TRUE(waitUntil([&] { return column(flows, kFlowType).contains(QStringLiteral("Deposit")); }, kDayWait))
        << column(flows, kFlowType).join(',').toStdString();
    saveScreenshot(&window(), QStringLiteral("program_mine_page_after_switch_en"));
    showPage(3);
    EXPECT_TRUE(waitUntil([&] {
        const QStringList sides = column(positions, kSide);
        return !sides.isEmpty() && (sides.contains(QStringLiteral("Buy")) || sides.contains(QStringLiteral("Sell"))) &&
               !sides.contains(QStringLiteral("买入")) && !sides.contains(QStringLiteral("卖出"));
    }, kDayWait)) << column(positions, kSide).join(',').toStdString();
    ASSERT_NO_FATAL_FAILURE(expectPanels(panels, "in English"));
    saveScreenshot(&window(), QStringLiteral("program_trade_screen_after_switch_en"));
    showPage(2);
    ASSERT_NO_FATAL_FAILURE(expectPanels(panels, "in English"));
    saveScreenshot(&window(), QStringLiteral("program_stock_page_after_switch_en"));

    // And back, from the stock page: every page passed shows what it showed at first.
    ASSERT_NO_FATAL_FAILURE(chooseSetting(2, QStringLiteral("setting_language_zh")));
    for (const int page : {2, 3, 4}) {
        showPage(page);
        ASSERT_NO_FATAL_FAILURE(expectPanels(panels, "back in Chinese"));
    }
}

TEST_F(ProgramTradingDay, AnExpiredSessionsWordStandsOnTheLoginWindow)
{
    signIn();
    showPage(3);
    ASSERT_NE(waitFor(QStringLiteral("position_list")), nullptr);
    // The session ends on the server; the user's next request meets it.
    DevAccounts::of(*server).expireSessions(QString());
    click(waitFor(QStringLiteral("position_refresh")));
    ASSERT_TRUE(waitUntil([&] { return window().currentRoute() == QStringLiteral("/login"); }, kDayWait));
    // The login window's own size, centred on the screen.
    ASSERT_TRUE(waitUntil([&] { return window().width() == 620; }, kDayWait)) << window().width() << "x" << window().height();
    drainEvents();
    QLabel* toast = shownToast();
    ASSERT_NE(toast, nullptr) << "no word of the expired session";
    EXPECT_EQ(toast->text(), QStringLiteral("登录过期，请重新登录"));
    const QRect shown(window().mapToGlobal(QPoint(0, 0)), window().size());
    EXPECT_TRUE(shown.contains(toast->geometry()))
        << "the toast stands at (" << toast->x() << ", " << toast->y() << ") " << toast->width() << "x" << toast->height()
        << " off the window at (" << shown.x() << ", " << shown.y() << ") " << shown.width() << "x" << shown.height();
    EXPECT_NEAR(toast->geometry().center().x(), shown.center().x(), 1);
}

}  // namespace trading_day_e2e_test
}  // namespace
