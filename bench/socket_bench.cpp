// The trading socket's framing: writing order frames, and cutting a stream of mixed pushes that
// arrives in random chunk sizes, set against a memcpy of the same chunks.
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
namespace socket_bench {

struct Stream {
    QByteArray bytes;
    std::vector<QByteArrayView> chunks;
    int frames = 0;
};

// `frames` frames in chunks of 1 to `largestChunk` bytes.
Stream makeStream(int frames, qsizetype largestChunk)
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
        const qsizetype size = std::min<qsizetype>(s.bytes.size() - at, 1 + static_cast<qsizetype>(rng() % largestChunk));
        s.chunks.push_back(QByteArrayView(s.bytes).sliced(at, size));
        at += size;
    }
    return s;
}

}  // namespace socket_bench
}  // namespace

// The splitter against a memcpy of the same chunks into one buffer, timed in turns in the same
// iterations so that both see the same machine. The splitter finds each frame's end, reads its
// header and hands it on as a view, gathering the frames cut by a chunk's end. The argument is
// the largest chunk (2 KiB, and 64 KiB as when a burst has queued up): the larger the chunks, the
// faster the memcpy per byte. Counter memcpy_ratio: the splitter's throughput as a share of the
// memcpy's (1 would be as fast as copying the bytes once).
static void BM_SplitMixedPushes(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const socket_bench::Stream s = socket_bench::makeStream(10000, state.range(0));
    std::vector<char> sink(static_cast<size_t>(s.bytes.size()));
    int64_t handled = 0;
    double splitSeconds = 0;
    double copySeconds = 0;
    // Each stream ends on a frame boundary, so the splitter starts every iteration empty; its
    // buffer is grown once, outside the timing.
    FrameSplitter splitter;
    const auto handle = [&](const FrameSplitter::Frame& f) { handled += f.type + f.bytes.size(); };
    // Once untimed: it grows the buffer, and the frames handed on must be those written.
    int64_t written = 0;
    for (qsizetype at = 0; at < s.bytes.size();) {
        const qsizetype size = ByteUtils::kHeaderSize + ((uchar(s.bytes[at]) << 8) | uchar(s.bytes[at + 1]));
        written += uchar(s.bytes[at + 2]) + size;
        at += size;
    }
    for (const QByteArrayView& c : s.chunks)
        splitter.feed(c, handle);
    if (handled != written) {
        state.SkipWithError("the splitter did not cut the frames that were written");
        return;
    }
    for (auto _ : state) {
        const auto splitStart = Clock::now();
        for (const QByteArrayView& c : s.chunks)
            splitter.feed(c, handle);
        benchmark::DoNotOptimize(handled);
        const auto copyStart = Clock::now();
        char* at = sink.data();
        for (const QByteArrayView& c : s.chunks) {
            std::memcpy(at, c.data(), static_cast<size_t>(c.size()));
            at += c.size();
        }
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
        const auto copyEnd = Clock::now();
        const double split = std::chrono::duration<double>(copyStart - splitStart).count();
        splitSeconds += split;
        copySeconds += std::chrono::duration<double>(copyEnd - copyStart).count();
        state.SetIterationTime(split);
    }
    const double frames = static_cast<double>(s.frames) * static_cast<double>(state.iterations());
    state.counters["split_frames_per_s"] = frames / splitSeconds;
    state.counters["memcpy_frames_per_s"] = frames / copySeconds;
    state.counters["memcpy_ratio"] = copySeconds / splitSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size()) * state.iterations());
}
BENCHMARK(BM_SplitMixedPushes)->Arg(2048)->Arg(64 * 1024)->UseManualTime();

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
