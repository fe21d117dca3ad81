// The account's figures as the demo user reads them with the devserver's short held: the account
// box, the Mine page's grid and the buy form's buying power, each against the sound figure worked
// out from the devserver's own positions, asset record and rates.
#include <gtest/gtest.h>

#include <cmath>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "common/app_tool.h"
#include "dev_server.h"
#include "e2e/program_fixture.h"
#include "live_prices.h"
#include "seed_data.h"
#include "seed_quotes.h"
#include "seed_trade.h"
#include "trade_server.h"

namespace {
namespace account_figures_e2e_test {

constexpr int kFigureWait = 15000;

QString shownText(QWidget* w)
{
    auto* label = qobject_cast<QLabel*>(w);
    return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QString();
}

class ProgramAccountFigures : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The market stands still at lunch time of a weekday (no market of the three trades), so
        // the figures on screen and the ones worked out here come from the same prices.
        QDate day = QDate::currentDate();
        while (day.dayOfWeek() > 5)
            day = day.addDays(-1);
        const QDateTime lunch = SeedQuotes::brokerTime(day, QTime(12, 40));
        server->livePrices().setClock([lunch] { return lunch; });
    }

    double rate(const QString& name) const
    {
        for (const QJsonValue& v : SeedData::rates())
            if (v.toObject().value(QStringLiteral("name")).toString() == name)
                return v.toObject().value(QStringLiteral("value")).toString().toDouble();
        return 1;
    }

    // The sound HKD figures: each position's margin is its value's size times its rate.
    struct Sound {
        double current = 0;
        double margin = 0;  // without the frozen margin of orders ("wtbzj")
        double available = 0;
        double risk = 0;
        bool holdsShort = false;
    };
    Sound sound() const
    {
        Sound s;
        double profit = 0;
        for (const QJsonValue& v : server->tradeAccount().positions()) {
            const QJsonObject p = v.toObject();
            const bool isLong = p.value(QStringLiteral("openType")).toInt() == 1;
            const int type = p.value(QStringLiteral("type")).toInt();
            const double r = type == 2   ? rate(isLong ? QStringLiteral("RATE_USD_HKD_STOCK_SELL") : QStringLiteral("RATE_USD_HKD_STOCK_BUY"))
                             : type == 3 ? rate(isLong ? QStringLiteral("RATE_CNY_HKD_STOCK_SELL") : QStringLiteral("RATE_CNY_HKD_STOCK_BUY"))
                                         : 1.0;
            const double count = p.value(QStringLiteral("holdCount")).toDouble();
            const double price = p.value(QStringLiteral("currentPrice")).toDouble();
            profit += price * r * count - p.value(QStringLiteral("hkdTotalValue")).toDouble();
            s.margin += std::abs(price * count * r) * p.value(QStringLiteral("marginRate")).toDouble();
            s.holdsShort = s.holdsShort || (!isLong && count < 0);
        }
        const QJsonObject hkd = server->tradeAccount().assets().at(0).toObject();
        s.current = hkd.value(QStringLiteral("realcash")).toDouble() + profit - hkd.value(QStringLiteral("frozencash")).toDouble();
        const double wccash = s.margin + hkd.value(QStringLiteral("wtbzj")).toDouble();
        s.available = s.current - wccash;
        s.risk = wccash / s.current;
        return s;
    }
};

TEST_F(ProgramAccountFigures, WithAShortHeldTheAccountAndTheBuyingPowerCountItsMargin)
{
    signIn();
    const Sound expected = sound();
    ASSERT_TRUE(expected.holdsShort) << "the demo account holds no short";

    // The trade screen's account box: 可用本金 is 当前本金 less the margin of every position.
    showPage(3);
    QWidget* current = waitFor(QStringLiteral("account_value_0"));
    QWidget* available = visible(QStringLiteral("account_value_1"));
    ASSERT_TRUE(current && available);
    const QString availableText = AppTool::formatMoney(expected.available, 2);
    EXPECT_TRUE(waitUntil([&] { return shownText(available) == availableText; }, kFigureWait))
        << shownText(available).toStdString() << " where " << availableText.toStdString() << " is sound";
    EXPECT_EQ(shownText(current), AppTool::formatMoney(expected.current, 2));

    // The buy form: the shares 可用本金 buys at the typed price, over the stock's margin ratio, in
    // whole hands.
    const SeedQuotes::Universe& universe = SeedQuotes::universe(server->universeSize());
    QJsonObject stock;
    for (const QJsonObject& s : universe.stocks) {
        if (s.value(QStringLiteral("type")).toInt() == 1 && s.value(QStringLiteral("lastPrice")).toDouble() > 50
            && server->tradeAccount().tradableStock(s.value(QStringLiteral("id")).toInteger())) {
            stock = s;
            break;
        }
    }
    ASSERT_FALSE(stock.isEmpty());
    const QJsonObject rules = server->tradeAccount().rules(stock.value(QStringLiteral("id")).toInteger());
    auto* search = qobject_cast<QLineEdit*>(waitFor(QStringLiteral("trade_buy_search")));
    ASSERT_NE(search, nullptr);
    type(search, stock.value(QStringLiteral("code")).toString());
    key(search, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !visible(QStringLiteral("trade_buy_order_button"))->isHidden(); }, kFigureWait));
    const double price = SeedQuotes::bestPrices(server->livePrices().priced(stock)).bid;
    type(visible(QStringLiteral("trade_buy_price")), QString::number(price, 'f', 3));
    const qint64 hand = rules.value(QStringLiteral("handsnum")).toInteger();
    qint64 shares = static_cast<qint64>(std::floor(expected.available / rules.value(QStringLiteral("marginRate")).toDouble() / price));
    shares = std::min(shares, rules.value(QStringLiteral("maxvalue")).toInteger());
    shares -= shares % hand;
    ASSERT_GT(shares, 0);
    QWidget* canBuy = visible(QStringLiteral("trade_buy_count"));
    ASSERT_NE(canBuy, nullptr);
    static const QRegularExpression count(QStringLiteral("[0-9][0-9,]*"));
    const auto shown = [&] {
        QRegularExpressionMatch last;
        for (QRegularExpressionMatchIterator it = count.globalMatch(shownText(canBuy)); it.hasNext();)
            last = it.next();
        return last.hasMatch() ? last.captured().remove(QLatin1Char(',')).toLongLong() : -1;
    };
    EXPECT_TRUE(waitUntil([&] { return shown() == shares; }, kFigureWait))
        << shownText(canBuy).toStdString() << " where " << shares << " is sound";

    // The Mine page's grid: 维持保证金 and 融资风险率 of the same margin.
    showPage(4);
    QWidget* margin = waitFor(QStringLiteral("account_value_0_5"));
    QWidget* risk = visible(QStringLiteral("account_value_0_2"));
    ASSERT_TRUE(margin && risk);
    const QString marginText = AppTool::formatMoney(expected.margin, 2);
    EXPECT_TRUE(waitUntil([&] { return shownText(margin) == marginText; }, kFigureWait))
        << shownText(margin).toStdString() << " where " << marginText.toStdString() << " is sound";
    EXPECT_EQ(shownText(visible(QStringLiteral("account_value_0_1"))), availableText);
    EXPECT_EQ(shownText(risk), QString::number(expected.risk * 100, 'f', 2) + QLatin1Char('%'));
}

}  // namespace account_figures_e2e_test
}  // namespace
