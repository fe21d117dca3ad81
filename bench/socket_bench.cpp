// The trading socket's framing: writing order frames, and cutting (with and without the CRC check)
// a stream of mixed pushes that arrives in random chunk sizes, set against a memcpy of the same chunks.
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "trade_msg.pb.h"

#include <QByteArray>
#include <QtEndian>

#include "utils/socket/byte_utils.h"
#include "utils/socket/frame_splitter.h"
#include "utils/socket/stock_order_send_data.h"

namespace {

struct Stream {
    QByteArray bytes;
    std::vector<QByteArrayView> chunks;
    // Every frame's body and the CRC its header carries, found once before timing.
    std::vector<std::pair<QByteArrayView, quint32>> bodies;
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
    for (qsizetype at = 0; at < s.bytes.size();) {
        const QByteArrayView frame = QByteArrayView(s.bytes).sliced(at, ByteUtils::kHeaderSize + qFromBigEndian<quint16>(s.bytes.constData() + at));
        s.bodies.emplace_back(ByteUtils::body(frame), qFromBigEndian<quint32>(frame.data() + 12));
        at += frame.size();
    }
    qsizetype at = 0;
    while (at < s.bytes.size()) {
        const qsizetype size = std::min<qsizetype>(s.bytes.size() - at, 1 + static_cast<qsizetype>(rng() % 2048));
        s.chunks.push_back(QByteArrayView(s.bytes).sliced(at, size));
        at += size;
    }
    return s;
}

}  // namespace

// The splitter against a memcpy of the same chunks into one buffer, timed in turns in the same
// iterations so that both see the same machine. Two splitters run: the client's, which holds every
// frame's body against its CRC, and the same splitter with the check left out, which measures the
// cutting alone (finding frame ends, reading headers, handing frames on as views, gathering the
// frames cut by a chunk's end). Counters, as shares of the memcpy's throughput (1 would be as fast
// as copying the bytes once):
//   cut_memcpy_ratio   the cutting alone
//   memcpy_ratio       the client's splitter, CRC checked
//   crc_floor_ratio    the client's splitter against the memcpy plus zlib's crc32 of each non-empty
//                      body (the frames found before timing): the least any checking splitter does
static void BM_SplitMixedPushes(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const Stream s = makeStream(static_cast<int>(state.range(0)));
    std::vector<char> sink(static_cast<size_t>(s.bytes.size()));
    int64_t handled = 0;
    double splitSeconds = 0;
    double cutSeconds = 0;
    double copySeconds = 0;
    double crcSeconds = 0;
    int64_t mismatches = 0;
    // Each stream ends on a frame boundary, so the splitters start every iteration empty; their
    // buffers are grown once, outside the timing.
    FrameSplitter checked;
    FrameSplitter unchecked;
    const auto handle = [&](const FrameSplitter::Frame& f) { handled += f.type + f.bytes.size(); };
    for (auto _ : state) {
        const auto splitStart = Clock::now();
        for (const QByteArrayView& c : s.chunks) {
            if (checked.feed(c, handle) != FrameSplitter::Feed::Ok)
                state.SkipWithError("the stream did not frame");
        }
        benchmark::DoNotOptimize(handled);
        const auto cutStart = Clock::now();
        for (const QByteArrayView& c : s.chunks) {
            if (unchecked.feed<FrameSplitter::Check::None>(c, handle) != FrameSplitter::Feed::Ok)
                state.SkipWithError("the stream did not frame");
        }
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
        for (const auto& [body, field] : s.bodies) {
            if (!body.isEmpty() && field != 0 && field != crc32(0UL, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())))
                ++mismatches;
        }
        benchmark::DoNotOptimize(mismatches);
        const auto crcEnd = Clock::now();
        const double split = std::chrono::duration<double>(cutStart - splitStart).count();
        splitSeconds += split;
        cutSeconds += std::chrono::duration<double>(copyStart - cutStart).count();
        copySeconds += std::chrono::duration<double>(copyEnd - copyStart).count();
        crcSeconds += std::chrono::duration<double>(crcEnd - copyEnd).count();
        state.SetIterationTime(split);
    }
    const double frames = static_cast<double>(s.frames) * static_cast<double>(state.iterations());
    state.counters["split_frames_per_s"] = frames / splitSeconds;
    state.counters["cut_frames_per_s"] = frames / cutSeconds;
    state.counters["memcpy_frames_per_s"] = frames / copySeconds;
    state.counters["cut_memcpy_ratio"] = copySeconds / cutSeconds;
    state.counters["memcpy_ratio"] = copySeconds / splitSeconds;
    state.counters["crc_floor_ratio"] = (copySeconds + crcSeconds) / splitSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size()) * state.iterations());
}
BENCHMARK(BM_SplitMixedPushes)->Arg(10000)->UseManualTime();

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
