// The CRC-32 of the trading frames: the project's CRC32::compute against zlib's crc32 over the
// same bytes, timed in turns in the same iterations. The counter zlib_ratio is the project's
// throughput as a share of zlib's.
#include <algorithm>
#include <chrono>
#include <random>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QByteArray>

#include "utils/common/crc32.h"

static void BM_Crc32(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    QByteArray bytes(state.range(0), Qt::Uninitialized);
    std::mt19937 rng(3);
    for (char& c : bytes)
        c = static_cast<char>(rng());
    const auto* data = reinterpret_cast<const Bytef*>(bytes.constData());
    const auto size = static_cast<uInt>(bytes.size());
    // Short inputs are run many times per reading of the clock, so the clock does not weigh.
    const int64_t rounds = std::max<int64_t>(1, 64 * 1024 / state.range(0));
    double projectSeconds = 0;
    double zlibSeconds = 0;
    for (auto _ : state) {
        const auto projectStart = Clock::now();
        for (int64_t r = 0; r < rounds; ++r)
            benchmark::DoNotOptimize(CRC32::compute(bytes));
        const auto zlibStart = Clock::now();
        for (int64_t r = 0; r < rounds; ++r)
            benchmark::DoNotOptimize(crc32(0UL, data, size));
        const auto zlibEnd = Clock::now();
        const double project = std::chrono::duration<double>(zlibStart - projectStart).count();
        projectSeconds += project;
        zlibSeconds += std::chrono::duration<double>(zlibEnd - zlibStart).count();
        state.SetIterationTime(project);
    }
    if (CRC32::compute(bytes) != crc32(0UL, data, size))
        state.SkipWithError("the project's CRC differs from zlib's");
    state.counters["zlib_ratio"] = zlibSeconds / projectSeconds;
    state.SetBytesProcessed(state.iterations() * rounds * state.range(0));
}
BENCHMARK(BM_Crc32)->Arg(14)->Arg(64)->Arg(1024)->Arg(64 * 1024)->UseManualTime();
