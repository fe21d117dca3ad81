// Live quotes into the market list: 5,000 quotes, one per row of a 5,000-row market, decoded,
// merged into their rows by the controller and repainted by the table, offscreen. The quotes come
// as 5,000 a second would: 60 frames of about 83, each frame flushing the controller's row parts
// and painting what changed. Building the universe, the payloads and the table lies outside the
// timed region. per_quote_ns is the whole path per quote, decode_ns the bare decode of the same
// payloads, ratio_to_decode the first over the second; paints_per_frame how often a frame had a
// shown row to paint (the other rows cost no painting).
//   build/bench/orbadesk_gui_bench --benchmark_filter=MarketList
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QTableView>

#include "common/market_clock.h"
#include "common/stock_universe.h"
#include "hq_msg.pb.h"
#include "pages/market/market_logic.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_header_view.h"
#include "widgets/quote_table_model.h"

namespace {
namespace market_list_bench {

constexpr int kRows = 5000;
constexpr int kFrames = 60;

class PaintCounter final : public QObject {
public:
    explicit PaintCounter(int* paints) : m_paints(paints) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++*m_paints;
        return QObject::eventFilter(watched, event);
    }

private:
    int* m_paints;
};

std::shared_ptr<StockUniverse> universeOf(int rows)
{
    auto universe = std::make_shared<StockUniverse>();
    for (int i = 0; i < rows; ++i) {
        auto stock = std::make_shared<StockInfo>();
        stock->innerCode = QStringLiteral("%1_XSHG").arg(600000 + i);
        stock->code = QString::number(600000 + i);
        stock->name = QStringLiteral("测试股份%1").arg(i);
        stock->type = 3;
        stock->marketNo = QStringLiteral("101");
        stock->tradeState = 1;
        stock->lastPrice = 10 + i % 90;
        stock->editQuote().preClosePrice = stock->lastPrice;
        universe->stockListMaps.insertIfAbsent(stock->innerCode, stock);
        universe->hsStockListMaps.insertIfAbsent(stock->innerCode, stock);
    }
    return universe;
}

std::vector<std::string> payloads(const StockUniverse& universe, int round, const std::string& stamp)
{
    std::vector<std::string> out;
    out.reserve(size_t(universe.hsStockListMaps.size()));
    for (const StockRef& stock : universe.hsStockListMaps.values()) {
        HqMsg::YsHqInfo q;
        q.set_contractno1(stock->innerCode.toStdString());
        const double preClose = stock->quote().preClosePrice;
        const double last = preClose + 0.01 * ((round % 7) - 3);
        q.set_qlastprice(last);
        q.set_qchangevalue(last - preClose);
        q.set_qchangerate((last - preClose) / preClose * 100);
        q.set_qpreclosingprice(preClose);
        q.set_qopeningprice(preClose);
        q.set_qhighprice(last + 0.05);
        q.set_qlowprice(last - 0.05);
        q.set_qtotalqty(1234567 + round);
        for (int level = 0; level < 5; ++level) {
            q.add_qbidprice(last - 0.01 * (level + 1));
            q.add_qaskprice(last + 0.01 * (level + 1));
            q.add_qbidqty(1000 * (level + 1));
            q.add_qaskqty(900 * (level + 1));
        }
        q.set_tapidtstamp(stamp);
        out.push_back(q.SerializeAsString());
    }
    // The feed brings the market in no particular order: the shown rows' quotes fall into
    // different frames.
    std::shuffle(out.begin(), out.end(), std::mt19937(quint32(round + 1)));
    return out;
}

double decodeSeconds(const std::vector<std::string>& bytes)
{
    double best = 1e9;
    for (int repeat = 0; repeat < 20; ++repeat) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& b : bytes) {
            HqMsg::YsHqInfo q;
            q.ParseFromString(b);
            benchmark::DoNotOptimize(q.qlastprice());
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_MarketListQuotesIntoRows(benchmark::State& state)
{
    StockUniverse::install(universeOf(kRows));
    MarketLogic logic;
    QTableView view;
    auto* model = new QuoteTableModel(&view);
    auto* delegate = new QuoteCellDelegate(&view);
    view.setHorizontalHeader(new QuoteHeaderView(&view));
    view.setModel(model);
    view.setItemDelegate(delegate);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(37);
    view.setShowGrid(false);
    model->setRows(logic.state().stockListMaps.values());
    model->setColumns(logic.state().listTitle);
    for (int c = 0; c < int(logic.state().listTitle.size()); ++c)
        view.setColumnWidth(c, int(logic.state().listTitle[size_t(c)].size->width()));
    // As the page does: a row part becomes that row's dataChanged.
    QObject::connect(&logic, &BaseLogic::changed, &view, [model](const QString& part) {
        model->rowChanged(MarketParts::rowOf(part));
    });
    view.resize(1100, 700);
    view.show();
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    int paints = 0;
    PaintCounter counter(&paints);
    view.viewport()->installEventFilter(&counter);

    // Every round is stamped on the market's day now, as the live feed's are (a row keeps a quote
    // of another day or an older one out), and alike, since the rounds come again and again.
    const std::string stamp = MarketClock::hongKongNow().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
    std::vector<std::vector<std::string>> rounds;
    for (int round = 0; round < 4; ++round)
        rounds.push_back(payloads(StockUniverse::current(), round, stamp));
    const double decode = decodeSeconds(rounds[0]);

    double spent = 0;
    int round = 0;
    const int perFrame = (kRows + kFrames - 1) / kFrames;
    for (auto _ : state) {
        const std::vector<std::string>& bytes = rounds[size_t(round++ % int(rounds.size()))];
        const auto start = std::chrono::steady_clock::now();
        for (int from = 0; from < kRows; from += perFrame) {
            const int to = std::min(kRows, from + perFrame);
            for (int i = from; i < to; ++i) {
                HqMsg::YsHqInfo q;
                q.ParseFromString(bytes[size_t(i)]);
                logic.handleMarket(q);
            }
            // One frame: the coalesced row parts reach the model, whose rows ask for their
            // repaint; the window then paints the region that changed, as its update would.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        }
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perQuote = spent / double(state.iterations()) / kRows;
    state.counters["per_quote_ns"] = perQuote * 1e9;
    state.counters["decode_ns"] = decode / kRows * 1e9;
    state.counters["ratio_to_decode"] = perQuote / (decode / kRows);
    // Paints of the table per frame: a frame paints only when a shown row changed.
    state.counters["paints_per_frame"] = double(paints) / double(state.iterations()) / kFrames;
    state.SetItemsProcessed(state.iterations() * kRows);
    StockUniverse::install(nullptr);
}
BENCHMARK(BM_MarketListQuotesIntoRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace market_list_bench
}  // namespace
