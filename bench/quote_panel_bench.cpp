// The stock page's quote column under a busy shown stock: each frame the stock takes a new quote
// (price, book, totals) and one deal, and the column shows it (head, quote fields, book, a tick
// row inserted at the top of a full 500-row list) and paints, offscreen. per_frame_us is that
// whole path per frame; the tick list's resets show it inserts rather than rebuilds.
//   build/bench/orbadesk_gui_bench --benchmark_filter=QuotePanel
#include <chrono>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "common/quote_panel_source.h"
#include "widgets/ob_stock_detail_view.h"
#include "widgets/quote_panel.h"
#include "widgets/stock_detail_model.h"

namespace {
namespace quote_panel_bench {

constexpr int kMaxTicks = 500;

class BusyStock final : public QuotePanelSource {
public:
    BusyStock()
    {
        stock.innerCode = QStringLiteral("600000_XSHG");
        stock.code = QStringLiteral("600000");
        stock.name = QStringLiteral("测试股份");
        StockInfo::Quote& book = stock.editQuote();
        book.preClosePrice = 10;
        book.moneyType = QStringLiteral("CNY");
        for (int i = 0; i < kMaxTicks; ++i)
            quote(i);
    }
    void quote(int n)
    {
        const double last = 10 + 0.01 * (n % 21 - 10);
        StockInfo::Quote& book = stock.editQuote();
        stock.lastPrice = last;
        stock.riseNum = last - book.preClosePrice;
        stock.risePercent = stock.riseNum / book.preClosePrice * 100;
        book.highPrice = 10.12;
        book.lowPrice = 9.88;
        book.totalQty = 1234567 + n;
        book.averagePrice = 10.01;
        book.bidPrices.clear();
        book.askPrices.clear();
        book.bidQtys.clear();
        book.askQtys.clear();
        for (int level = 0; level < 5; ++level) {
            book.bidPrices.append(last - 0.01 * (level + 1));
            book.askPrices.append(last + 0.01 * (level + 1));
            book.bidQtys.append(1000 * (level + 1) + n % 100);
            book.askQtys.append(900 * (level + 1) + n % 100);
        }
        if (details.size() >= kMaxTicks)
            details.resize(kMaxTicks - 1);
        details.prepend(StockDetailInfo{QStringLiteral("20261214101500"), double(100 + n % 900), last});
        ++added;
    }

    const StockInfo* panelStock() const override { return &stock; }
    bool panelDelayed() const override { return false; }
    const QList<StockDetailInfo>& panelDetails() const override { return details; }
    quint64 panelDetailsAdded() const override { return added; }

    StockInfo stock;
    QList<StockDetailInfo> details;
    quint64 added = 0;
};

void BM_QuotePanelFrame(benchmark::State& state)
{
    BusyStock source;
    QuotePanel panel(source);
    panel.resize(QuotePanel::kWidth, 900);
    panel.show();
    panel.refresh();
    QCoreApplication::processEvents();
    panel.repaint();
    const int resets = panel.details()->model()->resets();

    int n = kMaxTicks;
    double spent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        source.quote(n++);
        panel.refresh();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        panel.repaint();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["per_frame_us"] = spent / double(state.iterations()) * 1e6;
    state.counters["resets"] = panel.details()->model()->resets() - resets;
}
BENCHMARK(BM_QuotePanelFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace quote_panel_bench
}  // namespace
