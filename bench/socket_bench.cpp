// The trading socket's framing: writing order frames, and cutting (with the CRC check) a stream of
// mixed pushes that arrives in random chunk sizes, set against a plain copy of the same bytes.
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "trade_msg.pb.h"

#include <QByteArray>

#include "utils/socket/byte_utils.h"
#include "utils/socket/frame_splitter.h"
#include "utils/socket/stock_order_send_data.h"

namespace {

struct Stream {
    QByteArray bytes;
    std::vector<QByteArrayView> chunks;
    int frames = 0;
};

Stream makeStream(int frames)
{
    Stream s;
    std::mt19937 rng(42);
    for (int i = 0; i < frames; ++i) {
        switch (rng() % 4) {
        case 0: {
            OrderInfo info;
            info.set_orderno(880000 + i);
            info.set_stockcode("00700");
            info.set_orderprice(350.2 + i % 10);
            info.set_orderamount(100 * (1 + i % 5));
            info.set_orderstatus(i % 3 == 0 ? 7 : 2);
            info.set_createtime("2024-05-06 10:11:12");
            const std::string body = info.SerializeAsString();
            s.bytes += ByteUtils::frame(15, 0, QByteArrayView(body.data(), static_cast<qsizetype>(body.size())));
            break;
        }
        case 1: {
            OrderResp resp;
            resp.set_msgid(static_cast<qint64>(rng() % 10'000'000));
            resp.set_orderid(880000 + i);
            resp.set_errorcode(0);
            const std::string body = resp.SerializeAsString();
            s.bytes += ByteUtils::frame(12, 0, QByteArrayView(body.data(), static_cast<qsizetype>(body.size())));
            break;
        }
        case 2: s.bytes += ByteUtils::frame(17, 0, {}); break;
        default: s.bytes += ByteUtils::frame(16, 0, {}); break;
        }
    }
    s.frames = frames;
    qsizetype at = 0;
    while (at < s.bytes.size()) {
        const qsizetype size = std::min<qsizetype>(s.bytes.size() - at, 1 + static_cast<qsizetype>(rng() % 2048));
        s.chunks.push_back(QByteArrayView(s.bytes).sliced(at, size));
        at += size;
    }
    return s;
}

// The same chunks appended to one buffer: the floor that any splitter pays.
double copySeconds(const Stream& s, int64_t rounds)
{
    QByteArray sink;
    sink.reserve(s.bytes.size());
    const auto start = std::chrono::steady_clock::now();
    for (int64_t r = 0; r < rounds; ++r) {
        sink.clear();
        for (const QByteArrayView& c : s.chunks)
            sink.append(c);
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

static void BM_SplitMixedPushes(benchmark::State& state)
{
    const Stream s = makeStream(static_cast<int>(state.range(0)));
    int64_t handled = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        FrameSplitter splitter;
        for (const QByteArrayView& c : s.chunks) {
            if (splitter.feed(c, [&](const FrameSplitter::Frame& f) { handled += f.type; }) != FrameSplitter::Feed::Ok)
                state.SkipWithError("the stream did not frame");
        }
        benchmark::DoNotOptimize(handled);
    }
    const double splitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double copy = copySeconds(s, state.iterations());
    const double frames = static_cast<double>(s.frames) * static_cast<double>(state.iterations());
    state.counters["split_frames_per_s"] = frames / splitSeconds;
    state.counters["copy_frames_per_s"] = frames / copy;
    state.counters["split_to_copy_time"] = splitSeconds / copy;
    state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size()) * state.iterations());
}
BENCHMARK(BM_SplitMixedPushes)->Arg(10000);

static void BM_PackageOrderFrame(benchmark::State& state)
{
    StockSocketOrderInfo order;
    order.stockId = 700;
    order.orderQty = 300;
    order.orderPrice = 350.4;
    order.unitId = 10001;
    order.operatorNo = 10001;
    const StockOrderSendData record(order);
    qint64 id = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(record.frame(id++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PackageOrderFrame);
