// The CRC-32 that the frame writer puts into every header: CRC32::compute over bodies from 14 bytes
// to 64 KiB, in bytes per second. It is zlib's crc32 underneath, so it is not set against zlib;
// its values are checked against zlib's once before timing.
#include <algorithm>
#include <random>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QByteArray>

#include "utils/common/crc32.h"

static void BM_Crc32(benchmark::State& state)
{
    QByteArray bytes(state.range(0), Qt::Uninitialized);
    std::mt19937 rng(3);
    for (char& c : bytes)
        c = static_cast<char>(rng());
    if (CRC32::compute(bytes) != crc32(0UL, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size()))) {
        state.SkipWithError("the project's CRC differs from zlib's");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CRC32::compute(bytes));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Crc32)->Arg(14)->Arg(64)->Arg(1024)->Arg(64 * 1024);
